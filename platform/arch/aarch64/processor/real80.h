// No x87 unit: Real80 is computed by the software one.
#pragma once

#include "platform/software_x87/real80.h"
