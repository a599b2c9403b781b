quendle_add_bench(bench_nodes SOURCES bench_nodes.cpp LIBS quendle_tree)
