// Printed documents read back from the PDF files the test printers write: what each page says
// and where its words stand on the sheet, on a printer that prints to the sheet's edges and
// on one whose driver keeps margins.
#include "tests/reportwindow/docprint/docprintdialog.h"
#include "tests/reportwindow/pdfwords.h"

#include <QtWidgets/QComboBox>

namespace vantrel::test {
namespace {

// A driver's margins as the print server's third queue has them, for the upright sheet: 18 pt
// left and right, 36 pt top and bottom; a landscape page turned on the sheet has them turned.
const QMarginsF DriverMargins(18 / PointsPerMm, 36 / PointsPerMm, 18 / PointsPerMm, 36 / PointsPerMm);
const QString EdgePrinter = u"Office Laser"_s;
const QString MarginPrinter = u"Counter Dot"_s;

class PrintedPages : public DocPrintDialog
{
protected:
    void SetUp() override
    {
        DocPrintDialog::SetUp();
        devices.margins.insert(EdgePrinter, QMarginsF());
        devices.margins.insert(MarginPrinter, DriverMargins);
    }

    // Prints `number` with `design` on `printer` through the dialog; gives the file written.
    QString printed(const QString &openFor, const QString &number, const QString &design, const QString &printer)
    {
        const QStringList before = pdfFilesIn(folder.path());
        open(openFor, number);
        choose("CboDesign", design);
        choose("cmbPrinterName", printer);
        ok();
        const QStringList made = pdfFilesSince(before);
        EXPECT_EQ(made.size(), 1) << design.toStdString();
        return made.value(0);
    }

