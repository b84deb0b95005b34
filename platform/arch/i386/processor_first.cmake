# i386 is the system's first processor: the one it is built for unless TRIANGLE_PROCESSOR names
# another (the root CMakeLists.txt finds this file). Nothing else is in it.
