// A printed sales invoice against its approved copy: the texts and boxes laid out on its page,
// exactly, and the page as drawn, within a tolerance. The party's name is written in
// Devanagari, so the page shows the design's fonts draw it.
#include "reportwindow/docprint/designjob.h"
#include "reportwindow/docprint/docprinting.h"
#include "reportwindow/docprint/forms/printdevices.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "tests/reportwindow/docprint/docprinttest.h"
#include "tests/support/approved.h"

#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>

namespace vantrel::test {
namespace {

using namespace vantrel::docprint;

const QString Approved = QStringLiteral(VANTREL_SOURCE_DIR "/tests/reportwindow/docprint/golden/");

QString mm(double value)
{
    return QString::number(value, 'f', 1);
}

// The page's items as lines of text: what each says and where it stands, in millimetres.
QString listing(const print::PrintEngine &engine, int page)
{
    const print::clsPrint &job = *engine.SharedPrintJob;
    QStringList lines;
    for (int i = 1; i <= job.Repeats.Count(); ++i) {
        std::visit(
            [&lines](const auto &item) {
                using Item = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<Item, print::clsLabelAttributes>)
                    lines << u"every page: text "_s + mm(item.Left) + u' ' + mm(item.top) + u' ' + mm(item.Right)
                            + u' ' + mm(item.Bottom) + u" | "_s + item.Caption;
                else if constexpr (std::is_same_v<Item, print::clsLineAttributes>)
                    lines << u"every page: line "_s + mm(item.X1) + u' ' + mm(item.Y1) + u' ' + mm(item.X2) + u' '
                            + mm(item.Y2);
                else if constexpr (std::is_same_v<Item, print::clsRectangleAttributes>)
                    lines << u"every page: box "_s + mm(item.Left) + u' ' + mm(item.top) + u' ' + mm(item.Right)
                            + u' ' + mm(item.Bottom);
            },
            job.Repeats.Item(i));
    }
    for (const print::PageItem &pageItem : engine.PageList.at(page - 1)) {
        std::visit(
            [&lines](const auto &item) {
                using Item = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<Item, print::clsLabelAttributes>) {
                    lines << u"text "_s + mm(item.Left) + u' ' + mm(item.top) + u' ' + mm(item.Right) + u' '
                            + mm(item.Bottom) + u" | "_s + item.Caption;
                } else if constexpr (std::is_same_v<Item, print::clsLineAttributes>) {
                    lines << u"line "_s + mm(item.X1) + u' ' + mm(item.Y1) + u' ' + mm(item.X2) + u' ' + mm(item.Y2);
                } else if constexpr (std::is_same_v<Item, print::clsTableAttributes>) {
                    lines << u"table "_s + mm(item.Left) + u' ' + mm(item.top);
                    for (const QStringList &row : item.TextArray)
                        lines << u"  "_s + row.mid(0, item.dataColumns()).join(u" | "_s);
                }
            },
            pageItem);
    }
    return lines.join(u'\n') + u'\n';
}

class RenderedInvoice : public DocPrintTest
{ };

TEST_P(RenderedInvoice, ATaxInvoiceToADevanagariNameMatchesItsApprovedCopy)
{
    // The fonts are pinned: the designs' Noto Sans draws Devanagari in Noto Sans Devanagari.
    QFont::insertSubstitution(u"Noto Sans"_s, u"Noto Sans Devanagari"_s);
    ASSERT_EQ(QFontInfo(QFont(u"Noto Sans"_s)).family(), u"Noto Sans"_s)
        << "the Noto fonts (fonts-noto-core) are needed to compare pages";
    ASSERT_TRUE(QFontDatabase::families().contains(u"Noto Sans Devanagari"_s))
        << "the Noto fonts (fonts-noto-core) are needed to compare pages";

    PrintContext context;
    context.designsFolder = QStringLiteral(VANTREL_SOURCE_DIR "/data/designs");
    context.values.user = u"Admin"_s;
    company->execute(u"UPDATE SalesInvoiceMaster SET Remarks = 'Delivered at the gate & signed', PrintCount = 1, "
                     "VatNo = '301234567'"_s);
    const PreparedPrint prepared = preparePrint(*company, { u"SB"_s, u"Tax Invoice A4 Full"_s, u"SB1"_s, u"SB1"_s, 1,
                                                           true },
                                                context);
    ASSERT_EQ(prepared.kind, PreparedPrint::Kind::Page) << prepared.message.toStdString();

    print::PrintEngine engine(std::make_unique<PaperPort>());
    const DesignJob made = buildDesignJob(engine, *prepared.bound, readPicture);
    constexpr int SheetDpi = 100;
    print::paginateFor(made.job, made.table, SheetDpi, SheetDpi);
    ASSERT_EQ(made.job->PageCount(), 1);
    EXPECT_TRUE(matchesApprovedText(listing(engine, 1), Approved + u"tax-invoice-page1.txt"_s));
    EXPECT_TRUE(matchesApprovedImage(print::renderSheet(engine, 1, SheetDpi), Approved + u"tax-invoice-page1.png"_s));
}

VANTREL_ON_BOTH_ENGINES(RenderedInvoice);

} // namespace
} // namespace vantrel::test
