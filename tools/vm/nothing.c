// A Windows program that does nothing: the virtual machine runs it first (tools/vm/wine-env).
#include <windows.h>

void start(void) {
  ExitProcess(0);
}
