// A global label on the instruction that follows it (fault_<name>), so that tests can find the
// instruction's address in the symbol table.
#pragma once

#ifdef __ELF__
#define FAULT_LABEL(name) \
  ".globl fault_" name "\n\t.type fault_" name ", @function\nfault_" name ":\n\t"
#else
#define FAULT_LABEL(name) ".globl fault_" name "\nfault_" name ":\n\t"
#endif
