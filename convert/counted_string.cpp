#include "textio/textio.h"
