// What the layer calls of its host: the system interface WASI (preview 1, module
// wasi_snapshot_preview1), of which it takes the standard descriptors, the arguments and the
// end of the process, and the host's own module "triangle", which shows the layer the engine's
// call stack (host/triangle-host.mjs gives both).
#pragma once

#include <cstdint>

namespace wasi {

using Errno = std::uint16_t;
using Size = std::uint32_t;

// The error numbers that the console services tell apart.
inline constexpr Errno Success = 0;
inline constexpr Errno Access = 2;
inline constexpr Errno Again = 6;
inline constexpr Errno BadDescriptor = 8;
inline constexpr Errno Fault = 21;
inline constexpr Errno FileTooLarge = 22;
inline constexpr Errno Interrupted = 27;
inline constexpr Errno Invalid = 28;
inline constexpr Errno InputOutput = 29;
inline constexpr Errno IsDirectory = 31;
inline constexpr Errno NoDevice = 43;
inline constexpr Errno NoMemory = 48;
inline constexpr Errno NoSpace = 51;
inline constexpr Errno NoDeviceOrAddress = 60;
inline constexpr Errno NotPermitted = 63;
inline constexpr Errno BrokenPipe = 64;

// The kinds of file that a descriptor's status names.
inline constexpr std::uint8_t CharacterDevice = 2;
inline constexpr std::uint8_t Directory = 3;
inline constexpr std::uint8_t RegularFile = 4;
inline constexpr std::uint8_t DatagramSocket = 5;
inline constexpr std::uint8_t StreamSocket = 6;

struct Buffer {
  const void* bytes;
  Size length;
};

struct DescriptorStatus {
  std::uint8_t fileType;
  std::uint16_t flags;
  std::uint64_t rightsBase;
  std::uint64_t rightsInheriting;
};
static_assert(sizeof(DescriptorStatus) == 24, "fdstat is 24 bytes");

#define WASI_IMPORT(module, name) __attribute__((import_module(module), import_name(name)))

extern "C" {
WASI_IMPORT("wasi_snapshot_preview1", "fd_read")
Errno fd_read(int descriptor, const Buffer* buffers, Size count, Size* read);
WASI_IMPORT("wasi_snapshot_preview1", "fd_write")
Errno fd_write(int descriptor, const Buffer* buffers, Size count, Size* written);
WASI_IMPORT("wasi_snapshot_preview1", "fd_fdstat_get")
Errno fd_fdstat_get(int descriptor, DescriptorStatus* status);
WASI_IMPORT("wasi_snapshot_preview1", "args_sizes_get")
Errno args_sizes_get(Size* count, Size* bytes);
WASI_IMPORT("wasi_snapshot_preview1", "args_get")
Errno args_get(char** words, char* bytes);
WASI_IMPORT("wasi_snapshot_preview1", "proc_exit")
__attribute__((noreturn)) void proc_exit(std::uint32_t code);

// The code offsets of the WebAssembly frames on the stack that calls it, innermost first: the
// first lies in the routine that called it, at that call, each next one in the caller of the one
// before, at the call of it. Writes at most `room`; gives how many frames there are.
WASI_IMPORT("triangle", "stack_frames")
Size stack_frames(std::uint32_t* offsets, Size room);
// The same of the stack on which the trap that is being delivered struck (deliverTrap), the
// first at the instruction that trapped.
WASI_IMPORT("triangle", "trap_frames")
Size trap_frames(std::uint32_t* offsets, Size room);
}

#undef WASI_IMPORT

}  // namespace wasi
