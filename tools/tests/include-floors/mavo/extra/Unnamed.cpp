#include "mavo/common/Low.h"
