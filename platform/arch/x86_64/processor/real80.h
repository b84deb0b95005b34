// Real80 is the x87 unit's own type.
#pragma once

#include "platform/x87.h"
#include "platform/x87_truncation.h"
