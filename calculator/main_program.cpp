// The calculator: asks for the three side lengths of a right triangle, prints the perimeter and
// the area with two decimals, and waits for Enter.
#include "runtime/runtime.h"
#include "textio/textio.h"

namespace {

constexpr CountedString Prompt = countedText("Zadaj dlzky stran pravouhleho trojuholnika");

}  // namespace

extern "C" void mainProgram() {
  initialiseModules();

  writeText(0, outputStream, Prompt);
  writeLineEnd(outputStream);
  checkIo();

  readLineEnd(inputStream);
  checkIo();

  endProgram();
}
