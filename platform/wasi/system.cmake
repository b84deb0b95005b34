# WASI: WebAssembly modules for a host of our own (host/), which gives them WASI preview 1 and a
# view of the call stack, in node and in a web page. Its builds run no tests: the programs are
# tested from the Linux build beside which they are built (beside.cmake), under node.
set(TRIANGLE_SYSTEM_RUNS_TESTS OFF)
# No C library and no start files: the module's entry is _start (process.cpp), its memory is
# exported to the host, and the data stack lies first in memory, below the data, so that a stack
# that overflows leaves the memory at address 0 and traps, instead of running into the data
# (faults.cpp). The stack is as large as the Linux program's guarded stack.
set(TRIANGLE_SYSTEM_LINK_OPTIONS -nostdlib -Wl,--no-entry -Wl,--stack-first
    -Wl,-z,stack-size=1048576 -Wl,--export=__stack_pointer -Wl,--export=__heap_base)
# The program ships stripped from the build folder, beside a copy with its names
# (NAME.unstripped.wasm), which the tests read.
set(TRIANGLE_SYSTEM_STRIPS_IN_BUILD ON)
