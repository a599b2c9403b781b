quendle_add_test(tst_nodes SOURCES tst_nodes.cpp LIBS quendle_tree)
