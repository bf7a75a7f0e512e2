# mavo_add_library(<name> <SHARED|STATIC|MODULE> [PLAIN]
#                  SOURCES <file>...
#                  [PUBLIC <lib>...] [PRIVATE <lib>...]
#                  [TESTS <test file>... [TEST_LIBS <lib>...]])
# A library of the tree: its headers are included by their path from the
# top of the tree ("platform/fs/Files.h"), by the library and by whoever
# links it. PLAIN marks a library in plain C++ that the programs without Qt
# link: no moc and no precompiled header of Qt's.
# With TESTS, its test executable <name>_tests is made from those files,
# linked with the library and TEST_LIBS (see mavo_add_test).
function(mavo_add_library name type)
  cmake_parse_arguments(L "PLAIN" "" "SOURCES;PUBLIC;PRIVATE;TESTS;TEST_LIBS" ${ARGN})
  if(L_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mavo_add_library(${name}): unknown arguments ${L_UNPARSED_ARGUMENTS}")
  endif()
  add_library(${name} ${type} ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(L_PUBLIC OR L_PRIVATE)
    set(links)
    if(L_PUBLIC)
      list(APPEND links PUBLIC ${L_PUBLIC})
    endif()
    if(L_PRIVATE)
      list(APPEND links PRIVATE ${L_PRIVATE})
    endif()
    target_link_libraries(${name} ${links})
  endif()
  if(L_PLAIN)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF MAVO_NO_PCH ON)
  endif()
  if(L_TESTS AND MAVO_BUILD_TESTS)
    mavo_add_test(${name}_tests SOURCES ${L_TESTS} LIBS ${name} ${L_TEST_LIBS})
  endif()
endfunction()

# mavo_add_helper_program(<name> [MODULE] [PROGRAM_DIR] [LINKED_RPATH]
#                         [EXCLUDE_FROM_ALL] [DIR <folder>]
#                         SOURCES <file>... [LIBS <lib>...] [RUNS <target>...])
# A program of the build that is not part of the installation (with MODULE
# a library loaded at run time): a build tool, a second program of the
# tests, a benchmark. It is kept out of the program folder, in the build's
# folder <folder> ("tests" unless named), and finds the program folder's
# libraries from there. PROGRAM_DIR gives its code that folder as the text
# macro MAVO_PROGRAM_DIR; RUNS names what it starts or reads, to be built
# first. LINKED_RPATH keeps the build's own run path (its folder and those
# of the libraries it links) for a program that loads nothing by name, and
# EXCLUDE_FROM_ALL builds it only on request.
function(mavo_add_helper_program name)
  cmake_parse_arguments(P "MODULE;PROGRAM_DIR;LINKED_RPATH;EXCLUDE_FROM_ALL" "DIR" "SOURCES;LIBS;RUNS" ${ARGN})
  if(P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mavo_add_helper_program(${name}): unknown arguments ${P_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT P_DIR)
    set(P_DIR tests)
  endif()
  set(all)
  if(P_EXCLUDE_FROM_ALL)
    set(all EXCLUDE_FROM_ALL)
  endif()
  if(P_MODULE)
    add_library(${name} MODULE ${all} ${P_SOURCES})
    set(output LIBRARY_OUTPUT_DIRECTORY)
  else()
    add_executable(${name} ${all} ${P_SOURCES})
    set(output RUNTIME_OUTPUT_DIRECTORY)
  endif()
  if(P_LIBS)
    target_link_libraries(${name} PRIVATE ${P_LIBS})
  endif()
  if(P_PROGRAM_DIR)
    target_compile_definitions(${name} PRIVATE MAVO_PROGRAM_DIR="${MAVO_PROGRAM_DIR}")
  endif()
  if(P_RUNS)
    add_dependencies(${name} ${P_RUNS})
  endif()
  set_target_properties(${name} PROPERTIES ${output} ${CMAKE_BINARY_DIR}/${P_DIR})
  if(NOT P_LINKED_RPATH)
    set_target_properties(${name} PROPERTIES BUILD_RPATH "${MAVO_PROGRAM_DIR}")
  endif()
endfunction()

# mavo_generate_folders(FOLDERS <folder>... OUTPUT <file>... COMMAND <arg>...
#                       [DEPENDS <file or target>...] COMMENT <text>)
# Folders of the program folder that a build tool writes afresh as a whole
# (demo products, symbol files): the folders go first, so that nothing of
# an earlier build stays behind, then the command writes them. OUTPUT names
# the files that stand for them; a target of the caller's folder depends
# on those.
function(mavo_generate_folders)
  cmake_parse_arguments(G "" "COMMENT" "FOLDERS;OUTPUT;COMMAND;DEPENDS" ${ARGN})
  if(G_UNPARSED_ARGUMENTS OR NOT G_FOLDERS OR NOT G_OUTPUT OR NOT G_COMMAND)
    message(FATAL_ERROR "mavo_generate_folders: FOLDERS, OUTPUT and COMMAND are needed; unknown ${G_UNPARSED_ARGUMENTS}")
  endif()
  add_custom_command(
    OUTPUT ${G_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${G_FOLDERS}
    COMMAND ${G_COMMAND}
    DEPENDS ${G_DEPENDS}
    COMMENT "${G_COMMENT}")
endfunction()
