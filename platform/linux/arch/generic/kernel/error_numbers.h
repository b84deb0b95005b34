// The kernel's error numbers that this layer tells apart, as the kernel numbers them for most
// processors (its generic errno-base.h and errno.h). A processor whose kernel numbers them
// otherwise (alpha, mips, parisc and sparc have tables of their own) gives its own
// kernel/error_numbers.h. A failed system call returns one negated (kernel::failed).
#pragma once

namespace kernel {

inline constexpr int EPERM = 1;
inline constexpr int EINTR = 4;
inline constexpr int EIO = 5;
inline constexpr int ENXIO = 6;
inline constexpr int EBADF = 9;
inline constexpr int EAGAIN = 11;
inline constexpr int ENOMEM = 12;
inline constexpr int EACCES = 13;
inline constexpr int EFAULT = 14;
inline constexpr int ENODEV = 19;
inline constexpr int EISDIR = 21;
inline constexpr int EINVAL = 22;
inline constexpr int EFBIG = 27;
inline constexpr int ENOSPC = 28;
inline constexpr int EPIPE = 32;
inline constexpr int EDQUOT = 122;

}  // namespace kernel
