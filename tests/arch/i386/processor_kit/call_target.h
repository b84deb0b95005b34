// The call that ends right before a return address: the x86 one.
#pragma once

#include "support/x86_call_target.h"
