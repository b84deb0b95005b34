// Real80 on the software unit, where the processor has no x87.
#pragma once

#include "platform/software_x87/real80.h"
