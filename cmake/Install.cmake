# SPDX-License-Identifier: MIT
# Install rules: the program everywhere; on freedesktop systems also its desktop entry,
# the tree-file type, the application icon in the hicolor theme, the AppStream metadata
# and the manual page. The paths of the data files come from data/CMakeLists.txt.
include(GNUInstallDirs)

if(TARGET quendle)
  install(TARGETS quendle
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)
  # A stripped install (CPack's) also drops the compiler's notes, as Debian's own packages do.
  if(UNIX AND NOT APPLE AND CMAKE_STRIP)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:quendle>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endif()
endif()

if(UNIX AND NOT APPLE)
  install(FILES ${QUENDLE_DESKTOP_FILE}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUENDLE_MIME_FILE}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME ${QUENDLE_APP_ID}.xml)
  install(FILES ${QUENDLE_APP_ICON}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${QUENDLE_APP_ID}.svg)
  install(FILES ${QUENDLE_METAINFO_FILE}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${QUENDLE_MANUAL_PAGE}
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# After a direct install into a prefix, refresh that prefix's MIME database and desktop
# entry cache, so that file managers know tree files and offer Quendle for them at once.
# Installs with DESTDIR (CPack, distribution packages) are left alone: there the triggers
# of shared-mime-info and desktop-file-utils do it on the target machine.
option(QUENDLE_INSTALL_UPDATE_CACHES
  "After a direct install, refresh the MIME database and desktop entry cache of the prefix" ON)
if(UNIX AND NOT APPLE AND QUENDLE_INSTALL_UPDATE_CACHES)
  set(quendle_datadir "${CMAKE_INSTALL_DATADIR}")
  string(CONFIGURE [[
    if("$ENV{DESTDIR}" STREQUAL "")
      set(data "@quendle_datadir@")
      if(NOT IS_ABSOLUTE "${data}")
        set(data "${CMAKE_INSTALL_PREFIX}/${data}")
      endif()
      find_program(quendle_update_mime update-mime-database)
      if(quendle_update_mime)
        message(STATUS "Updating MIME database: ${data}/mime")
        execute_process(COMMAND "${quendle_update_mime}" "${data}/mime")
      endif()
      find_program(quendle_update_desktop update-desktop-database)
      if(quendle_update_desktop)
        message(STATUS "Updating desktop entry cache: ${data}/applications")
        execute_process(COMMAND "${quendle_update_desktop}" -q "${data}/applications")
      endif()
      # An icon cache that exists hides icons it does not list: refresh it.
      find_program(quendle_update_icons gtk-update-icon-cache)
      if(quendle_update_icons AND EXISTS "${data}/icons/hicolor/icon-theme.cache")
        execute_process(COMMAND "${quendle_update_icons}" -q -t -f "${data}/icons/hicolor")
      endif()
    endif()
  ]] quendle_update_caches @ONLY)
  install(CODE "${quendle_update_caches}")
endif()
