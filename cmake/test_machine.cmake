# Where this kernel runs no 32-bit programs, the tests of a 32-bit build run their programs in one
# virtual machine that serves the whole build (tools/vm/run --serve): one boot, and one packing
# of the build folder, for all of them instead of one for each. The test vm_machine_start boots
# it before the first test that uses it and vm_machine_stop stops it after the last
# (the fixture test_machine); a test that runs alone boots the machine all the same. Every
# 32-bit program that a test names runs through the emulator below, which sends it there.
# The sanitized and fuzz builds are linked dynamically: their loader and libraries go along.
if(TRIANGLE_PROGRAMS_IN_TEST_MACHINE AND TRIANGLE_SYSTEM_RUNS_TESTS)
  set(TRIANGLE_TEST_MACHINE ${CMAKE_BINARY_DIR}/vm-machine)
  set(TRIANGLE_TEST_PACKS --pack ${CMAKE_BINARY_DIR})
  if(TRIANGLE_SANITIZE)
    list(APPEND TRIANGLE_TEST_PACKS --pack-libs)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/vm/run
      --machine ${TRIANGLE_TEST_MACHINE} ${TRIANGLE_TEST_PACKS})
endif()

# add_test_machine(PACK dir... RUNNER option...): the tests that start and stop the build's
# machine, which holds the build folder, the folders named (those that the tests pack besides it)
# and what the runner's options name (--wine: wine); the libraries of the dynamically linked
# builds come along.
function(add_test_machine)
  if(NOT TRIANGLE_TEST_MACHINE)
    return()
  endif()
  cmake_parse_arguments(MACHINE "" "" "PACK;RUNNER" ${ARGN})
  set(options --serve ${TRIANGLE_TEST_MACHINE} ${TRIANGLE_TEST_PACKS})
  foreach(folder ${MACHINE_PACK})
    list(APPEND options --pack ${folder})
  endforeach()
  list(APPEND options ${MACHINE_RUNNER})
  add_test(NAME vm_machine_start COMMAND ${CMAKE_SOURCE_DIR}/tools/vm/run ${options})
  add_test(NAME vm_machine_stop
           COMMAND ${CMAKE_SOURCE_DIR}/tools/vm/run --stop ${TRIANGLE_TEST_MACHINE})
  set_tests_properties(vm_machine_start PROPERTIES FIXTURES_SETUP test_machine)
  set_tests_properties(vm_machine_stop PROPERTIES FIXTURES_CLEANUP test_machine)
endfunction()

# use_test_machine(TEST...): the tests run their 32-bit programs in the build's machine.
function(use_test_machine)
  if(TRIANGLE_TEST_MACHINE)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED test_machine)
  endif()
endfunction()
