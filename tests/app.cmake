quendle_add_test(tst_startup SOURCES tst_startup.cpp
  LIBS quendle_app quendle_commands quendle_window quendle_version)
