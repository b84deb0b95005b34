// The exception code of a general-protection fault: the instruction at the fault address tells a
// privileged instruction from an access violation. The instruction is read only as far as the
// decision needs and never past fifteen bytes, so each one is placed to end right before an
// inaccessible page: a byte read past it ends the test program with a segmentation fault.
// First: the kernel's names that the layer declares are macros in the C library's headers.
#include "platform/linux/exception_codes.h"

#include <signal.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/fault_context.h"
#include "processor_kit/prefix_cases.h"
#include "support/case_name.h"
#include "support/counted_texts.h"
#include "support/instruction_case.h"

namespace {

using namespace std::literals;

// The processor's trap number for a general-protection fault.
constexpr std::uint32_t GeneralProtection = 13;

DWORD codeOfGeneralProtectionAt(const void* instruction) {
  kernel::UserContext registers{};
  registers.machine.trapNumber = GeneralProtection;
  SignalContext context(&registers);
  CONTEXT thread = context.registers();
  setInstructionPointer(thread, reinterpret_cast<std::uintptr_t>(instruction));
  context.setRegisters(thread);
  const kernel::SignalInfo info{SIGSEGV, 0, 0, 0};
  return exceptionCodeFor(SIGSEGV, info, context);
}

using Case = test_kit::InstructionCase;

// All eleven prefixes, then three more: fourteen.
const std::string Prefixes14 = "\x26\x2E\x36\x3E\x64\x65\x66\x67\xF0\xF2\xF3\x66\x67\xF3"s;

class GeneralProtectionFault : public ::testing::TestWithParam<Case> {};

TEST_P(GeneralProtectionFault, IsClassifiedByTheInstructionBytesAlone) {
  const Case& c = GetParam();
  const test_kit::GuardedPage page;
  ASSERT_TRUE(page.ready());
  void* const instruction = page.endingAt(c.instruction.size());
  std::memcpy(instruction, c.instruction.data(), c.instruction.size());
  EXPECT_EQ(codeOfGeneralProtectionAt(instruction), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    ExceptionCodes, GeneralProtectionFault,
    ::testing::Values(
        // Instructions that only the kernel may execute.
        Case{"hlt", "\xF4", STATUS_PRIVILEGED_INSTRUCTION},
        Case{"cli", "\xFA", STATUS_PRIVILEGED_INSTRUCTION},
        Case{"sti", "\xFB", STATUS_PRIVILEGED_INSTRUCTION},
        Case{"in_al_dx", "\xEC", STATUS_PRIVILEGED_INSTRUCTION},
        Case{"out_imm8_al", "\xE6\x80", STATUS_PRIVILEGED_INSTRUCTION},
        Case{"insb", "\x6C", STATUS_PRIVILEGED_INSTRUCTION},
        Case{"rep_outsd", "\xF3\x6F", STATUS_PRIVILEGED_INSTRUCTION},
        Case{"clts", "\x0F\x06", STATUS_PRIVILEGED_INSTRUCTION},
        Case{"mov_cr0_eax", "\x0F\x22\xC0", STATUS_PRIVILEGED_INSTRUCTION},
        Case{"wrmsr", "\x0F\x30", STATUS_PRIVILEGED_INSTRUCTION},
        // Others: the fault is in what they access.
        Case{"load_through_eax", "\x8B\x00", STATUS_ACCESS_VIOLATION},
        Case{"push_eax", "\x50", STATUS_ACCESS_VIOLATION},
        Case{"ud2", "\x0F\x0B", STATUS_ACCESS_VIOLATION},
        Case{"es_load", "\x26\x8B\x00", STATUS_ACCESS_VIOLATION},
        // Fifteen bytes are the longest instruction: fourteen prefixes leave room for a one-byte
        // opcode, not for a two-byte one.
        Case{"hlt_after_14_prefixes", Prefixes14 + "\xF4", STATUS_PRIVILEGED_INSTRUCTION},
        Case{"wrmsr_after_14_prefixes", Prefixes14 + "\x0F\x30", STATUS_ACCESS_VIOLATION},
        Case{"two_byte_opcode_begun_after_14_prefixes", Prefixes14 + "\x0F",
             STATUS_ACCESS_VIOLATION},
        // Fifteen prefixes are too long an instruction, whatever follows; the byte after them
        // is not read.
        Case{"15_prefixes", Prefixes14 + "\x66", STATUS_ACCESS_VIOLATION},
        Case{"hlt_after_15_prefixes", Prefixes14 + "\x66\xF4", STATUS_ACCESS_VIOLATION}),
    test_kit::NameOfCase{});

// The bytes 40-4F are the processor's: instructions of their own on i386 (INC and DEC), the REX
// prefixes on x86-64, which count toward the fifteen bytes like any other prefix.
INSTANTIATE_TEST_SUITE_P(Processor, GeneralProtectionFault,
                         ::testing::ValuesIn(test_kit::processorPrefixCases(Prefixes14)),
                         test_kit::NameOfCase{});

}  // namespace
