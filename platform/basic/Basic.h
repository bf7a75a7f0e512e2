#pragma once
// The language runtime: everything the original's language gave every line.
#include "platform/basic/BasicError.h"
#include "platform/basic/Compare.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/basic/Like.h"
#include "platform/basic/Locale.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/StrArray2.h"
#include "platform/basic/Text.h"
#include "platform/basic/Variant.h"
