// A Windows console program for the runner's wine smoke test: writes "hello" to its standard
// output and ends with exit code 42. It needs nothing but kernel32, so no C library is linked.
#include <windows.h>

void start(void) {
  DWORD written;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "hello\n", 6, &written, NULL);
  ExitProcess(42);
}
