#pragma once
#include "mavo/common/Low.h"
