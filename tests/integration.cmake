# SPDX-License-Identifier: MIT
# Installs the built project into a scratch prefix and checks what a desktop sees there:
# the desktop entry, the AppStream metadata, the tree-file type in a real MIME database,
# and the Debian package built from the same install rules. The install test is a fixture
# that the checks share; it runs once the program is built.
if(UNIX AND NOT APPLE AND TARGET quendle)
  set(quendle_integration_dir ${CMAKE_CURRENT_SOURCE_DIR}/integration)
  set(quendle_prefix ${CMAKE_BINARY_DIR}/integration/prefix)

  add_test(NAME integration_install
    COMMAND bash ${quendle_integration_dir}/install.sh
      ${CMAKE_BINARY_DIR} $<CONFIG> ${quendle_prefix} ${QUENDLE_APP_ID} ${PROJECT_SOURCE_DIR}/data/icons/quendle.svg)
  set_tests_properties(integration_install PROPERTIES FIXTURES_SETUP quendle_installed)

  add_test(NAME integration_desktop_entry
    COMMAND bash ${quendle_integration_dir}/desktop_entry.sh ${quendle_prefix} ${QUENDLE_APP_ID})
  add_test(NAME integration_metainfo
    COMMAND bash ${quendle_integration_dir}/metainfo.sh ${quendle_prefix} ${QUENDLE_APP_ID} ${PROJECT_VERSION})
  add_test(NAME integration_mime_type
    COMMAND bash ${quendle_integration_dir}/mime_type.sh ${quendle_prefix} ${QUENDLE_APP_ID})
  set_tests_properties(integration_desktop_entry integration_metainfo integration_mime_type
    PROPERTIES FIXTURES_REQUIRED quendle_installed TIMEOUT 120)

  add_test(NAME integration_startup_path
    COMMAND bash ${quendle_integration_dir}/startup_path.sh ${quendle_prefix} ${QUENDLE_APP_ID})
  set_tests_properties(integration_startup_path
    PROPERTIES FIXTURES_REQUIRED quendle_installed TIMEOUT 120)

  add_test(NAME integration_debian_package
    COMMAND bash ${quendle_integration_dir}/debian_package.sh
      ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/integration/package ${QUENDLE_APP_ID})
  set_tests_properties(integration_debian_package PROPERTIES TIMEOUT 300)
  set_tests_properties(integration_install integration_desktop_entry integration_metainfo
    integration_mime_type integration_startup_path integration_debian_package
    PROPERTIES LABELS install)
endif()
