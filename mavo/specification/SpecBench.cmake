# spec_add_bench(<name> FOLDER <folder under the build> SOURCES ... LIBS ... [DEPENDS ...])
# A timing program of the specification side, run by hand: built with the
# tests, it finds the program folder's libraries and knows that folder.
include_guard(GLOBAL)

function(spec_add_bench name)
  cmake_parse_arguments(B "" "FOLDER" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  target_compile_definitions(${name} PRIVATE MAVO_PROGRAM_DIR="${MAVO_PROGRAM_DIR}")
  if(B_DEPENDS)
    add_dependencies(${name} ${B_DEPENDS})
  endif()
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${B_FOLDER}
    BUILD_RPATH "${MAVO_PROGRAM_DIR}")
endfunction()
