// The protections and flags of mmap and mprotect that this layer uses, as the kernel defines
// them for most processors (its generic mman-common.h). A processor whose kernel defines them
// otherwise (among them alpha, mips and parisc, whose kernels have an mman.h of their own) gives
// its own kernel/memory_mapping.h. MAP_PRIVATE, the same on every processor, is kernel_abi.h's.
#pragma once

#include <cstdint>

namespace kernel {

inline constexpr std::uint32_t PROT_NONE = 0;
inline constexpr std::uint32_t PROT_READ = 1;
inline constexpr std::uint32_t PROT_WRITE = 2;
inline constexpr std::uint32_t PROT_EXEC = 4;
inline constexpr std::uint32_t MAP_FIXED = 0x10;
inline constexpr std::uint32_t MAP_ANONYMOUS = 0x20;
// At the address given or nowhere: fails with EEXIST where a mapping is already. A kernel older
// than the flag ignores it, and takes the address as a hint.
inline constexpr std::uint32_t MAP_FIXED_NOREPLACE = 0x100000;

}  // namespace kernel
