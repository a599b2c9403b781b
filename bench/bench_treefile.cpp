// SPDX-License-Identifier: MIT
// How reading and writing tree files grow with the tree, side by side with
//   readAndSplitOnly  reading the file and splitting it into items, nothing more;
//   readSplitAndAdd   the same, and adding each node where the reader puts it: the rebuild
//                     without the search for parents;
//   referenceScan     the rebuild by the plain scan of every node, newest first;
//   writeOnce         writing the same bytes to a plain file in one write;
//   writeOnceSaved    the same through QSaveFile, which syncs and renames as the writer does;
//   size              working out the file's size from the tree, as a write does before it
//                     starts, to weigh it against the folder's free space;
// for trees of 4096 and 32767 nodes in six shapes, for the million-node tree of largetree.h
// (the plain scan left out: it would take hours), and for 50 MB on a single line.
//
//   bench_treefile [benchmark options]
//   bench_treefile --file=tree.nod [benchmark options]    the given file instead
//   bench_treefile tree.nod [benchmark options]           the same
#include "largetree.h"
#include "support/referencescan.h"
#include "support/treebuilder.h"
#include "tree/failure.h"
#include "tree/nodes.h"
#include "tree/treefile.h"
#include "tree/treewriter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

using namespace quendle;
using quendle::test::TreeShape;

namespace {

// The file one benchmark works on, with the tree it holds and its bytes.
struct Sample {
    QString path;
    QString target;  // where the writing benchmarks write
    QByteArray bytes;
    Nodes nodes;
    QString failure;  // why the file did not read in full, if it did not
};

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

Sample& generated(TreeShape shape, int count)
{
    static std::map<std::pair<TreeShape, int>, std::unique_ptr<Sample>> samples;
    auto& sample = samples[{shape, count}];
    if (!sample) {
        sample = std::make_unique<Sample>();
        test::buildTree(sample->nodes, shape, count);
        sample->bytes = treeFileBytes(sample->nodes);
        const QString stem = scratch().filePath(QString::fromLatin1(test::shapeName(shape)) +
                                                QString::number(count));
        sample->path = stem + QStringLiteral(".nod");
        sample->target = stem + QStringLiteral("-written.nod");
        QFile file(sample->path);
        if (!file.open(QIODevice::WriteOnly) || file.write(sample->bytes) != sample->bytes.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(sample->path));
    }
    return *sample;
}

// The large tree of a million nodes, a few hundred roots, most nodes five to seven levels down.
Sample& largeTree()
{
    static std::unique_ptr<Sample> sample;
    if (!sample) {
        sample = std::make_unique<Sample>();
        bench::buildLargeTree(sample->nodes);
        sample->bytes = treeFileBytes(sample->nodes);
        sample->path = scratch().filePath(QStringLiteral("largeTree.nod"));
        sample->target = scratch().filePath(QStringLiteral("largeTree-written.nod"));
        QFile file(sample->path);
        if (!file.open(QIODevice::WriteOnly) || file.write(sample->bytes) != sample->bytes.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(sample->path));
    }
    return *sample;
}

// 50 MB on a single line: one item full of separators, one quoted item full of doubled
// quotes, or more comma-separated items than a tree holds.
Sample& longLine(const std::string& kind)
{
    static std::map<std::string, std::unique_ptr<Sample>> samples;
    auto& sample = samples[kind];
    if (!sample) {
        sample = std::make_unique<Sample>();
        constexpr qsizetype Size = qsizetype(50) << 20;
        if (kind == "separators")
            sample->bytes = QByteArray("ab\\c\\").repeated(Size / 5);
        else if (kind == "doubledQuotes")
            sample->bytes = '"' + QByteArray("a\\\"\"b").repeated(Size / 5) + '"';
        else
            sample->bytes = QByteArray("ab\\c,").repeated(Size / 5);
        sample->path = scratch().filePath(QString::fromStdString("longLine-" + kind + ".nod"));
        QFile file(sample->path);
        if (!file.open(QIODevice::WriteOnly) || file.write(sample->bytes) != sample->bytes.size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(sample->path));
        file.close();
        try {
            readTreeFile(sample->path, sample->nodes);
        } catch (const Failure& failure) {
            sample->failure = failure.description();
        }
    }
    return *sample;
}

void finish(benchmark::State& state, const Sample& sample)
{
    state.SetBytesProcessed(state.iterations() * sample.bytes.size());
    state.counters["nodes"] = sample.nodes.count();
    if (!sample.failure.isEmpty())
        state.SetLabel(sample.failure.toStdString());
}

void read(benchmark::State& state, Sample& sample)
{
    Nodes nodes;
    for (auto _ : state) {
        state.PauseTiming();
        nodes.clear();
        state.ResumeTiming();
        try {
            readTreeFile(sample.path, nodes);
        } catch (const Failure&) {
            // a file that holds more than a tree can: the nodes read so far count
        }
        benchmark::DoNotOptimize(nodes.count());
    }
    finish(state, sample);
}

QStringList readAndSplit(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return test::treeItems(file.readAll());
}

void readAndSplitOnly(benchmark::State& state, Sample& sample)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndSplit(sample.path).size());
    finish(state, sample);
}

