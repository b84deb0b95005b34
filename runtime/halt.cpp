// Every failure that ends the program passes haltWithError, which records the number, the code
// address where it was raised and the frame active there.
#include "runtime/runtime.h"

std::uint16_t errorCode = 0;
std::uint16_t exitCode = 0;
CodeAddress errorAddress = 0;
FrameAddress errorFrame = 0;
void (*errorHook)(std::uint16_t code, CodeAddress address, FrameAddress frame) = nullptr;

FrameAddress parentFrame(FrameAddress frame) {
  return frame == 0 ? 0 : frameOfPointer(reinterpret_cast<const FrameRecord*>(frame)->savedFrame);
}

CodeAddress frameReturnAddress(FrameAddress frame) {
  return frame == 0 ? 0 : reinterpret_cast<const FrameRecord*>(frame)->returnAddress;
}

// raiseRunError reports the address right after its own call, with its caller's frame: it keeps
// a frame of its own and must stay a real call.
[[REAL_CALL]] void raiseRunError(std::uint16_t code) {
  haltFromFrame(code, currentFrame());
}

void haltFromFrame(std::uint16_t code, FrameAddress frame) {
  haltWithError(code, frameReturnAddress(frame), parentFrame(frame));
}

extern "C" void haltWithError(std::uint16_t code, CodeAddress address, FrameAddress frame) {
  if (errorHook != nullptr)
    errorHook(code, address, frame);
  errorCode = code;
  exitCode = code;
  errorAddress = address;
  errorFrame = frame;
  endProgram();
}
