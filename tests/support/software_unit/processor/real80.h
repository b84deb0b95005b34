// Real80 on the software unit on a processor that has an x87: a program whose include path puts
// this folder before the processor's builds the conversions on the unit, to hold them against
// the same conversions on the x87.
#pragma once

#include "platform/software_x87/real80.h"