// Reads and splits the file and adds every item's node under the parent that the reader
// gives it, known beforehand: the rebuild without the search for parents.
void readSplitAndAdd(benchmark::State& state, Sample& sample)
{
    std::vector<std::pair<int, qsizetype>> placed;  // parent, length of the text
    {
        Nodes read;
        try {
            readTreeFile(sample.path, read);
        } catch (const Failure&) {
        }
        for (const auto& node : read)
            placed.emplace_back(node->parent == &read.root() ? 0 : node->parent->index(),
                                node->text.size());
    }
    Nodes nodes;
    for (auto _ : state) {
        state.PauseTiming();
        nodes.clear();
        state.ResumeTiming();
        const QStringList items = readAndSplit(sample.path);
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const auto [parent, size] = placed[i];
            if (parent)
                nodes.add(parent, Relationship::Child, items[qsizetype(i)].last(size));
            else
                nodes.add(items[qsizetype(i)]);
        }
        benchmark::DoNotOptimize(nodes.count());
    }
    finish(state, sample);
}

void referenceScan(benchmark::State& state, Sample& sample)
{
    Nodes nodes;
    for (auto _ : state) {
        state.PauseTiming();
        nodes.clear();
        state.ResumeTiming();
        QStringList items = readAndSplit(sample.path);
        if (items.size() > MaxNodes)
            items.resize(MaxNodes);
        test::referenceScan(items, nodes);
        benchmark::DoNotOptimize(nodes.count());
    }
    finish(state, sample);
}

void write(benchmark::State& state, Sample& sample)
{
    for (auto _ : state)
        writeTreeFile(sample.target, sample.nodes);
    finish(state, sample);
}

// The same bytes, already made, in one write to a plain file.
void writeOnce(benchmark::State& state, Sample& sample)
{
    for (auto _ : state) {
        QFile file(sample.target);
        if (!file.open(QIODevice::WriteOnly) || file.write(sample.bytes) != sample.bytes.size())
            state.SkipWithError("cannot write");
    }
    finish(state, sample);
}

// The same bytes in one write through QSaveFile, which also syncs and renames, as
// writeTreeFile does.
void writeOnceSaved(benchmark::State& state, Sample& sample)
{
    for (auto _ : state) {
        QSaveFile file(sample.target);
        if (!file.open(QIODevice::WriteOnly) || file.write(sample.bytes) != sample.bytes.size() ||
            !file.commit())
            state.SkipWithError("cannot write");
    }
    finish(state, sample);
}

void size(benchmark::State& state, Sample& sample)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(treeFileSize(sample.nodes));
    if (treeFileSize(sample.nodes) != sample.bytes.size())
        state.SkipWithError("the size worked out is not the file's");
    finish(state, sample);
}

using Measure = void (*)(benchmark::State&, Sample&);
const std::vector<std::pair<const char*, Measure>> Measures = {
    {"read", read},
    {"readAndSplitOnly", readAndSplitOnly},
    {"readSplitAndAdd", readSplitAndAdd},
    {"referenceScan", referenceScan},
    {"write", write},
    {"writeOnce", writeOnce},
    {"writeOnceSaved", writeOnceSaved},
    {"size", size},
};

void registerGenerated()
{
    for (const TreeShape shape :
         {TreeShape::FlatRoots, TreeShape::BreadthFirst, TreeShape::RandomParents,
          TreeShape::DepthFirst, TreeShape::LongChains, TreeShape::Rearranged}) {
        for (const int count : {4096, bench::TreeSize}) {
            for (const auto& [what, measure] : Measures) {
                const std::string title =
                    std::string(what) + '/' + test::shapeName(shape) + '/' + std::to_string(count);
                benchmark::RegisterBenchmark(title.c_str(), [shape, count,
                                                             measure](benchmark::State& state) {
                    measure(state, generated(shape, count));
                })->Unit(benchmark::kMillisecond);
            }
        }
    }
    for (const auto& [what, measure] : Measures) {
        if (measure == referenceScan)
            continue;
        benchmark::RegisterBenchmark(
            (std::string(what) + "/largeTree/" + std::to_string(bench::MillionNodes)).c_str(),
            [measure = measure](benchmark::State& state) { measure(state, largeTree()); })
            ->Unit(benchmark::kMillisecond);
    }
    for (const std::string kind : {"separators", "doubledQuotes", "commas"}) {
        for (const auto& [what, measure] : {std::pair<const char*, Measure>{"read", read},
                                            {"readAndSplitOnly", readAndSplitOnly}}) {
            benchmark::RegisterBenchmark((std::string(what) + "/longLine/" + kind).c_str(),
                                         [kind, measure = measure](benchmark::State& state) {
                                             measure(state, longLine(kind));
                                         })
                ->Unit(benchmark::kMillisecond);
        }
    }
}

bool registerFile(const QString& path)
{
    static Sample sample;
    sample.path = path;
    sample.target = scratch().filePath(QStringLiteral("written.nod"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return false;
    }
    sample.bytes = file.readAll();
    try {
        readTreeFile(path, sample.nodes);
    } catch (const Failure& failure) {
        sample.failure = failure.description();
    }
    for (const auto& [what, measure] : Measures) {
        benchmark::RegisterBenchmark((std::string(what) + "/file").c_str(),
                                     [measure](benchmark::State& state) { measure(state, sample); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Freed memory stays with the process, as it would in a running editor, so that each
    // iteration measures the work and not the kernel handing the same pages back again.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);

    // A tree file named by --file=PATH, or by a first argument that is no option.
    QString file;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--file=", 7) == 0)
            file = QString::fromLocal8Bit(argv[i] + 7);
        else if (i == 1 && argv[i][0] != '-')
            file = QString::fromLocal8Bit(argv[i]);
        else
            rest.push_back(argv[i]);
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 1;
    if (file.isEmpty())
        registerGenerated();
    else if (!registerFile(file))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
