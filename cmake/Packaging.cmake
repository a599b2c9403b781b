# The Debian package, built by CPack from the install rules of cmake/Install.cmake:
#   cpack --config <build dir>/CPackConfig.cmake
# Its dependencies on shared libraries are found by dpkg-shlibdeps. No maintainer scripts:
# the triggers of shared-mime-info, desktop-file-utils and hicolor-icon-theme refresh the
# MIME database, the desktop entry cache and the icon cache when the files come and go.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quendle)
set(CPACK_PACKAGE_VENDOR "${QUENDLE_DEVELOPER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
"Quendle is a small desktop editor for trees of short text labels. Append,
insert, delete and move labels, add children, expand or collapse the whole
tree and choose its font. Trees are saved as plain text tree files (.nod)
that list every label by its full path, one line each.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUENDLE_DEVELOPER} <quendle@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so dpkg-shlibdeps cannot see them: Qt's SVG icon engine draws
# the toolbar pictures and the window icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Debian's copyright file, which names the licence in Debian's words.
if(QUENDLE_LICENSE STREQUAL "MIT")
  string(CONCAT quendle_debian_license "Expat\n"
    " Permission is hereby granted, free of charge, to any person obtaining a copy\n"
    " of this software and associated documentation files (the \"Software\"), to deal\n"
    " in the Software without restriction, including without limitation the rights\n"
    " to use, copy, modify, merge, publish, distribute, sublicense, and/or sell\n"
    " copies of the Software, and to permit persons to whom the Software is\n"
    " furnished to do so, subject to the following conditions:\n"
    " .\n"
    " The above copyright notice and this permission notice shall be included in\n"
    " all copies or substantial portions of the Software.\n"
    " .\n"
    " THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR\n"
    " IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,\n"
    " FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE\n"
    " AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER\n"
    " LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,\n"
    " OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN\n"
    " THE SOFTWARE.")
else()
  set(quendle_debian_license "${QUENDLE_LICENSE}")
endif()
set(quendle_copyright_file ${PROJECT_BINARY_DIR}/debian-copyright)
file(WRITE ${quendle_copyright_file}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: quendle
Source: ${PROJECT_HOMEPAGE_URL}

Files: *
Copyright: ${QUENDLE_COPYRIGHT}
License: ${quendle_debian_license}
")
if(UNIX AND NOT APPLE)
  install(FILES ${quendle_copyright_file}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}
    RENAME copyright)
endif()

include(CPack)
