// The calculator: asks for the three side lengths of a right triangle, prints the perimeter (the
// sum of the three) and the area (half the product of the first two) with two decimals, and
// waits for Enter. The lengths are used unchecked.
#include "program/program.h"
#include "textio/number_io.h"

namespace {

constexpr auto Prompt = countedLiteral("Zadaj dlzky stran pravouhleho trojuholnika");
constexpr auto PerimeterLabel = countedLiteral("Obvod trojuholnika je ");
constexpr auto AreaLabel = countedLiteral("Obsah trojuholnika je ");
constexpr RealKind ResultKind = 2;
constexpr std::int32_t ResultDecimals = 2;

// Opaque where it divides, so that the division stays one x87 division by 2.
constexpr Real80 Two = 2;

}  // namespace

// The lengths, stored as 64-bit doubles: each is rounded into its double when it is read (a
// length beyond the double range raises the x87 overflow exception right there), and read back
// from it for every use. They have external linkage so that the compiler must assume the calls
// in between may change them, and cannot keep the wider values in registers.
double sideA = 0.0;
double sideB = 0.0;
double sideC = 0.0;

extern "C" void mainProgram() {
  initialiseModules();

  writeText(0, outputStream, Prompt);
  writeLineEnd(outputStream);
  checkIo();

  sideA = static_cast<double>(readReal(inputStream));
  sideB = static_cast<double>(readReal(inputStream));
  sideC = static_cast<double>(readReal(inputStream));
  readLineEnd(inputStream);
  checkIo();

  writeText(0, outputStream, PerimeterLabel);
  // A length that overflowed its double left the x87 exception pending; it strikes here, at the
  // first arithmetic on the lengths, after the label was buffered.
  waitForFpu();
  const Real80 perimeter = (static_cast<Real80>(sideA) + sideB) + sideC;
  writeReal(ResultKind, ResultDecimals, 0, outputStream, perimeter);
  writeLineEnd(outputStream);
  checkIo();

  writeText(0, outputStream, AreaLabel);
  const Real80 area = (static_cast<Real80>(sideA) * sideB) / opaque(Two);
  writeReal(ResultKind, ResultDecimals, 0, outputStream, area);
  writeLineEnd(outputStream);
  checkIo();

  readLineEnd(inputStream);
  checkIo();

  endProgram();
}
