# SPDX-License-Identifier: MIT
# The warnings and string strictness of every build of the project: the program, its tests,
# the sanitizer build and the fuzz targets.
if(NOT TARGET quendle_warnings)
  add_library(quendle_warnings INTERFACE)
  target_compile_options(quendle_warnings INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow>
    $<$<CXX_COMPILER_ID:MSVC>:/W4>)
  # The program's own code keeps its strings explicit; tests may write plain literals.
  add_library(quendle_strict INTERFACE)
  target_link_libraries(quendle_strict INTERFACE quendle_warnings)
  target_compile_definitions(quendle_strict INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_NO_CAST_FROM_BYTEARRAY QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_UP_TO=0x060400)
endif()

# quendle_headers(<target>)
# Lets <target>, and what links it, include the headers of its folder as "<folder>/name.h",
# and no other folder of src/: the headers are reached through a folder of the build that
# holds a link to this folder alone, so a library cannot include a header it does not link.
function(quendle_headers target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC COPY_ON_ERROR)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
