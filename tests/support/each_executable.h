// The program that an end-to-end suite tests, as each of its executables starts: the build names
// this system's executable in PROGRAM_PATH and, where it builds another system's programs beside
// it (platform/SYSTEM/beside.cmake), that system's executable in PROGRAM_BESIDE_PATH, the file
// that holds its symbols in PROGRAM_BESIDE_SYMBOLS, the command that starts it in
// PROGRAM_BESIDE_LAUNCHER (PROGRAM_BESIDE_OPENS_CLOSED_DESCRIPTORS is 1 where it opens a standard
// descriptor that it finds closed, else 0), the name of its cases in PROGRAM_BESIDE_CASES and the
// system itself in PROGRAM_BESIDE_SYSTEM_<SYSTEM> (add_end_to_end_test in tests/CMakeLists.txt).
// The tests named Linux/... run this system's executable, those named PROGRAM_BESIDE_CASES/...
// (Windows/... under wine, WebAssembly/... under node) the other's.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "processor_kit/fault_cases.h"
#include "support/program_start.h"

namespace test_kit {

// This system's executable's path, for the tests that run it alone.
inline const std::string ProgramPath = PROGRAM_PATH;
inline const ProgramStart ThisSystemExecutable =
    ProgramStart::ofThisSystem(ProgramPath, ProcessorFaultCases);
#ifdef PROGRAM_BESIDE_PATH
inline const ProgramStart BesideExecutable = ProgramStart::besideThisBuild(
    PROGRAM_BESIDE_LAUNCHER, PROGRAM_BESIDE_OPENS_CLOSED_DESCRIPTORS != 0, PROGRAM_BESIDE_PATH,
    PROGRAM_BESIDE_SYMBOLS, besideProcessorFaults());
#define TEST_KIT_WITH_BESIDE(...) __VA_ARGS__
#else
#define TEST_KIT_WITH_BESIDE(...)
#endif
// For the suites of the Windows executable's own behaviour under wine.
#ifdef PROGRAM_BESIDE_SYSTEM_WINDOWS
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

// INSTANTIATE_TEST_SUITE_P with its prefix macro-expanded first (PROGRAM_BESIDE_CASES).
#define TEST_KIT_INSTANTIATE(prefix, ...) INSTANTIATE_TEST_SUITE_P(prefix, __VA_ARGS__)

// Instantiates a suite over how the program starts once for each executable.
#define INSTANTIATE_FOR_EACH_EXECUTABLE(suite)                                                \
  INSTANTIATE_TEST_SUITE_P(Linux, suite, ::testing::Values(::test_kit::ThisSystemExecutable)) \
  TEST_KIT_WITH_BESIDE(; TEST_KIT_INSTANTIATE(PROGRAM_BESIDE_CASES, suite,                    \
                                              ::testing::Values(::test_kit::BesideExecutable)))

// Instantiates a suite over (how the program starts, case) for each executable with every one
// of `cases`, each test named by its case's `name`.
#define INSTANTIATE_FOR_EACH_EXECUTABLE_WITH(suite, cases)                            \
  INSTANTIATE_TEST_SUITE_P(                                                           \
      Linux, suite,                                                                   \
      ::testing::Combine(::testing::Values(::test_kit::ThisSystemExecutable), cases), \
      ::test_kit::NameOfCaseOnProgram())                                              \
  TEST_KIT_WITH_BESIDE(                                                               \
      ; TEST_KIT_INSTANTIATE(                                                         \
          PROGRAM_BESIDE_CASES, suite,                                                \
          ::testing::Combine(::testing::Values(::test_kit::BesideExecutable), cases), \
          ::test_kit::NameOfCaseOnProgram()))
