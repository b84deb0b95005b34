// A recording substitute of the console services, linked into unit tests in place of the real
// ones: every ReadFile and WriteFile call is recorded with its handle and count, reads are served
// from a script, and writes can be made to fail.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace recording {

struct Call {
  bool isWrite;
  HANDLE handle;
  DWORD count;        // the count asked for
  std::string bytes;  // what was written, or what the read delivered
};

struct Script {
  // Each entry serves one ReadFile call (cut to the count asked for; the rest serves the next
  // call). An empty script reads as the end of input.
  std::deque<std::string> reads;
  DWORD readError = 0;           // when non-zero, ReadFile fails with it once the script is used up
  DWORD writeError = 0;          // when non-zero, every WriteFile fails with it
  DWORD bytesBeforeFailure = 0;  // what a failing write still accepts
  DWORD fileType = FILE_TYPE_PIPE;
};

// Forgets every call and installs a new script.
void reset(const Script& script = Script{});
const std::vector<Call>& calls();
std::vector<Call> writes();
// Everything written to `handle`, in order.
std::string writtenTo(HANDLE handle);

}  // namespace recording