    // The words that stand outside `margins` (mm) of their page; a printer's margins, those of
    // the upright sheet, are turned with a landscape page.
    static QStringList outside(const PdfPages &pages, const QMarginsF &margins, bool printers = false)
    {
        QStringList words;
        for (const PdfWord &word : pages.words) {
            const QSizeF sheet = pages.sheets.value(word.page - 1);
            const bool landscape = printers && sheet.width() > sheet.height();
            const QMarginsF turned
                = print::pageMargins(margins, landscape ? print::Landscape : print::Portrait);
            const QRectF area = QRectF(QPointF(), sheet)
                                    .marginsRemoved(turned * PointsPerMm)
                                    .adjusted(-0.5, -0.5, 0.5, 0.5);
            if (!area.contains(word.box))
                words << u"%1 (page %2 at %3, %4)"_s.arg(word.text).arg(word.page).arg(word.box.left()).arg(word.box.top());
        }
        return words;
    }
};

// Previewed on a printer that prints to the edges, then printed from the preview on one with
// margins: the design is laid out again for that printer's sheet, as a print straight from
// the dialog is, so every figure and every page's foot stays on the paper.
TEST_P(PrintedPages, APreviewPrintedOnAPrinterWithMarginsFitsItsSheet)
{
    trading(u"SalesInvoice"_s, u"SB40"_s, 4, u"PARTY"_s);
    for (int n = 1; n <= 40; ++n)
        tradingLine(u"SalesInvoice"_s, u"SB40"_s, n, u"P1"_s, 1, 3959.99 + n);
    enable(u"Sales Invoice"_s, u"Tax Invoice A4 Full"_s);

    const QString straight = printed(u"SB"_s, u"SB40"_s, u"Tax Invoice A4 Full"_s, MarginPrinter);

    open(u"SB"_s, u"SB40"_s);
    choose("CboDesign", u"Tax Invoice A4 Full"_s);
    choose("cmbPrinterName", EdgePrinter);
    choose("CmbPrintPreview", u"Preview"_s);
    ok();
    print::frmPreview *preview = lastDocumentPreview();
    ASSERT_NE(preview, nullptr);
    const int pages = preview->pageCount();
    ASSERT_GE(pages, 2);
    const QStringList made = printFromPreview(*preview, [](QDialog &printDialog) {
        control<QComboBox>(printDialog, "cboPrinters")->setCurrentText(MarginPrinter);
    });
    ASSERT_EQ(made.size(), 1);

    for (const QString &file : { straight, made.first() }) {
        SCOPED_TRACE(file == straight ? "printed straight" : "printed from the preview");
        const PdfPages read = pdfPages(file);
        ASSERT_EQ(read.sheets.size(), pages);
        EXPECT_EQ(outside(read, DriverMargins, true), QStringList {});
        const QString text = pdfText(file);
        for (int n = 1; n <= 40; ++n)
            EXPECT_EQ(text.count(QString::number(3959.99 + n, 'f', 2)), 2) << "line " << n;
        for (int page = 1; page <= pages; ++page)
            EXPECT_TRUE(read.textOf(page).contains(u"Page "_s + QString::number(page))) << "page " << page;
        EXPECT_TRUE(text.contains(u"Net Amount"_s));
    }
}

// A long remark wraps within its box under the lines, on the whole sheet and on the half
// sheet, every word of it on the paper.
TEST_P(PrintedPages, LongRemarksWrapWithinTheirBox)
{
    const QString remarks = u"Being the amount received from Ram Bahadur Shrestha against invoices SB101 to SB120 "
                            "of Shrawan month, by cheque 71 of Nabil Bank for deposit in the current account of the company"_s;
    ASSERT_EQ(remarks.size(), 178);
    company->execute(u"UPDATE CashBankMaster SET Remarks = ? WHERE VNo = 'CB1'"_s, { remarks });
    for (const QString &design : { u"Rec/Pay Voucher A4 Full"_s, u"Rec/Pay Voucher A4 Half"_s }) {
        SCOPED_TRACE(design.toStdString());
        enable(u"Cash/Bank Book"_s, design);
        const PdfPages read = pdfPages(printed(u"CB"_s, u"CB1"_s, design, EdgePrinter));
        ASSERT_EQ(read.sheets.size(), 1);
        // The design's own margins of 10 mm left and right hold the box.
        EXPECT_EQ(outside(read, QMarginsF(9, 0, 9, 0)), QStringList {});
        const QString text = read.textOf(1);
        EXPECT_TRUE(text.contains(u"Remarks: "_s + remarks)) << text.toStdString();
        QSet<int> lines;
        for (const PdfWord &word : read.words)
            if (word.text == u"Being"_s || word.text == u"company"_s)
                lines.insert(int(word.box.top()));
        EXPECT_EQ(lines.size(), 2) << "the remark's first and last words on lines of their own";
    }
}

// A bill term whose master says "Supress if Zero Amount" is left out where it comes to
// nothing, on each kind that prints its terms; a zero term without the mark, and a marked
// term with an amount, still print. Bill terms all stand on line 0 of their document, so the
// marked and the unmarked zero terms share their line.
TEST_P(PrintedPages, ATermMarkedSuppressIfZeroIsLeftOutWhenZero)
{
    // Discount and Rebate are marked; Freight is not.
    for (const char *master : { "SalesBillingTerm SET SupressZero = '1' WHERE STCode", "PurchaseBillingTerm SET "
                                                                                       "SupressZero = '1' WHERE PTCode" })
        company->execute(u"UPDATE "_s + QLatin1String(master) + u" IN (1, 4)"_s);
    struct Case
    {
        QString openFor, kind, design, prefix, number;
        QString printedTerm; // a marked term with an amount
    };
    const QList<Case> cases {
        { u"SB"_s, u"Sales Invoice"_s, u"Tax Invoice A4 Full"_s, u"SalesInvoice"_s, u"SB1"_s, u"Discount"_s },
        { u"SC"_s, u"Sales Challan"_s, u"Sales Challan A4 Full"_s, u"SalesChallan"_s, u"SC1"_s, {} },
        { u"PB"_s, u"Purchase Invoice"_s, u"Purchase Invoice A4 Full"_s, u"PurchaseInvoice"_s, u"PB1"_s, {} },
        { u"SR"_s, u"Sales Return"_s, u"Tax Return A4 Full"_s, u"SalesReturn"_s, u"SR1"_s, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.design.toStdString());
        enable(c.kind, c.design);
        term(c.prefix, c.number, 0, 3, 0);
        term(c.prefix, c.number, 0, 4, 0);
        const QString text = pdfText(printed(c.openFor, c.number, c.design, EdgePrinter));
        EXPECT_FALSE(text.contains(u"Rebate"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Freight"_s)) << text.toStdString();
        if (!c.printedTerm.isEmpty()) {
            EXPECT_TRUE(text.contains(c.printedTerm)) << text.toStdString();
        }
    }
}

// Four lines on the half sheet (A5 landscape), one of them wrapping onto a second row, with a
// discount and VAT: the totals go with the lines. The printer that prints to the edges takes it
// all on one sheet, and so does the one with margins, whose margins turn with the page: the
// design, wider than what that printer reaches, prints a little smaller, every word inside the
// printable area.
TEST_P(PrintedPages, AHalfSheetInvoiceKeepsItsTotalsWithItsLinesWhileTheyFit)
{
    company->execute(u"UPDATE Product SET PDesc = ? WHERE PCode = 'P3'"_s,
                     { u"Himalayan Organic Arabica Coffee Beans Medium Roast Single Estate Gulmi District"_s });
    trading(u"SalesInvoice"_s, u"SB4"_s, 4, u"PARTY"_s);
    tradingLine(u"SalesInvoice"_s, u"SB4"_s, 1, u"P1"_s, 2, 50);
    tradingLine(u"SalesInvoice"_s, u"SB4"_s, 2, u"P3"_s, 1, 3999.99);
    tradingLine(u"SalesInvoice"_s, u"SB4"_s, 3, u"P2"_s, 1, 100);
    tradingLine(u"SalesInvoice"_s, u"SB4"_s, 4, u"P1"_s, 3, 50);
    term(u"SalesInvoice"_s, u"SB4"_s, 0, 1, 20);
    term(u"SalesInvoice"_s, u"SB4"_s, 1, 2, 550.85);
    const QStringList withTheLines { u"Gulmi District"_s, u"3999.99"_s, u"Sub Total"_s, u"Discount"_s,
                                     u"Taxable Amount"_s, u"VAT"_s };
    for (const auto &[printer, sheets] : { std::pair { EdgePrinter, 1 }, std::pair { MarginPrinter, 1 } }) {
        SCOPED_TRACE(printer.toStdString());
        const QString file = printed(u"SB"_s, u"SB4"_s, u"Tax Invoice A4 Half"_s, printer);
        const PdfPages read = pdfPages(file);
        ASSERT_EQ(read.sheets.size(), sheets) << pdfText(file).toStdString();
        EXPECT_EQ(outside(read, devices.margins.value(printer), true), QStringList {});
        for (const QString &shown : withTheLines)
            EXPECT_TRUE(read.textOf(1).contains(shown)) << shown.toStdString();
        EXPECT_TRUE(read.textOf(sheets).contains(u"Net Amount"_s));
        for (int page = 1; page <= sheets; ++page)
            EXPECT_TRUE(read.textOf(page).contains(u"Page "_s + QString::number(page)));
    }
}

// Whether `words` stand among the page's words in their order (others may come between them:
// the texts beside a wrapped one).
bool inOrder(const PdfPages &pages, int page, const QStringList &words)
{
    qsizetype next = 0;
    for (const PdfWord &word : pages.words)
        if (word.page == page && next < words.size() && word.text == words.at(next))
            ++next;
    return next == words.size();
}

// Every word a box is given prints whole and legible: a remark as long as the form takes (a
// cash or bank voucher's as long as its column), a party named in as many letters as a ledger's
// name holds, terms named in 50 letters. A text too long for its box is set smaller, down to
// 6 points, wraps, and its box grows: what stands below it moves down with it, so no word is
// drawn over another, nor over the signatures' rules.
TEST_P(PrintedPages, EveryWordOfALongRemarkOrNamePrintsWholeAndApart)
{
    const auto numbered = [](const QString &prefix, qsizetype size) {
        QStringList words;
        while ((words.size() + 1) * (prefix.size() + 4) <= size + 1)
            words.append(prefix + QString::number(words.size() + 1).rightJustified(3, u'0'));
        return words;
    };
    const QStringList remark = numbered(u"Lot-"_s, 496); // "Lot-001 Lot-002 ..."
    const QStringList voucherRemark = numbered(u"Chq-"_s, 1019);
    ASSERT_GE(remark.join(u' ').size(), 490);
    ASSERT_GE(voucherRemark.join(u' ').size(), 1010);
    const QString customer = u"Shree Himalayan Kathmandu Valley Trading and MEGA MARKETING PVT."_s;
    const QString vendor = u"Shree Annapurna Pokhara Valley Suppliers and MEGA MARKETING PVT."_s;
    const QString discount = u"Pokhara Lakeside Festival Season Discount Specials"_s;
    const QString vat = u"Value Added Tax Levied On Goods Sold At A Special."_s;
    ASSERT_EQ(customer.size(), 64);
    ASSERT_EQ(vendor.size(), 64);
    ASSERT_EQ(discount.size(), 50);
    ASSERT_EQ(vat.size(), 50);
    company->execute(u"UPDATE GeneralLedger SET GlDesc = ? WHERE GlCode = 'PARTY'"_s, { customer });
    company->execute(u"UPDATE GeneralLedger SET GlDesc = ? WHERE GlCode = 'VENDOR'"_s, { vendor });
    for (const char *master : { "SalesBillingTerm SET STDesc = ? WHERE STCode = ?",
                                "PurchaseBillingTerm SET PTDesc = ? WHERE PTCode = ?" }) {
        company->execute(u"UPDATE "_s + QLatin1String(master), { discount, 1 });
        company->execute(u"UPDATE "_s + QLatin1String(master), { vat, 2 });
    }
    for (const char *table : { "SalesInvoiceMaster", "SalesChallanMaster", "PurchaseInvoiceMaster" })
        company->execute(u"UPDATE "_s + QLatin1String(table) + u" SET PartyName = NULL, Remarks = ?"_s,
                         { remark.join(u' ') });
    company->execute(u"UPDATE CashBankMaster SET Remarks = ? WHERE VNo = 'CB1'"_s,
                     { voucherRemark.join(u' ') });

    struct Case
    {
        QString openFor, kind, design, number;
        QStringList remark;
        QString party, term;
    };
    const QList<Case> cases {
        { u"SB"_s, u"Sales Invoice"_s, u"Tax Invoice A4 Full"_s, u"SB1"_s, remark, customer, discount },
        { u"SB"_s, u"Sales Invoice"_s, u"Tax Invoice A4 Half"_s, u"SB1"_s, remark, customer, discount },
        { u"SB"_s, u"Sales Invoice"_s, u"Sales Invoice A4 Full"_s, u"SB1"_s, remark, customer, discount },
        { u"SB"_s, u"Sales Invoice"_s, u"Sales Invoice A4 Half"_s, u"SB1"_s, remark, customer, discount },
        { u"SC"_s, u"Sales Challan"_s, u"Sales Challan A4 Full"_s, u"SC1"_s, remark, customer, vat },
        { u"SC"_s, u"Sales Challan"_s, u"Sales Challan A4 Half"_s, u"SC1"_s, remark, customer, vat },
        { u"PB"_s, u"Purchase Invoice"_s, u"Purchase Invoice A4 Full"_s, u"PB1"_s, remark, vendor, vat },
        { u"PB"_s, u"Purchase Invoice"_s, u"Purchase Invoice A4 Half"_s, u"PB1"_s, remark, vendor, vat },
        // The voucher names the party in its lines.
        { u"CB"_s, u"Cash/Bank Book"_s, u"Rec/Pay Voucher A4 Full"_s, u"CB1"_s, voucherRemark, customer, {} },
        { u"CB"_s, u"Cash/Bank Book"_s, u"Rec/Pay Voucher A4 Half"_s, u"CB1"_s, voucherRemark, customer, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.design.toStdString());
        enable(c.kind, c.design);
        const PdfPages read = pdfPages(printed(c.openFor, c.number, c.design, EdgePrinter));
        ASSERT_EQ(read.sheets.size(), 1);
        EXPECT_EQ(outside(read, {}), QStringList {});

        // Every word of the remark, once each, none below 6 points (a word of Noto Sans stands in
        // a box of its ascent and descent, 1.362 times its size), and all above the signatures
        // and their rules.
        const PdfWord *signature = nullptr;
        for (const PdfWord &word : read.words)
            if (word.text == u"Received"_s)
                signature = &word;
        ASSERT_NE(signature, nullptr);
        const double least = 6 * 1.362 - 0.01;
        QHash<QString, int> seen;
        for (const PdfWord &word : read.words) {
            if (!c.remark.contains(word.text))
                continue;
            ++seen[word.text];
            EXPECT_GE(word.box.height(), least) << word.text.toStdString();
            // The rule stands half a millimetre above the signature's text.
            EXPECT_LE(word.box.bottom(), signature->box.top() - 0.4 * PointsPerMm) << word.text.toStdString();
        }
        QStringList missing;
        for (const QString &word : c.remark)
            if (seen.value(word) != 1)
                missing << word;
        EXPECT_EQ(missing, QStringList {});

        // The party's and the term's names whole.
        for (const QString &name : { c.party, c.term }) {
            if (!name.isEmpty()) {
                EXPECT_TRUE(inOrder(read, 1, name.split(u' '))) << name.toStdString() << "\n"
                                                                << read.textOf(1).toStdString();
            }
        }

        // No two words drawn over each other.
        QStringList overlaps;
        for (qsizetype i = 0; i < read.words.size(); ++i)
            for (qsizetype j = i + 1; j < read.words.size(); ++j) {
                const QRectF both = read.words.at(i).box.intersected(read.words.at(j).box);
                if (both.width() > 0.5 && both.height() > 0.5)
                    overlaps << read.words.at(i).text + u" / "_s + read.words.at(j).text;
            }
        EXPECT_EQ(overlaps, QStringList {});
    }
}

VANTREL_ON_BOTH_ENGINES(PrintedPages);

} // namespace
} // namespace vantrel::test
