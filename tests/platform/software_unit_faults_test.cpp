// On a processor without an x87, whose software unit computes every Real80: the unit's faults
// reach the fault filter as the x87's would.
#include <signal.h>
#include <unistd.h>

#include <cstdint>

#include <gtest/gtest.h>

#include "platform/fault_context.h"
#include "platform/unit_faults.h"
#include "platform/x87_format.h"
#include "support/case_name.h"
#include "support/child_process.h"

namespace {

// The software x87 unit's faults reach the filter as the processor's own would: the code of the
// first unmasked exception in the x87's order, the address of the operation's call, and the
// caller's frame. Each case runs in a child, whose filter ends it with 0 when the record and the
// context are as expected and with 1 when not.
struct UnitCase {
  const char* name;
  std::uint16_t unmasked;
  DWORD code;
};

constexpr std::uintptr_t OperationAddress = 0x401234;
constexpr std::uintptr_t CallerFrame = 0x7FF0;
DWORD expectedCode = 0;

LONG WINAPI checkUnitFault(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
  const CONTEXT& context = *pointers->ContextRecord;
  const bool asExpected = record.ExceptionCode == expectedCode &&
                          record.ExceptionAddress == reinterpret_cast<void*>(OperationAddress) &&
                          instructionPointer(context) == OperationAddress &&
                          framePointer(context) == CallerFrame;
  _exit(asExpected ? 0 : 1);
}

class UnitFault : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitFault, ReachesTheFilterAsTheX87FaultWould) {
  expectedCode = GetParam().code;
  static std::uint16_t unmasked;
  unmasked = GetParam().unmasked;
  const test_kit::ChildResult result = test_kit::runInChild([] {
    SetUnhandledExceptionFilter(checkUnitFault);
    raiseUnitFault(unmasked, OperationAddress, CallerFrame);
  });
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ExceptionCodes, UnitFault,
    ::testing::Values(UnitCase{"invalid", FpuInvalid, STATUS_FLOAT_INVALID_OPERATION},
                      UnitCase{"zero_divide", FpuZeroDivide, STATUS_FLOAT_DIVIDE_BY_ZERO},
                      UnitCase{"overflow", FpuOverflow, STATUS_FLOAT_OVERFLOW},
                      UnitCase{"overflow_and_inexact", FpuOverflow | FpuPrecision,
                               STATUS_FLOAT_OVERFLOW},
                      UnitCase{"invalid_before_zero_divide", FpuInvalid | FpuZeroDivide,
                               STATUS_FLOAT_INVALID_OPERATION}),
    test_kit::NameOfCase{});

// With no filter the process ends of SIGFPE, as it would of the x87's fault.
TEST(UnitFaults, WithoutAFilterEndTheProcessOfSigfpe) {
  const test_kit::ChildResult result =
      test_kit::runInChild([] { raiseUnitFault(FpuZeroDivide, OperationAddress, CallerFrame); });
  EXPECT_EQ(result.signal, SIGFPE);
}

}  // namespace
