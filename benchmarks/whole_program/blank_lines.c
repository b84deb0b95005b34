// Writes COUNT line feeds and then the line "3 4 5" to standard output. It writes in large
// blocks, so that the program reading the other end of the pipe sets the pace, and its own cost
// stays small next to the reader's.
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char block[65536];

static int writeAll(const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(1, data, size);
    if (written <= 0) {
      return 0;
    }
    data += written;
    size -= (size_t)written;
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    return 2;
  }
  long long left = strtoll(argv[1], NULL, 10);
  memset(block, '\n', sizeof block);
  while (left > 0) {
    size_t size = left < (long long)sizeof block ? (size_t)left : sizeof block;
    if (!writeAll(block, size)) {
      return 1;
    }
    left -= (long long)size;
  }
  return writeAll("3 4 5\n", 6) ? 0 : 1;
}
