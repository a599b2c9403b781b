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
