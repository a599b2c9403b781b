quendle_add_test(tst_settings SOURCES tst_settings.cpp
  LIBS quendle_settings quendle_settingstext quendle_window)
