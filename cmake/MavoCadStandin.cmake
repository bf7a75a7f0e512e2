# mavo_add_cad_standin(<name> SERVER <file> SOURCES <file>...
#                      [PUBLIC <lib>...] [PRIVATE <lib>...] [COMMAND_LIBS <lib>...])
# A CAD stand-in of platform/: its object model, the library
# platform_<name> from SOURCES; the library <name>_standin that programs
# create it from by ProgID, from SERVER; and its command <name>, from
# <name>.cpp and CommandOutput.cpp on the session layer's command helpers
# (with COMMAND_LIBS besides), which loads the stand-in library.
function(mavo_add_cad_standin name)
  cmake_parse_arguments(S "" "SERVER" "SOURCES;PUBLIC;PRIVATE;COMMAND_LIBS" ${ARGN})
  if(S_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mavo_add_cad_standin(${name}): unknown arguments ${S_UNPARSED_ARGUMENTS}")
  endif()
  mavo_add_library(platform_${name} SHARED SOURCES ${S_SOURCES} PUBLIC ${S_PUBLIC} PRIVATE ${S_PRIVATE})
  mavo_add_library(${name}_standin SHARED SOURCES ${S_SERVER} PRIVATE platform_${name} platform_com)
  add_executable(${name} ${name}.cpp CommandOutput.cpp)
  target_link_libraries(${name} PRIVATE platform_${name} cadsession_command platform_com ${S_COMMAND_LIBS})
  add_dependencies(${name} ${name}_standin)
endfunction()
