// The process entry of programs linked with the C library (the test, sanitizer and fuzz builds):
// the C library starts the process and calls main, which starts the system.
#include "platform/linux/process_start.h"

int main(int argc, char** argv) {
  startProcess(argc, argv);
}
