#include "mavo/options/High.h"
