// The printout of a large report grid planned into pages, as Print and Preview plan it: every
// cell and heading placed and its text measured, so that a page whose texts would not fit
// its columns prints smaller.
//
// The floor: the same pages planned without measuring, plus one measure of each distinct text
// that is planned, on a font made once (the least a plan that measures every text it prints
// must do), run right after each plan (interleaved).
#include "bench/interleave.h"
#include "reportwindow/gridpages.h"
#include "reportwindow/printengine/forms/renderer.h"

#include <QtCore/QSet>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

// A register of `rows` rows in ten columns: dates, codes, names, figures and balances.
report::ReportTable registerGrid(int rows)
{
    using report::CellAlignment;
    report::ReportTable table;
    QList<report::ReportColumn> columns;
    const int widths[] = { 1100, 500, 900, 3000, 1300, 1500, 1000, 1200, 1400, 1600 };
    for (int col = 0; col < 10; ++col)
        columns.append({ widths[col], col >= 4 && col != 8 ? CellAlignment::RightCentre : CellAlignment::LeftCentre });
    table.setColumns(columns);
    table.setHeadings({ u"Date"_s, u"Source"_s, u"Bill No"_s, u"Particulars"_s, u"Quantity"_s, u"Amount"_s,
                        u"Discount"_s, u"VAT"_s, u"Area"_s, u"Balance"_s });
    for (int i = 0; i < rows; ++i) {
        const qsizetype row = table.appendRow();
        const QStringList texts { u"01/04/2081"_s, u"SB"_s, u"SB-%1"_s.arg(i), u"Shriram Stores Pvt Ltd %1"_s.arg(i),
                                  u"12,345.000"_s, u"1,234,567.00"_s, u"5,000.00"_s, u"160,493.71"_s,
                                  u"Kathmandu"_s, u"12,345,678.00 Dr"_s };
        for (int col = 0; col < 10; ++col)
            table.setText(row, col, texts.at(col));
    }
    return table;
}

void PlanPrintout(benchmark::State &state)
{
    const report::ReportTable table = registerGrid(int(state.range(0)));
    const print::GridTitles titles { u"Bench Traders"_s, u"New Road, Kathmandu"_s, u"Sales Register"_s,
                                     u"Date From 01/04/2081 To 31/03/2082"_s, {} };
    QFont font(u"Arial Narrow"_s);
    font.setPixelSize(1000);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    qsizetype pages = 0;
    bench::interleaved(
        state,
        [&] {
            const QList<report::GridPage> planned = report::planGridPages(table, titles, {}, print::printedTextWidth);
            pages = planned.size();
            benchmark::DoNotOptimize(planned);
        },
        [&] {
            const QList<report::GridPage> planned = report::planGridPages(table, titles);
            QSet<QString> texts;
            for (const report::GridPage &page : planned)
                for (const printing::PageItem &item : page.page.items)
                    if (const auto *text = std::get_if<printing::TextItem>(&item))
                        texts.insert(text->text);
            double widest = 0;
            for (const QString &text : std::as_const(texts))
                widest = std::max(widest, metrics.horizontalAdvance(text));
            benchmark::DoNotOptimize(widest);
        });
    state.counters["pages"] = double(pages);
}

BENCHMARK(PlanPrintout)->Arg(10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
