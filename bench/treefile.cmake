quendle_add_bench(bench_treefile SOURCES bench_treefile.cpp LIBS quendle_tree)
target_include_directories(bench_treefile PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
