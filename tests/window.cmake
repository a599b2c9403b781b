quendle_add_test(tst_layout SOURCES tst_layout.cpp LIBS quendle_window)
quendle_add_test(tst_treeview SOURCES tst_treeview.cpp LIBS quendle_window)
quendle_add_test(tst_mainwindow SOURCES tst_mainwindow.cpp LIBS quendle_window)
