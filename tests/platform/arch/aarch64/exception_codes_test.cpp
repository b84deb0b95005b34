// The exception code of an undefined-instruction fault on aarch64 (SIGILL): the instruction word
// at the fault address tells a privileged instruction from one that is undefined at every level.
// The words are the A64 encodings, named by their assembler spelling.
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

class UndefinedInstruction : public ::testing::TestWithParam<Case> {};

TEST_P(UndefinedInstruction, IsClassifiedByTheInstructionWordAlone) {
  const Case& c = GetParam();
  const std::uint32_t instruction = c.word;
  EXPECT_EQ(codeOfSignalAt(SIGILL, &instruction), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    ExceptionCodes, UndefinedInstruction,
    ::testing::Values(
        // System register moves of EL1 and above: op1 is 0 (EL1), 4 (EL2) or 6 (EL3), op0 3
        // for the general registers, 2 for the debug ones.
        Case{"mrs_x0_sctlr_el1", 0xD5381000, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"msr_sctlr_el1_x0", 0xD5181000, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"mrs_x0_mdscr_el1", 0xD5300240, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"msr_vbar_el2_x0", 0xD51CC000, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"mrs_x3_scr_el3", 0xD53E1103, STATUS_PRIVILEGED_INSTRUCTION},
        // PSTATE fields of EL1 (op0 0, CRn 4, op1 0).
        Case{"msr_spsel_1", 0xD50041BF, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"msr_pan_1", 0xD500419F, STATUS_PRIVILEGED_INSTRUCTION},
        // Cache, TLB and address translation maintenance of EL1 (SYS, op1 0).
        Case{"tlbi_vmalle1", 0xD508871F, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"ic_iallu", 0xD508751F, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"at_s1e1r_x0", 0xD5087800, STATUS_PRIVILEGED_INSTRUCTION},
        // Calls to the hypervisor and the secure monitor, returns from an exception and from
        // debug state.
        Case{"hvc_0", 0xD4000002, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"hvc_ffff", 0xD41FFFE2, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"smc_0", 0xD4000003, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"eret", 0xD69F03E0, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"eretaa", 0xD69F0BFF, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"eretab", 0xD69F0FFF, STATUS_PRIVILEGED_INSTRUCTION},
        Case{"drps", 0xD6BF03E0, STATUS_PRIVILEGED_INSTRUCTION},
        // Undefined at every level.
        Case{"udf_0", 0x00000000, STATUS_ILLEGAL_INSTRUCTION},
        Case{"all_ones", 0xFFFFFFFF, STATUS_ILLEGAL_INSTRUCTION},
        // EL0's own system instructions (op1 3), hints and barriers (op0 0, CRn 2 and 3, which
        // count as EL0's whatever op1 says) and the exception calls that EL0 makes: undefined
        // when they fault, since EL0 may run them.
        Case{"mrs_x0_tpidr_el0", 0xD53BD040, STATUS_ILLEGAL_INSTRUCTION},
        Case{"mrs_x1_fpcr", 0xD53B4401, STATUS_ILLEGAL_INSTRUCTION},
        Case{"msr_nzcv_x2", 0xD51B4202, STATUS_ILLEGAL_INSTRUCTION},
        Case{"dc_zva_x0", 0xD50B7420, STATUS_ILLEGAL_INSTRUCTION},
        Case{"msr_daifset_2", 0xD50342DF, STATUS_ILLEGAL_INSTRUCTION},
        Case{"nop", 0xD503201F, STATUS_ILLEGAL_INSTRUCTION},
        Case{"dsb_sy", 0xD5033F9F, STATUS_ILLEGAL_INSTRUCTION},
        Case{"clrex", 0xD5033F5F, STATUS_ILLEGAL_INSTRUCTION},
        Case{"unallocated_op0_0_crn_2", 0xD500201F, STATUS_ILLEGAL_INSTRUCTION},
        Case{"svc_0", 0xD4000001, STATUS_ILLEGAL_INSTRUCTION},
        Case{"brk_0", 0xD4200000, STATUS_ILLEGAL_INSTRUCTION},
        Case{"hlt_0", 0xD4400000, STATUS_ILLEGAL_INSTRUCTION},
        // Near the privileged words: another register, other low bits.
        Case{"ret", 0xD65F03C0, STATUS_ILLEGAL_INSTRUCTION},
        Case{"eret_other_register", 0xD69F0000, STATUS_ILLEGAL_INSTRUCTION}),
    test_kit::NameOfCase{});

// The other fault signals carry no instruction to decode.
TEST(OtherSignals, AreClassifiedByTheSignalAlone) {
  const std::uint32_t instruction = 0xD5381000;  // privileged, were it decoded
  EXPECT_EQ(codeOfSignalAt(SIGTRAP, &instruction), STATUS_BREAKPOINT);
  EXPECT_EQ(codeOfSignalAt(SIGBUS, &instruction), STATUS_IN_PAGE_ERROR);
  EXPECT_EQ(codeOfSignalAt(SIGSEGV, &instruction), STATUS_ACCESS_VIOLATION);
}

}  // namespace
