// SPDX-License-Identifier: MIT
// How long writing and reading a whole tree takes in each interchange form: OPML, Markdown,
// indented text, the clipboard form, the clipboard's HTML list and the exported web page, for
// 32767 nodes in three shapes (flat roots, a balanced tree of eight children a node, random
// parents) and, for the forms whose size grows only with the nodes, a single chain. Copy,
// paste, export and import of a full tree each do one of these.
//
//   bench_interchange [benchmark options]
#include <interchange/clipboardtree.h>
#include <interchange/html.h>
#include <interchange/indentedtext.h>
#include <interchange/opml.h>

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <functional>
#include <string>
#include <vector>

using namespace quendle;

namespace {

constexpr int Count = 32767;

enum class Shape { Flat, Balanced, RandomParents, Chain };

const char* name(Shape shape)
{
    switch (shape) {
        case Shape::Flat:
            return "flat";
        case Shape::Balanced:
            return "balanced";
        case Shape::RandomParents:
            return "randomParents";
        case Shape::Chain:
            return "chain";
    }
    return "";
}

// `Count` nodes with labels of 3 to 10 letters, each hung under a parent the shape picks
// (0 for the top), then written out in reading order.
Outline build(Shape shape)
{
    QRandomGenerator rng(quint32(shape) + 1);
    std::vector<std::vector<int>> children(Count + 1);
    for (int i = 1; i <= Count; ++i) {
        int parent = 0;
        switch (shape) {
            case Shape::Flat:
                break;
            case Shape::Balanced:
                parent = i == 1 ? 0 : (i - 2) / 8 + 1;
                break;
            case Shape::RandomParents:
                parent = int(rng.bounded(i));
                break;
            case Shape::Chain:
                parent = i - 1;
                break;
        }
        children[parent].push_back(i);
    }
    Outline outline;
    outline.reserve(Count);
    // Depth first without recursion: each frame is a node's children and the next to visit.
    std::vector<std::pair<int, std::size_t>> path{{0, 0}};
    while (!path.empty()) {
        auto& [node, next] = path.back();
        if (next == children[node].size()) {
            path.pop_back();
            continue;
        }
        const int child = children[node][next++];
        QString label(int(rng.bounded(3, 11)), Qt::Uninitialized);
        for (QChar& c : label)
            c = QChar(char16_t(u'a' + rng.bounded(26)));
        outline.push_back({int(path.size()) - 1, label});
        path.push_back({child, 0});
    }
    return outline;
}

const Outline& outlineOf(Shape shape)
{
    static std::vector<Outline> outlines;
    if (outlines.empty()) {
        for (Shape s : {Shape::Flat, Shape::Balanced, Shape::RandomParents, Shape::Chain})
            outlines.push_back(build(s));
    }
    return outlines[std::size_t(shape)];
}

struct Form {
    const char* name;
    bool deepChains;  // whether a chain's text stays in proportion to its nodes
    std::function<QByteArray(const Outline&)> write;
    std::function<ReadOutcome(const QByteArray&)> read;
};

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<Form> forms{
        {"opml", true, [](const Outline& o) { return writeOpml(o, QStringLiteral("Tree")); },
         [](const QByteArray& b) { return readOpml(b, Count); }},
        {"markdown", false, [](const Outline& o) { return writeMarkdown(o).toUtf8(); },
         [](const QByteArray& b) { return readIndentedText(QString::fromUtf8(b), Count); }},
        {"indentedText", false, [](const Outline& o) { return writeIndentedText(o).toUtf8(); },
         [](const QByteArray& b) { return readIndentedText(QString::fromUtf8(b), Count); }},
        {"clipboard", true, [](const Outline& o) { return writeClipboardTree(o); },
         [](const QByteArray& b) { return readClipboardTree(b, Count); }},
        {"clipboardHtml", true, [](const Outline& o) { return writeHtmlList(o).toUtf8(); },
         [](const QByteArray& b) { return readHtmlOutline(QString::fromUtf8(b), Count); }},
        // Every node open. Without a title the page's heading is empty, so reading the page
        // back (a page dragged from a browser) gives the tree's nodes and no more.
        {"pageHtml", true,
         [](const Outline& o) {
             return writeHtmlPage(o, std::vector<bool>(o.size(), true), {}).toUtf8();
         },
         [](const QByteArray& b) { return readHtmlOutline(QString::fromUtf8(b), Count); }},
    };
    for (const Form& form : forms) {
        for (Shape shape : {Shape::Flat, Shape::Balanced, Shape::RandomParents, Shape::Chain}) {
            if (shape == Shape::Chain && !form.deepChains)
                continue;
            const std::string suffix = std::string(form.name) + '/' + name(shape);
            benchmark::RegisterBenchmark(("write/" + suffix).c_str(), [&form, shape](
                                                                          benchmark::State& state) {
                const Outline& outline = outlineOf(shape);
                for (auto _ : state)
                    benchmark::DoNotOptimize(form.write(outline));
            })->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("read/" + suffix).c_str(), [&form, shape](
                                                                         benchmark::State& state) {
                const QByteArray bytes = form.write(outlineOf(shape));
                // Text forms are read from the bytes a file or the clipboard gives, so
                // their decoding counts too.
                for (auto _ : state) {
                    const ReadOutcome outcome = form.read(bytes);
                    if (!outcome.ok() || outcome.outline.size() != Count) {
                        state.SkipWithError("the written form did not read back");
                        break;
                    }
                }
                state.counters["bytes"] = double(bytes.size());
            })->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
