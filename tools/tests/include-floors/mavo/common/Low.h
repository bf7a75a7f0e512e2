#pragma once
#include "mavo/common/Sibling.h"
#include "mavo/options/High.h"
#include <QString>
