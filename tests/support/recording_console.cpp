/*
 * Serves the console calls of the code under test from a script and appends each read and write to
 * a log that the test queries afterwards. Script, log and last error are globals, so state carries
 * over between tests until reset replaces it. Reads consume the script as they go.
 */
#include "support/recording_console.h"

#include <cstring>

namespace recording {
namespace {

Script script;
std::vector<Call> log;
DWORD lastError = 0;

}  // namespace

void reset(const Script& newScript) {
  script = newScript;
  log.clear();
  lastError = 0;
}

const std::vector<Call>& calls() {
  return log;
}

std::vector<Call> writes() {
  std::vector<Call> result;
  for (const Call& call : log)
    if (call.isWrite)
      result.push_back(call);
  return result;
}

std::string writtenTo(HANDLE handle) {
  std::string bytes;
  for (const Call& call : log)
    if (call.isWrite && call.handle == handle)
      bytes += call.bytes;
  return bytes;
}

}  // namespace recording

using recording::log;
using recording::script;

// Input (-10) becomes handle 0, output (-11) 1 and error (-12) 2.
HANDLE GetStdHandle(DWORD which) {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(STD_INPUT_HANDLE - which));
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD bytesRead, void*) {
  *bytesRead = 0;
  if (script.reads.empty()) {
    log.push_back({false, file, count, ""});
    if (script.readError == 0)
      return TRUE;
    recording::lastError = script.readError;
    return FALSE;
  }
  std::string& next = script.reads.front();
  const DWORD n = next.size() < count ? static_cast<DWORD>(next.size()) : count;
  std::memcpy(buffer, next.data(), n);
  log.push_back({false, file, count, next.substr(0, n)});
  next.erase(0, n);
  // An empty entry delivers zero bytes once and is dropped here, which puts an end of input
  // between two reads.
  if (next.empty())
    script.reads.pop_front();
  *bytesRead = n;
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD bytesWritten, void*) {
  const char* bytes = static_cast<const char*>(buffer);
  DWORD accepted = count;
  // The limit applies to each call anew: at 3, a write of 5 bytes records 3 and fails, while one
  // of 3 succeeds.
  if (script.writeError != 0 && script.bytesBeforeFailure < count)
    accepted = script.bytesBeforeFailure;
  log.push_back({true, file, count, std::string(bytes, accepted)});
  *bytesWritten = accepted;
  if (accepted == count)
    return TRUE;
  recording::lastError = script.writeError;
  return FALSE;
}

DWORD GetLastError() {
  return recording::lastError;
}

DWORD GetFileType(HANDLE) {
  return script.fileType;
}
