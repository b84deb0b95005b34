// What the fuzz targets share beyond the test kit: their default flags, memory that ends at an
// inaccessible page, and the way a broken invariant is reported.
#pragma once

#include <initializer_list>

#include "support/counted_texts.h"

namespace fuzzing {

// Puts `flags` in front of the fuzzer's command-line flags, so that a flag given there wins:
// the input layout of a target decides its longest useful input. For LLVMFuzzerInitialize.
void addDefaultFlags(int* argc, char*** argv, std::initializer_list<const char*> flags);

// Two pages, the second inaccessible (see test_kit::countedStringWithCapacity), mapped at the
// first call and kept for the whole run, since mapping costs more than an input.
const test_kit::GuardedPage& guardedPage();

// Reports a broken invariant with the input's details and aborts, which the fuzzer records as a
// crash with the input that caused it.
[[noreturn]] void fail(const char* what, const char* detailFormat, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace fuzzing
