// Numbers on text streams: the reader passes over white space, gathers one token and converts
// it; the writer converts a value and writes it right-aligned. Like every stream operation they
// report failures only through ioStatus.
#pragma once

#include <cstdint>

#include "convert/convert.h"
#include "textio/textio.h"

Real80 readReal(TextStream& stream);
void writeReal(RealKind kind, std::int32_t decimals, std::int32_t width, TextStream& stream,
               Real80 value);
