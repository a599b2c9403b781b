# SPDX-License-Identifier: MIT
# The translations of the program, included where the executable `quendle` is made.
#
# translations/quendle.ts is the template: every text a person reads, as lupdate finds it in
# the sources of the program's own libraries, without translations. A translation is
# translations/quendle_<language>.ts; the build turns each into a .qm in the folder
# "translations" beside the executable, and the install puts it into
# <datadir>/quendle/translations, the two places the program looks in.
#
#   cmake --build <build> --target update_translations   # the template and the translations
#
# Without Qt's Linguist tools the program builds all the same, with neither.
find_package(Qt6 QUIET COMPONENTS LinguistTools)
if(NOT TARGET Qt6::lupdate OR NOT TARGET Qt6::lrelease)
  message(STATUS "Qt's Linguist tools are missing: no translations are made")
  return()
endif()

# quendle_translated_sources(<out> <target>)
# The C++ sources and headers of <target> and of the project's libraries it links, directly or
# through others, as absolute paths.
function(quendle_translated_sources out target)
  set(seen ${target})
  set(pending ${target})
  set(sources)
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(type ${current} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(folder ${current} SOURCE_DIR)
      get_target_property(files ${current} SOURCES)
      foreach(file IN LISTS files)
        if(file MATCHES "\\.(cpp|h)$" AND NOT file MATCHES "\\$<")
          get_filename_component(file ${file} ABSOLUTE BASE_DIR ${folder})
          if(file MATCHES "^${PROJECT_SOURCE_DIR}/src/")
            list(APPEND sources ${file})
          endif()
        endif()
      endforeach()
      get_target_property(links ${current} LINK_LIBRARIES)
    else()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(TARGET ${link} AND NOT link IN_LIST seen)
        get_target_property(imported ${link} IMPORTED)
        if(NOT imported)
          list(APPEND seen ${link})
          list(APPEND pending ${link})
        endif()
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

quendle_translated_sources(quendle_translated quendle)
set(quendle_template ${PROJECT_SOURCE_DIR}/translations/quendle.ts)
file(GLOB quendle_translations CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/quendle_*.ts)

# update_translations (and quendle_lupdate): the template and every translation, from the
# sources. Locations relative to the message before, so that a line added moves few of them.
qt_add_lupdate(quendle
  TS_FILES ${quendle_template} ${quendle_translations}
  SOURCES ${quendle_translated}
  OPTIONS -no-obsolete -locations relative)

# What lupdate reads, for the test that the template holds every text of the sources.
# One argument a line, as lupdate reads them from @<file>.
string(JOIN "\n" quendle_translated_lines ${quendle_translated})
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/quendle_translated_sources.txt
  CONTENT "-I$<JOIN:$<TARGET_PROPERTY:quendle,INCLUDE_DIRECTORIES>,\n-I>\n${quendle_translated_lines}\n")
set_property(GLOBAL PROPERTY QUENDLE_TRANSLATED_SOURCES
  ${CMAKE_CURRENT_BINARY_DIR}/quendle_translated_sources.txt)
set_property(GLOBAL PROPERTY QUENDLE_TRANSLATION_TEMPLATE ${quendle_template})

if(quendle_translations)
  set_source_files_properties(${quendle_translations} PROPERTIES
    OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/translations)
  qt_add_lrelease(quendle TS_FILES ${quendle_translations} QM_FILES_OUTPUT_VARIABLE quendle_qm)
  install(FILES ${quendle_qm} DESTINATION ${CMAKE_INSTALL_DATADIR}/quendle/translations)
endif()
