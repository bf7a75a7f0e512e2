# mavo_add_test(<name> SOURCES ... LIBS ... [RUNS <target>...]
#               [PATHS <MACRO> <target> ...])
# One test executable per library; it lives outside the program folder so
# that the folder stays a clean installation. RUNS names the programs and
# libraries of the build that the tests start or load, so they are built
# first; PATHS does the same and gives the test code each one's file as the
# text macro <MACRO>.

# Test code is compiled for the compiler's speed, not its own: it runs the
# libraries' optimised code, and optimising and describing thousands of
# test bodies in full was half the cost of a clean build. Line tables stay,
# so a failure or a crash still points at its line.
set(MAVO_TEST_COMPILE_OPTIONS -O0 -g1
  # A fixture in a file's anonymous namespace is right in a source file; the
  # warning is meant for headers and takes the files of a unit (below) for
  # headers.
  -Wno-subobject-linkage)

# The test files of one executable are compiled a few at a time as one unit
# (each still reports its errors under its own name), so the headers they
# share are read once per batch, not once per file. Helpers of a test file
# have names of their own for that reason.
set(MAVO_TEST_UNITY_BATCH 8)

function(mavo_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;RUNS;PATHS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test GTest::gtest GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${MAVO_TEST_COMPILE_OPTIONS})
  # Process-level tests run the program from the folder the build made.
  target_compile_definitions(${name} PRIVATE MAVO_PROGRAM_DIR="${MAVO_PROGRAM_DIR}")
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    BUILD_RPATH "${MAVO_PROGRAM_DIR}"
    MAVO_TEST ON
    UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE ${MAVO_TEST_UNITY_BATCH})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    # A home of the tests' own: nothing a test installs for "the user"
    # reaches the real user's folders.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${CMAKE_BINARY_DIR}/test-home;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/.local/share"
    DISCOVERY_TIMEOUT 30)
  if(T_RUNS)
    add_dependencies(${name} ${T_RUNS})
  endif()
  while(T_PATHS)
    list(POP_FRONT T_PATHS macro target)
    add_dependencies(${name} ${target})
    target_compile_definitions(${name} PRIVATE ${macro}="$<TARGET_FILE:${target}>")
  endwhile()
endfunction()
