// A program on the run-time frame that ends in the way its first argument names: a processor
// fault, a run-time error, an I/O error or an error during the exit sequence. Each faulting
// instruction carries a global label (fault_<name>) so that tests can find its address in the
// symbol table. The faulting instructions that are the processor's own come from its kit
// (processor_kit/fault_instructions.h); a case with no instruction on the processor is null
// there, and the program carries on.
#include <string_view>

#include "program/argument_vector.h"
#include "program/memory_manager.h"
#include "program/program.h"
#include "programs/fault_label.h"
#include "support/same_text.h"
#include "textio/textio.h"

#include "processor_kit/fault_instructions.h"

namespace {

// The program is linked the way the calculator is, without a C library, so its few text helpers
// are its own.
std::string_view textOf(const char* text) {
  std::size_t length = 0;
  while (text[length] != '\0')
    ++length;
  return {text, length};
}

std::int32_t numberOf(const char* digits) {
  std::int32_t value = 0;
  for (; *digits >= '0' && *digits <= '9'; ++digits)
    value = value * 10 + (*digits - '0');
  return value;
}

void say(const char* text) {
  writeText(0, outputStream, countedText(textOf(text)));
  writeLineEnd(outputStream);
}

// Both recursions are meant: one ends in a stack overflow, the other in a run-time error.
#pragma GCC diagnostic ignored "-Winfinite-recursion"

[[gnu::noinline]] std::int32_t recurseForever(std::int32_t depth) {
  volatile char room[64];
  room[0] = static_cast<char>(depth);
  return recurseForever(depth + 1) + room[0];
}

[[gnu::noinline]] void raiseAtDepth(std::int32_t depth) {
  if (depth <= 1)
    raiseRunError(42);
  raiseAtDepth(depth - 1);
  asm volatile("");  // keeps the call a call
}

void recurseInExitProcedure() {
  recurseForever(0);
}

void pendingIoError() {
  constexpr CountedString Text = countedText("x");
  writeText(0, inputStream, Text);  // an input stream: 105
  checkIo();
}

// The exit sequence: two chained exit procedures and a finalisation that report themselves.
void secondExitProcedure() {
  say("exit procedure 2");
}
void firstExitProcedure() {
  say("exit procedure 1");
  exitProcedure = secondExitProcedure;
}
void failingExitProcedure() {
  say("failing exit procedure");
  raiseRunError(77);
}
void reportingFinalisation() {
  say("finalise module 2");
}

void stackOverflowTwice() {
  exitProcedure = recurseInExitProcedure;
  recurseForever(0);
}

void recurseToDepth() {
  raiseAtDepth(argumentCount > 2 ? numberOf(argumentVector[2]) : 1);
}

void runExitProcedures() {
  exitProcedure = firstExitProcedure;
}

void failDuringExit() {
  exitProcedure = failingExitProcedure;
  raiseRunError(55);
}

void bindWithBadMode() {
  TextStream stream;
  bindStream(stream, ModeInOut, stdOutputHandle);
}

void readOneLine() {
  readLineEnd(inputStream);
  checkIo();
}

void allocateNothing() {
  allocateMemory(0);
}

// Blocks of nearly half a 32-bit address space each, until the operating system has no more
// room: a process with 2 GiB for itself fails the first, one with all 4 GiB (a 32-bit program on
// a 64-bit kernel) the second, since the program and its stack lie in the space as well.
void allocateTooMuch() {
  for (;;)
    allocateMemory(0x7FFF0000);
}

// The halt is compiled code and relies on the alignment that every call site keeps: an
// alignas(16) local lands on a 16-byte boundary only when the halt was entered that way. The
// compiler takes the alignment for granted, so the address is hidden from it before the test.
void reportHaltAlignment(std::uint16_t, CodeAddress, FrameAddress) {
  alignas(16) volatile char probe[16];
  probe[0] = 0;
  auto address = reinterpret_cast<std::uintptr_t>(probe);
  asm("" : "+r"(address));
  say(address % 16 == 0 ? "halt aligned" : "halt misaligned");
}

void faultOnShiftedStack() {
  errorHook = reportHaltAlignment;
  divideOnShiftedStack(argumentCount > 2 ? numberOf(argumentVector[2]) : 0);
}

void haltAtAddressZero() {
  haltWithError(66, 0, 0);
}

void sayArgumentZero() {
  say(argumentVector[0]);
}

void overflowTheStack() {
  recurseForever(0);
}

struct Ending {
  const char* kind;
  void (*run)();
};

constexpr Ending Endings[] = {
    {"int-divide", integerDivideByZero},
    {"fpu-divide", fpuDivideByZero},
    {"fpu-overflow", fpuOverflow},
    {"fpu-invalid", fpuInvalid},
    {"fpu-stack", fpuStackFault},
    {"access", accessViolation},
    {"illegal", illegalInstruction},
    {"privileged", privilegedInstruction},
    {"into", integerOverflow},
    {"bound", boundRange},
    {"single-step", singleStep},
    {"shifted-fault", faultOnShiftedStack},
    {"breakpoint", breakpoint},
    {"no-frame", faultWithoutFrame},
    {"stack-overflow", overflowTheStack},
    {"stack-overflow-twice", stackOverflowTwice},
    {"io-error", pendingIoError},
    {"deep", recurseToDepth},
    {"exit-procedures", runExitProcedures},
    {"error-in-exit", failDuringExit},
    {"bad-mode", bindWithBadMode},
    {"read-line", readOneLine},
    {"zero-address", haltAtAddressZero},
    {"allocate-nothing", allocateNothing},
    {"allocate-too-much", allocateTooMuch},
    {"argument-zero", sayArgumentZero},
};

}  // namespace

extern "C" void mainProgram() {
  moduleTable.entries[1].finalProc = reportingFinalisation;
  initialiseModules();
  const char* kind = argumentCount > 1 ? argumentVector[1] : "";
  for (const Ending& ending : Endings)
    if (test_kit::sameText(kind, ending.kind) && ending.run != nullptr)
      ending.run();
  say("end");
  endProgram();
}
