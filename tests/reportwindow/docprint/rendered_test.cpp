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

// A tax invoice shows the amount VAT was charged on after the terms below VAT, every term's
// amount as it counts in the net amount (a rounding taken off with a minus, whatever its
// term's own sign) and no sign after a term's name, and a long description on as many rows
// as it needs, cut between words.
TEST_P(RenderedInvoice, ATaxInvoiceShowsItsTaxableAmountItsTermsAsTheyCountAndWrapsLongDescriptions)
{
    for (const auto &[code, desc] : { std::pair { 20, "VAT 13 %" }, std::pair { 30, "Rounding Off" } })
        company->execute(u"INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, UnitType, "
                         "Sign, STType, STRate, Formula, SupressZero, Profitablity) VALUES (?, ?, 'VAT', 'G', 'N', "
                         "'V', 'N', '+', 'B', 0, '', 'N', '0')"_s,
                         { code, QLatin1String(desc) });
    const QString description = u"Heavy Duty Stainless Steel Kitchen Sink With Double Bowl For Margin Testing"_s;
    company->execute(u"UPDATE Product SET PDesc = ? WHERE PCode = 'P3'"_s, { description });
    trading(u"SalesInvoice"_s, u"SB2"_s, 4, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"SB2"_s, 1, u"P3"_s, 1, 1000);
    const auto billTerm = [&](int code, const char *sign, double amount) {
        insert(u"SalesInvoiceTerm"_s,
               { u"VNo"_s, u"STCode"_s, u"SNo"_s, u"STSign"_s, u"CurrAmt"_s, u"LocalAmt"_s },
               { u"SB2"_s, code, 0, QLatin1String(sign), amount, amount });
    };
    billTerm(1, "-", 100);
    billTerm(20, "+", 117);
    billTerm(30, "-", 0.45);

    PrintContext context;
    context.designsFolder = QStringLiteral(VANTREL_SOURCE_DIR "/data/designs");
    const PreparedPrint prepared = preparePrint(*company, { u"SB"_s, u"Tax Invoice A4 Full"_s, u"SB2"_s, u"SB2"_s, 1,
                                                           true },
                                                context);
    ASSERT_EQ(prepared.kind, PreparedPrint::Kind::Page) << prepared.message.toStdString();
    print::PrintEngine engine(std::make_unique<PaperPort>());
    const DesignJob made = buildDesignJob(engine, *prepared.bound, readPicture, printedTextWidth);
    print::paginateFor(made.job, made.table, 100, 100);
    ASSERT_EQ(made.job->PageCount(), 1);

    // The texts after the lines, in the order they stand.
    QStringList below;
    QStringList descriptionRows;
    for (const QString &line : listing(engine, 1).split(u'\n')) {
        if (line.startsWith(u"text "_s) && !line.startsWith(u"every page"_s))
            below << line.section(u" | "_s, 1);
        if (line.startsWith(u"  "_s))
            descriptionRows << line.section(u" | "_s, 1, 1);
    }
    const qsizetype subTotal = below.indexOf(u"Sub Total"_s);
    ASSERT_GE(subTotal, 0);
    EXPECT_EQ(below.mid(subTotal, 12),
              (QStringList { u"Sub Total"_s, u"1000.00"_s, u"Discount"_s, u"-100.00"_s, u"Taxable Amount"_s,
                             u"900.00"_s, u"VAT 13 %"_s, u"117.00"_s, u"Rounding Off"_s, u"-0.45"_s, u"Net Amount"_s,
                             u"1016.55"_s }));

    // The title row, then the description over rows of its own, whole words on each.
    descriptionRows.removeFirst();
    ASSERT_GE(descriptionRows.size(), 2);
    EXPECT_EQ(descriptionRows.join(u' '), description);
    for (const QString &piece : std::as_const(descriptionRows))
        EXPECT_TRUE(description.split(u' ').contains(piece.section(u' ', -1))) << piece.toStdString();
}

VANTREL_ON_BOTH_ENGINES(RenderedInvoice);

} // namespace
} // namespace vantrel::test
