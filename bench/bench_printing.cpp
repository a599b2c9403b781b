// SPDX-License-Identifier: MIT
// A tree set on pages and written as a PDF, as Print and Export to PDF do: a 32767-node
// tree, every node shown, in the tree font on A4. Reports the pages made and the resident
// memory at the end of the print (the most the print holds is its pages' lines and the
// PDF written so far).
#include "largetree.h"
#include "printing/treepages.h"
#include "residentmemory.h"
#include "support/treebuilder.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPdfWriter>

#include <algorithm>

using namespace quendle;

namespace {

Outline wholeTree(test::TreeShape shape)
{
    Nodes nodes;
    test::buildTree(nodes, shape, bench::TreeSize);
    return nodes.outlineOf(0);
}

void BM_PrintToPdf(benchmark::State& state, test::TreeShape shape)
{
    const Outline rows = wholeTree(shape);
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    qint64 bytes = 0;
    double peak = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setPageLayout(pageLayoutOf(PrintOptions{}));
            printTree(pdf, rows, font, {QStringLiteral("tree.nod")});
            peak = std::max(peak, bench::residentMiB());
        }
        bytes = buffer.size();
    }
    state.counters["pdf_MiB"] = double(bytes) / (1 << 20);
    state.counters["resident_MiB"] = peak;
}
BENCHMARK_CAPTURE(BM_PrintToPdf, depthFirst, test::TreeShape::DepthFirst)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPdf, longChains, test::TreeShape::LongChains)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The pages alone, without the painting.
void BM_SetOnPages(benchmark::State& state)
{
    const Outline rows = wholeTree(test::TreeShape::DepthFirst);
    QPdfWriter pdf(QStringLiteral("/dev/null"));
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    PageFrame frame;
    frame.width = pdf.width();
    frame.height = pdf.height();
    frame.lineHeight = QFontMetricsF(font, &pdf).lineSpacing();
    frame.indentStep = QFontMetricsF(font, &pdf).averageCharWidth() * 3;
    for (auto _ : state)
        benchmark::DoNotOptimize(setOnPages(rows, font, pdf, frame));
}
BENCHMARK(BM_SetOnPages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
