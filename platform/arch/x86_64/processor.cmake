# x86-64, whose x87 unit is i386's: every Real80 is x87 arithmetic here too; the doubles that the
# calculator stores its lengths in are only loaded and stored, by the x87 unit. Its programs run
# on the host, on silicon, whose x87 referees the software unit and the x87 delivery model. The
# README and the manual page show this program's report.
set(TRIANGLE_PROCESSOR_FAMILY x86)
set(TRIANGLE_REAL80_UNIT x87)
set(TRIANGLE_X87_ON_SILICON ON)
set(TRIANGLE_DOCUMENTED_PROGRAM ON)
set(TRIANGLE_DEBIAN_ARCHITECTURE amd64)
set(TRIANGLE_PROCESSOR_WORDS "64-bit x86")
# The user-mode emulator that the instruction counts run its programs under
# (benchmarks/instructions/count.sh); the tests do not, since it delivers no x87 exceptions.
set(TRIANGLE_PROCESSOR_EMULATOR qemu-x86_64)
# The code lies at a fixed base below 2 GiB (the small code model, not position-independent), so
# every code address fits the report's eight hex digits: a layout that puts code higher fails to
# link, its 32-bit relocations overflowing.
add_compile_options(-m64 -mcmodel=small)
# Every routine sets up its frame before its first instruction. For x86-64, GCC would put a
# routine's frame set-up after the instructions that need none (the wait that begins readReal),
# and a fault there would be reported without the routine's frame. Clang, which builds only the
# fuzz targets, which read no report, has no such option.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fno-shrink-wrap>)
add_link_options(-m64 -Wl,-Ttext-segment=0x400000)
set(TRIANGLE_PLATFORM_NEEDS_LIBGCC ON)
set(TRIANGLE_BLOCK_STRATEGY rep_8byte)
