# SPDX-License-Identifier: MIT
# The Debian package, built by CPack from the install rules of cmake/Install.cmake:
#   cpack --config <build dir>/CPackConfig.cmake
# Its dependencies on shared libraries are found by dpkg-shlibdeps. No maintainer scripts:
# the triggers of shared-mime-info, desktop-file-utils and hicolor-icon-theme refresh the
# MIME database, the desktop entry cache and the icon cache when the files come and go.
# Beside the copyright file, the documentation folder holds the release notes (changelog.gz)
# and the package's own history (changelog.Debian.gz), which Debian wants of a package whose
# version carries a Debian revision.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quendle)
set(CPACK_PACKAGE_VENDOR "${QUENDLE_DEVELOPER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
"Quendle is a small desktop editor for trees of short text labels. Append,
insert, delete and move labels, add children, expand or collapse the whole
tree and choose its font. Trees are saved as plain text tree files (.nod)
that list every label by its full path, one line each.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The first line of data/changelog.Debian names this version and this revision.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The project has no mail address of its own, and Debian wants one here. By default the
# field names the developers at an address under .invalid, the top-level domain reserved for
# names that never resolve, so no mail reaches a stranger. Whoever hands the package out
# gives their own: -DQUENDLE_DEBIAN_MAINTAINER="Name <address>".
set(QUENDLE_DEBIAN_MAINTAINER "${QUENDLE_DEVELOPER} <nobody@quendle.invalid>" CACHE STRING
  "The Maintainer field of the Debian package: a name and a mail address in <>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUENDLE_DEBIAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the shared libraries the program links: Qt's, the C++ runtime's and
# libgumbo1, the HTML parser's.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so dpkg-shlibdeps cannot see them: Qt's SVG icon engine draws
# the toolbar pictures and the window icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Debian's copyright file, which names the licence in Debian's words. Its copyright line and
# the text of the licence are those of LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE quendle_license_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(FIND "${quendle_license_text}" "\n${QUENDLE_COPYRIGHT}\n" quendle_at)
if(quendle_at LESS 0)
  message(FATAL_ERROR "LICENSE lacks the line \"${QUENDLE_COPYRIGHT}\"")
endif()
if(QUENDLE_LICENSE STREQUAL "MIT")
  string(FIND "${quendle_license_text}" "Permission is hereby granted" quendle_at)
  if(quendle_at LESS 0)
    message(FATAL_ERROR "LICENSE does not hold the MIT licence")
  endif()
  string(SUBSTRING "${quendle_license_text}" ${quendle_at} -1 quendle_license_text)
  string(STRIP "${quendle_license_text}" quendle_license_text)
  # Continuation lines begin with a blank; an empty line is a lone full stop.
  string(REPLACE "\n\n" "\n.\n" quendle_license_text "${quendle_license_text}")
  string(REPLACE "\n" "\n " quendle_license_text "${quendle_license_text}")
  set(quendle_debian_license "Expat\n ${quendle_license_text}")
else()
  set(quendle_debian_license "${QUENDLE_LICENSE}")
endif()
set(quendle_copyright_file ${PROJECT_BINARY_DIR}/debian-copyright)
file(WRITE ${quendle_copyright_file}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: quendle

Files: *
Copyright: ${QUENDLE_COPYRIGHT}
License: ${quendle_debian_license}
")
if(UNIX AND NOT APPLE)
  install(FILES ${quendle_copyright_file}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}
    RENAME copyright)
  install(FILES ${QUENDLE_CHANGELOG} ${QUENDLE_DEBIAN_CHANGELOG}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
  # What lintian is told not to report, each tag with the reason.
  install(FILES ${PROJECT_SOURCE_DIR}/data/quendle.lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME ${CPACK_PACKAGE_NAME})
endif()

include(CPack)
