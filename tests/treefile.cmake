quendle_add_test(tst_treefile SOURCES tst_treefile.cpp support/referencescan.h LIBS quendle_tree)
