// A program that does nothing but start and exit: the floor for the cost of running any
// statically linked 32-bit program.
int main(void) {
  return 0;
}
