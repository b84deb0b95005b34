// Real80 on the x87 unit: the unit's own type, each operation one x87 instruction.
#pragma once

#include "platform/x87/x87.h"
#include "platform/x87/x87_truncation.h"
