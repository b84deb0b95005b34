// The exception code of an illegal-instruction fault on riscv64 (SIGILL): the instruction at the
// fault address tells a privileged instruction from one that is illegal in every mode. The words
// are the RV64 encodings, named by their assembler spelling; a compressed instruction is one
// halfword.
// First: the kernel's names that the layer declares are macros in the C library's headers.
#include "platform/linux/exception_codes.h"

#include <signal.h>

#include <cstdint>

#include <gtest/gtest.h>

#include "processor_kit/signal_code.h"
#include "support/case_name.h"

namespace {

using test_kit::codeOfSignalAt;
using Case = test_kit::InstructionCase;

class IllegalInstruction : public ::testing::TestWithParam<Case> {};

// The instruction lies in a halfword-aligned pair of halfwords, as in code.
TEST_P(IllegalInstruction, IsClassifiedByTheInstructionAlone) {
  const Case& c = GetParam();
  const std::uint16_t instruction[2] = {static_cast<std::uint16_t>(c.word),
                                        static_cast<std::uint16_t>(c.word >> 16)};
  EXPECT_EQ(codeOfSignalAt(SIGILL, instruction), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    ExceptionCodes, IllegalInstruction,
    ::testing::Values(
        // CSR accesses of the supervisor (01), the hypervisor (10) and the machine (11), in each
        // of the six forms.
        Case{"csrr_a0_sstatus", 0x10002573, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"csrw_satp_a0", 0x18051073, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"csrs_sie_a1", 0x1045A073, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"csrc_sip_a2", 0x14463073, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"csrwi_sscratch_1", 0x1400D073, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"csrsi_sstatus_2", 0x10016073, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"csrci_sstatus_2", 0x10017073, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"csrr_a0_hstatus", 0x60002573, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"csrr_a0_mstatus", 0x30002573, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"csrr_a0_mhartid", 0xF1402573, STATUS_PRIVILEGED_INSTRUCTION},
        // Returns from a trap, waiting for an interrupt, the fences of address translation.
        Case{"sret", 0x10200073, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"mret", 0x30200073, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"wfi", 0x10500073, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"sfence_vma", 0x12000073, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"hfence_gvma", 0x62000073, STATUS_PRIVILEGED_INSTRUCTION},
        // Illegal in every mode.
        Case{"all_zeros", 0x00000000, STATUS_ILLEGAL_INSTRUCTION},
        Case{"all_ones", 0xFFFFFFFF, STATUS_ILLEGAL_INSTRUCTION},
        Case{"unimp", 0xC0001073, STATUS_ILLEGAL_INSTRUCTION},
        // The user's own CSRs (bits 9-8 00): the floating-point ones and the counters, illegal
        // when they fault (a write to a read-only counter, a counter the kernel withholds).
        Case{"frcsr_a0", 0x00302573, STATUS_ILLEGAL_INSTRUCTION},
        Case{"rdcycle_a0", 0xC0002573, STATUS_ILLEGAL_INSTRUCTION},
        Case{"csrw_cycle_a0", 0xC0051073, STATUS_ILLEGAL_INSTRUCTION},
        // The system calls of the user's mode, and what the SYSTEM opcode leaves unallocated.
        Case{"ecall", 0x00000073, STATUS_ILLEGAL_INSTRUCTION},
        Case{"ebreak", 0x00100073, STATUS_ILLEGAL_INSTRUCTION},
        Case{"system_funct3_4", 0x10004073, STATUS_ILLEGAL_INSTRUCTION},
        // A compressed instruction whose next halfword would read as a privileged one.
        Case{"c_unimp_before_csr_bits", 0x10020000, STATUS_ILLEGAL_INSTRUCTION},
        // Near the privileged words: another opcode, the same register field.
        Case{"lui_a0_0x10000", 0x10000537, STATUS_ILLEGAL_INSTRUCTION}),
    test_kit::NameOfCase{});

// The other fault signals carry no instruction to decode.
TEST(OtherSignals, AreClassifiedByTheSignalAlone) {
  const std::uint16_t instruction[2] = {0x2573, 0x1000};  // csrr a0, sstatus, were it decoded
  EXPECT_EQ(codeOfSignalAt(SIGTRAP, instruction), STATUS_BREAKPOINT);
  EXPECT_EQ(codeOfSignalAt(SIGBUS, instruction), STATUS_IN_PAGE_ERROR);
  EXPECT_EQ(codeOfSignalAt(SIGSEGV, instruction), STATUS_ACCESS_VIOLATION);
}

}  // namespace
