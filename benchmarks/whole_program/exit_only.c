// A program that does nothing but start and exit: the floor for the cost of running any
// statically linked C program, built for the processor that it is compared on.
int main(void) {
  return 0;
}
