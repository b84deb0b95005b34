// The program that an end-to-end suite tests, as each of its executables starts: the build names
// the Linux executable in PROGRAM_PATH and, where it builds the Windows executables beside it,
// the Windows one in PROGRAM_BESIDE_PATH and the file that holds its symbols in
// PROGRAM_BESIDE_SYMBOLS (add_end_to_end_test in tests/CMakeLists.txt). The tests named
// Linux/... run the Linux executable, those named Windows/... the Windows one under wine.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "support/program_start.h"

namespace test_kit {

// The Linux executable's path, for the tests that run it alone.
inline const std::string ProgramPath = PROGRAM_PATH;
inline const ProgramStart LinuxExecutable = ProgramStart::linuxExecutable(ProgramPath);
#ifdef PROGRAM_BESIDE_PATH
inline const ProgramStart WindowsExecutable =
    ProgramStart::windowsExecutable(PROGRAM_BESIDE_PATH, PROGRAM_BESIDE_SYMBOLS);
#define TEST_KIT_WITH_WINDOWS(...) __VA_ARGS__
#else
#define TEST_KIT_WITH_WINDOWS(...)
#endif

// A suite parameterised over how the program starts.
class OnEachExecutable : public ::testing::TestWithParam<ProgramStart> {
 protected:
  const SymbolTable& symbols() const { return GetParam().symbols(); }
};

}  // namespace test_kit

// Instantiates a suite over how the program starts once for each executable.
#define INSTANTIATE_FOR_EACH_EXECUTABLE(suite)                                           \
  INSTANTIATE_TEST_SUITE_P(Linux, suite, ::testing::Values(::test_kit::LinuxExecutable)) \
  TEST_KIT_WITH_WINDOWS(; INSTANTIATE_TEST_SUITE_P(                                      \
                            Windows, suite, ::testing::Values(::test_kit::WindowsExecutable)))

// Instantiates a suite over (how the program starts, case) for each executable with every one
// of `cases`, each test named by its case's `name`.
#define INSTANTIATE_FOR_EACH_EXECUTABLE_WITH(suite, cases)                                     \
  INSTANTIATE_TEST_SUITE_P(                                                                    \
      Linux, suite, ::testing::Combine(::testing::Values(::test_kit::LinuxExecutable), cases), \
      ::test_kit::NameOfCaseOnProgram())                                                       \
  TEST_KIT_WITH_WINDOWS(                                                                       \
      ; INSTANTIATE_TEST_SUITE_P(                                                              \
          Windows, suite,                                                                      \
          ::testing::Combine(::testing::Values(::test_kit::WindowsExecutable), cases),         \
          ::test_kit::NameOfCaseOnProgram()))
