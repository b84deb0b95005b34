// The calculator's dialogue written with the C library's formatted input and output: the
// baseline that the program's own streams and number conversions are compared with. Like the
// program, it ends every line it writes with CR LF, skips the rest of the line that held the
// numbers and then waits for one more line.
#include <stdio.h>

static void skipLine(void) {
  int ch;
  while ((ch = getchar()) != EOF && ch != '\n') {
  }
}

int main(void) {
  double sideA, sideB, sideC;
  printf("Zadaj dlzky stran pravouhleho trojuholnika\r\n");
  if (scanf("%lf%lf%lf", &sideA, &sideB, &sideC) != 3) {
    return 106;
  }
  skipLine();
  printf("Obvod trojuholnika je %.2f\r\n", sideA + sideB + sideC);
  printf("Obsah trojuholnika je %.2f\r\n", sideA * sideB / 2.0);
  skipLine();
  return 0;
}
