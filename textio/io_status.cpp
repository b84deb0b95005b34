/*
 * Defines the I/O error state the stream operations share, initially clear.
 */
#include "textio/textio.h"

std::uint16_t ioStatus = 0;
std::int32_t osErrorCode = 0;
