#include "program/program.h"

// checkIo reports the address right after its own call, with its caller's frame: it keeps a
// frame of its own and must stay a real call.
[[REAL_CALL]] void checkIo() {
  if (ioStatus == 0)
    return;
  const std::uint16_t code = ioStatus;
  ioStatus = 0;
  haltFromFrame(code, currentFrame());
}
