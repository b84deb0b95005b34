// The kernel services that the system calls by name. On Windows they are kernel32's own; on
// Linux this platform layer provides them, and only what the system relies on is declared here,
// with the names, argument order and result conventions that the callers use.
#pragma once

#if defined(_WIN32)
#include "platform/windows/kernel32.h"
#else

#include <cstdint>

using BOOL = int;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using HANDLE = void*;
using HGLOBAL = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPDWORD = DWORD*;
using LPSTR = char*;
using SIZE_T = std::uintptr_t;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// Standard handles.
inline constexpr DWORD STD_INPUT_HANDLE = static_cast<DWORD>(-10);
inline constexpr DWORD STD_OUTPUT_HANDLE = static_cast<DWORD>(-11);
inline constexpr DWORD STD_ERROR_HANDLE = static_cast<DWORD>(-12);
inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(-1);

// File types.
inline constexpr DWORD FILE_TYPE_UNKNOWN = 0;
inline constexpr DWORD FILE_TYPE_DISK = 1;
inline constexpr DWORD FILE_TYPE_CHAR = 2;
inline constexpr DWORD FILE_TYPE_PIPE = 3;

// Error codes that the layer reports through GetLastError.
inline constexpr DWORD ERROR_INVALID_FUNCTION = 1;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_NOT_READY = 21;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD ERROR_READ_FAULT = 30;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_BROKEN_PIPE = 109;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
inline constexpr DWORD ERROR_NO_DATA = 232;
inline constexpr DWORD ERROR_NOACCESS = 998;

HANDLE GetStdHandle(DWORD which);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD bytesRead, void* overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD bytesWritten, void* overlapped);
DWORD GetLastError();
DWORD GetFileType(HANDLE file);

[[noreturn]] void ExitProcess(UINT exitCode);

// Memory for the run-time heap.
inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
LPVOID GlobalLock(HGLOBAL memory);

// The command line as one text, and the path of the running executable.
LPSTR GetCommandLineA();
DWORD GetModuleFileNameA(void* module, LPSTR path, DWORD size);

// Processor faults. The context carries the registers that the fault translator reads and may
// change (platform/fault_context.h); the layer takes them from the signal's register context and
// writes them back.
inline constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

struct EXCEPTION_RECORD {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  EXCEPTION_RECORD* ExceptionRecord;
  void* ExceptionAddress;
  DWORD NumberParameters;
  std::uintptr_t ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};

// The thread context is the processor's registers, as Windows names them for it.
#include "processor/windows_abi.h"

struct EXCEPTION_POINTERS {
  EXCEPTION_RECORD* ExceptionRecord;
  CONTEXT* ContextRecord;
};

inline constexpr LONG EXCEPTION_CONTINUE_EXECUTION = -1;
inline constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;

inline constexpr DWORD STATUS_SINGLE_STEP = 0x80000004;
inline constexpr DWORD STATUS_ACCESS_VIOLATION = 0xC0000005;
inline constexpr DWORD STATUS_IN_PAGE_ERROR = 0xC0000006;
inline constexpr DWORD STATUS_ILLEGAL_INSTRUCTION = 0xC000001D;
inline constexpr DWORD STATUS_ARRAY_BOUNDS_EXCEEDED = 0xC000008C;
inline constexpr DWORD STATUS_FLOAT_DENORMAL_OPERAND = 0xC000008D;
inline constexpr DWORD STATUS_FLOAT_DIVIDE_BY_ZERO = 0xC000008E;
inline constexpr DWORD STATUS_FLOAT_INEXACT_RESULT = 0xC000008F;
inline constexpr DWORD STATUS_FLOAT_INVALID_OPERATION = 0xC0000090;
inline constexpr DWORD STATUS_FLOAT_OVERFLOW = 0xC0000091;
inline constexpr DWORD STATUS_FLOAT_STACK_CHECK = 0xC0000092;
inline constexpr DWORD STATUS_FLOAT_UNDERFLOW = 0xC0000093;
inline constexpr DWORD STATUS_INTEGER_DIVIDE_BY_ZERO = 0xC0000094;
inline constexpr DWORD STATUS_INTEGER_OVERFLOW = 0xC0000095;
inline constexpr DWORD STATUS_PRIVILEGED_INSTRUCTION = 0xC0000096;
inline constexpr DWORD STATUS_STACK_OVERFLOW = 0xC00000FD;

// The filter is called as Windows calls its callbacks on the processor (WINAPI,
// processor/windows_abi.h).
using LPTOP_LEVEL_EXCEPTION_FILTER = LONG(WINAPI*)(EXCEPTION_POINTERS*);
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

#endif

// Room for the longest command line that GetCommandLineA gives, with its NUL: Windows limits a
// command line to 32767 characters.
inline constexpr int CommandLineRoom = 32768;

// The program's entry, where the process begins: on Windows the image's entry point, on Linux
// called by the platform's process start on the program's stack. It never returns.
extern "C" [[noreturn]] void consoleEntry();
