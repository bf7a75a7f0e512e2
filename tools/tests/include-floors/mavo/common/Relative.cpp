#include "Sibling.h"
#include "../options/High.h"
#include "not/in/the/tree.h"
