// The block operations (platform/memory_routines.h) are the x86 string instructions.
#pragma once

#include "platform/x86_string_instructions.h"
