// SPDX-License-Identifier: MIT
// How the node collection's operations grow with the size of the tree.
#include "largetree.h"
#include "support/treebuilder.h"
#include "tree/nodes.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <malloc.h>

using namespace quendle;

namespace {

const QString Text = QStringLiteral("New Node");

// Node i hangs under node i / 2: node 2 holds about half the tree, node 3 the other half.
void buildHeap(Nodes& nodes, int count)
{
    test::buildTree(nodes, test::TreeShape::BalancedBinary, count);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(4096)->Arg(bench::TreeSize)->Unit(benchmark::kMicrosecond);
}

// Building a whole tree of `count` nodes by one Add form at a time.
void addRoots(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        Nodes nodes;
        for (int i = 0; i < count; ++i)
            nodes.add(Text);
        benchmark::DoNotOptimize(nodes.count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(addRoots)->Apply(sizes);

void addChildren(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        Nodes nodes;
        buildHeap(nodes, count);
        benchmark::DoNotOptimize(nodes.count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(addChildren)->Apply(sizes);

// Each new node goes before a node picked at random, in a tree whose nodes have about
// eight children each.
void addBeforeRandomNodes(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        QRandomGenerator rng(1);
        Nodes nodes;
        nodes.add(Text);
        for (int i = 2; i <= count; ++i) {
            if (i % 8 == 0)
                nodes.add(int(rng.bounded(1, i)), Relationship::Child, Text);
            else
                nodes.add(int(rng.bounded(1, i)), Relationship::Previous, Text);
        }
        benchmark::DoNotOptimize(nodes.count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(addBeforeRandomNodes)->Apply(sizes);

// Every node goes before the first of a growing list of roots.
void addBeforeFirstRoot(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        Nodes nodes;
        nodes.add(Text);
        for (int i = 2; i <= count; ++i)
            nodes.add(i - 1, Relationship::Previous, Text);  // node i - 1 leads the roots
        benchmark::DoNotOptimize(nodes.count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(addBeforeFirstRoot)->Apply(sizes);

// One Add into a tree that already holds `count` - 1 nodes, the new node taken out again
// untimed, in a flat tree and in one of many levels.
void addOne(benchmark::State& state, Relationship relationship, bool flat)
{
    const int count = int(state.range(0));
    Nodes nodes;
    if (flat) {
        for (int i = 1; i < count; ++i)
            nodes.add(Text);
    } else {
        buildHeap(nodes, count - 1);
    }
    for (auto _ : state) {
        const int added = nodes.add(1, relationship, Text);
        state.PauseTiming();
        nodes.remove(added);
        state.ResumeTiming();
    }
}
void addOneLastRoot(benchmark::State& state)
{
    const int count = int(state.range(0));
    Nodes nodes;
    for (int i = 1; i < count; ++i)
        nodes.add(Text);
    for (auto _ : state) {
        const int added = nodes.add(Text);
        state.PauseTiming();
        nodes.remove(added);
        state.ResumeTiming();
    }
}
BENCHMARK(addOneLastRoot)->Apply(sizes);
BENCHMARK_CAPTURE(addOne, beforeFirstOfFlatRoots, Relationship::Previous, true)->Apply(sizes);
BENCHMARK_CAPTURE(addOne, lastChildOfRoot, Relationship::Child, false)->Apply(sizes);

void removeHalfTheTree(benchmark::State& state)
{
    const int count = int(state.range(0));
    Nodes nodes;
    for (auto _ : state) {
        state.PauseTiming();
        nodes.clear();
        buildHeap(nodes, count);
        state.ResumeTiming();
        nodes.remove(2);
        benchmark::DoNotOptimize(nodes.count());
    }
}
BENCHMARK(removeHalfTheTree)->Apply(sizes);

// Node 2 carries half the tree from one parent to another and back.
void moveHalfTheTree(benchmark::State& state)
{
    const int count = int(state.range(0));
    Nodes nodes;
    buildHeap(nodes, count);
    int deep = 3;  // the deepest of node 3's first descendants: 3, 6, 12, ...
    while (deep * 2 <= count)
        deep *= 2;
    for (auto _ : state) {
        nodes.moveUnder(2, deep);
        nodes.moveUnder(2, 1);
    }
}
BENCHMARK(moveHalfTheTree)->Apply(sizes);

void fullPathOfEveryNode(benchmark::State& state)
{
    const int count = int(state.range(0));
    Nodes nodes;
    buildHeap(nodes, count);
    for (auto _ : state) {
        for (int i = 1; i <= count; ++i)
            benchmark::DoNotOptimize(nodes.fullPath(i));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(fullPathOfEveryNode)->Apply(sizes);

}  // namespace

int main(int argc, char** argv)
{
    // Freed memory stays with the process, as it would in a running editor, so that each
    // iteration measures the work and not the kernel handing the same pages back again.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
