// The data side of document printing, on both engines: the rows a document hands its design
// and how they are bound, the print count, the journal, the design settings, and every
// design the program ships against the rows of its kind.
#include "core/company/companies.h"
#include "core/entry/amountwords.h"
#include "core/schema/databases.h"
#include "platform/db/paths.h"
#include "reportwindow/docprint/binder.h"
#include "reportwindow/docprint/designjob.h"
#include "reportwindow/docprint/designsettings.h"
#include "reportwindow/docprint/dockinds.h"
#include "reportwindow/docprint/docprinting.h"
#include "reportwindow/docprint/rawlayouts.h"
#include "tests/reportwindow/docprint/docprinttest.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/support/stalecases.h"

#include <QtCore/QDir>

namespace vantrel::test {
namespace {

using namespace vantrel::docprint;

// A path into the source tree, joined at compile time from the build's source folder, so the tests
// read the design files the program ships and not copies kept for testing.
const QString Designs = QStringLiteral(VANTREL_SOURCE_DIR "/data/designs");

// The tests work through these helpers: `bind` reads a stored document and binds a design written
// in the test, `text` evaluates one field against the result, `layOut` counts the pages it makes,
// and `prepare` goes through preparePrint with a shipped design or text layout instead.
class DocPrintBinding : public DocPrintTest
{
protected:
    // Gives the document's rows to a design parsed from text. The name test.design turns up in the
    // messages of design errors, and a DesignError passes through to the caller, which the test of
    // the misspelled column relies on.
    BoundDesign bind(const QString &designText, const QString &openFor, const QString &number)
    {
        const std::optional<DocumentData> data = readDocumentData(*company, openFor, number);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. A missing document is recorded as a failure, and empty data is bound in
        // its place so that the test can go on.
        EXPECT_TRUE(data.has_value()) << openFor.toStdString() << " " << number.toStdString();
        return bindDesign(parseDesign(u"test.design"_s, designText), data.value_or(DocumentData {}), {});
    }

    // A design of the given table and subreport statements, with a details band over `lines`.
    static QString design(const QString &tables, const QString &lines, const QString &bands = {})
    {
        return u"design \"Test\"\npage A4 portrait\nfont f \"Noto Sans\" 9\n"_s + tables + u"\nband details "_s
            + lines + u" row-height 6 font f\n  column 20 left \"\" \"{#}\"\n"_s + bands;
    }

    // Evaluates a template such as "{sum DocSalesBillDetails.CurrAmt}" as a design would print it.
    // The design language has to parse it first, so a small probe design carries it as its only
    // column, and the parsed body is then filled from the rows of `bound`. The bound design needs
    // at least one table, and the field must hold no double quote, as it is set between quotes.
    QString text(const BoundDesign &bound, const QString &field)
    {
        const Design probe = parseDesign(u"probe"_s, u"design \"P\"\npage A4 portrait\nfont f \"Noto Sans\" 9\n"_s
                                             + [&] {
                                                   // The probe declares the same tables as the bound
                                                   // design, so that the field can name them;
                                                   // subreports are not declared here.
                                                   QString tables;
                                                   for (const QString &t : bound.design.tables)
                                                       tables += u"table "_s + t + u"\n"_s;
                                                   return tables;
                                               }()
                                             + u"band details "_s + bound.design.tables.first()
                                             + u" row-height 6 font f\n  column 20 left \"\" \""_s + field
                                             + u"\"\n"_s);
        return templateText(bound, probe.band(Band::Kind::Details)->columns.first().body);
    }

    // Lays a bound design out on a fake printer; gives the pages.
    static int layOut(const BoundDesign &bound)
    {
        // Declared before the job, so it is destroyed after it.
        print::fakes::FakeEngine fake;
        const DesignJob made = buildDesignJob(fake.engine, bound, nullptr);
        // Pagination comes last, once the engine knows the job with its table and has read a
        // device scale.
        fake.engine.bind(made.job, made.table);
        fake.engine.ReadDeviceScale(300, 300);
        made.job->Paginate();
        return made.job->PageCount();
    }

    // Prepares one document the way a print request does, the same number being passed twice.
    // User, company and time are constants, so the result doesn't depend on who runs the tests or
    // when.
    PreparedPrint prepare(const QString &openFor, const QString &designName, const QString &number)
    {
        PrintContext context;
        context.designsFolder = Designs;
        context.values.user = u"Admin"_s;
        context.raw.companyName = u"Himal Traders Pvt. Ltd."_s;
        context.raw.time = u"10:15 AM"_s;
        return preparePrint(*company, { openFor, designName, number, number, 1, true }, context);
    }
};

TEST_P(DocPrintBinding, TablesAreBoundByTheirNameInAnyCaseAndTheSubreportGetsTheBillTerms)
{
    // The same names are spelled in different cases here, in the details band and in the lookups
    // below; a comparison that minds case would leave some of these tables without rows.
    const BoundDesign bound
        = bind(design(u"table companymaster\ntable DOCSALESBILLMASTER\ntable DocSalesBillDetails\ntable Unknown\n"
                      "subreport billterm Terms"_s,
                      u"docsalesbilldetails"_s),
               u"SB"_s, u"SB1"_s);
    // Fatal, because the last check of this test reads the company's rows through this pointer.
    ASSERT_NE(bound.rowsOf(u"CompanyMaster"_s), nullptr);
    ASSERT_NE(bound.rowsOf(u"docsalesbillmaster"_s), nullptr);
    EXPECT_EQ(bound.rowsOf(u"Unknown"_s), nullptr) << "a table of no recordset's name gets nothing";
    // The lines come in their order, though written the other way round.
    const db::Rows *lines = bound.rowsOf(u"DocSalesBillDetails"_s);
    ASSERT_NE(lines, nullptr);
    // Fatal as well, since the two rows are read by index next.
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ((*lines)[0].text(u"PDesc"), u"Product One"_s);
    EXPECT_EQ((*lines)[1].text(u"PDesc"), u"Product Two"_s);
    // One row per bill term, whatever the lines it was shared over.
    const db::Rows *terms = bound.rowsOf(u"Terms"_s);
    ASSERT_NE(terms, nullptr);
    // The discount of 20.00 is also kept shared over the lines, and those shares must not come
    // through as further rows: a design would print the same discount several times.
    ASSERT_EQ(terms->size(), 1);
    EXPECT_EQ((*terms)[0].text(u"stdesc"), u"Discount"_s);
    EXPECT_EQ((*terms)[0].amount(u"CurrAmt").toString(2), u"20.00"_s);

    // Fields name columns in any case too; the alternative is taken when the first is empty.
    EXPECT_EQ(text(bound, u"{docsalesbillmaster.PARTYNAME}"_s), PartyName);
    // Remarks is empty in SB1, so the name after the bar is read instead.
    EXPECT_EQ(text(bound, u"{DocSalesBillMaster.Remarks|DocSalesBillMaster.GLDesc}"_s), u"PARTY"_s);
    EXPECT_EQ(text(bound, u"{sum DocSalesBillDetails.CurrAmt}"_s), u"200.00"_s);
    // A table without rows prints as empty text and raises no error, unlike a misspelled column of
    // a table that has rows, which refuses the whole design.
    EXPECT_EQ(text(bound, u"{Unknown.Anything}"_s), QString());
    // The stored count is null until the first print, yet a design shows a figure for it.
    EXPECT_EQ(text(bound, u"{DocSalesBillMaster.PrintCount}"_s), u"0"_s) << "never printed reads 0";
    // The password of the tax authority's service never reaches a design.
    EXPECT_EQ(bound.rowsOf(u"CompanyMaster"_s)->column(u"IRDPassword"), -1);
}

TEST_P(DocPrintBinding, ACreditNoteIsHandedOverUnderTheDebitNotesTableNames)
{
    // The rows of CN1 answer to the debit note's names, so one and the same design can serve both
    // kinds of note.
    const BoundDesign debitNames = bind(design(u"table DocDebitNoteMaster\ntable DocDebitNoteDetails"_s,
                                               u"DocDebitNoteDetails"_s),
                                        u"CN"_s, u"CN1"_s);
    ASSERT_NE(debitNames.rowsOf(u"DocDebitNoteMaster"_s), nullptr);
    EXPECT_EQ(text(debitNames, u"{DocDebitNoteMaster.VNo} {DocDebitNoteMaster.GLDesc}"_s), u"CN1 PARTY2"_s);
    EXPECT_EQ(text(debitNames, u"{sum DocDebitNoteDetails.CurrAmt}"_s), u"45.00"_s);

    const BoundDesign creditNames = bind(design(u"table DocCreditNoteMaster\ntable DocCreditNoteDetails"_s,
                                                u"DocCreditNoteDetails"_s),
                                         u"CN"_s, u"CN1"_s);
    // The names one would expect for a credit note get no rows. A design written with them still
    // binds, and its fields come out empty.
    EXPECT_EQ(creditNames.rowsOf(u"DocCreditNoteMaster"_s), nullptr);
    EXPECT_EQ(creditNames.rowsOf(u"DocCreditNoteDetails"_s), nullptr);
    EXPECT_EQ(text(creditNames, u"{DocCreditNoteMaster.VNo}"_s), QString());
}

TEST_P(DocPrintBinding, TheJournalVoucherGetsItsTablesByPositionWhateverTheirNames)
{
    // Named after the wrong views on purpose: positions win.
    const BoundDesign bound
        = bind(design(u"table First\ntable DocJournalMaster\ntable DocJournalDetails"_s, u"First"_s), u"JV"_s,
               u"JV1"_s);
    // Table 1 gets the company, whatever it is called.
    EXPECT_EQ(text(bound, u"{First.CompDesc}"_s), u"Himal Traders Pvt. Ltd."_s);
    // By its name this table would hold the header. It holds the two lines of the voucher instead,
    // because it stands second; putting the table statements of a journal design in another order
    // changes what they print.
    const db::Rows *second = bound.rowsOf(u"DocJournalMaster"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->size(), 2) << "table 2 gets the lines";
    EXPECT_EQ(text(bound, u"{DocJournalDetails.Remarks}"_s), u"adjusting entry"_s) << "table 3 gets the header";
}

TEST_P(DocPrintBinding, AFieldNamingAColumnItsRowsLackIsRefusedWithItsLine)
{
    // Caught by hand and not with EXPECT_THROW, because the text of the message is the point of
    // the test.
    try {
        bind(design(u"table DocSalesBillMaster\ntable DocSalesBillDetails"_s, u"DocSalesBillDetails"_s,
                    u"band footer height 10\n  text 0 0 10 5 f left \"{DocSalesBillMaster.PartyNam}\"\n"_s),
             u"SB"_s, u"SB1"_s);
        FAIL() << "a misspelled column was accepted";
    } catch (const DesignError &error) {
        EXPECT_EQ(error.text(), u"test.design, line 9: the table \"DocSalesBillMaster\" has no column \"PartyNam\""_s);
    }
}

TEST_P(DocPrintBinding, ABillTermsBandRepeatsItsItemsForEveryTermRowBelowTheLines)
{
    // The fields of the terms band carry no table name and are read from the current term row. Two
    // lines at a row height of 6 end at 12, which is where the first label of the band is
    // expected.
    const BoundDesign bound = bind(design(u"table DocSalesBillDetails\nsubreport Billterm T"_s,
                                          u"DocSalesBillDetails"_s,
                                          u"band terms Billterm row-height 5\n"
                                          "  text 100 0 150 5 f right \"{STDesc} ({STSign})\"\n"
                                          "  text 150 0 190 5 f right \"{CurrAmt:amount}\"\n"_s),
                                   u"SB"_s, u"SB1"_s);
    print::fakes::FakeEngine fake;
    const DesignJob made = buildDesignJob(fake.engine, bound, nullptr);
    // Two text items for one term row make two labels. A second term would add two more.
    ASSERT_EQ(made.job->Labels.Count(), 2);
    // The collections of the job count from 1, while the rows in TextArray count from 0.
    EXPECT_EQ(made.job->Labels.Item(1)->Caption, u"Discount (-)"_s);
    EXPECT_EQ(made.job->Labels.Item(2)->Caption, u"20.00"_s);
    // Right under the two lines of the table, which stands at the top.
    EXPECT_DOUBLE_EQ(made.job->Labels.Item(1)->top, 12.0);
    ASSERT_EQ(made.job->Tables.Count(), 1);
    EXPECT_EQ(made.job->Tables.Item(1)->TextArray.size(), 2);
    // The column prints {#}, the running number of the row, so the second row reads 2.
    EXPECT_EQ(made.job->Tables.Item(1)->TextArray.at(1).first(), u"2"_s);
}

TEST_P(DocPrintBinding, ANumberThatNamesNoDocumentPrintsNothing)
{
    for (const char *designName : { "Sales Invoice A4 Full", "Sales Invoice Continue", "sales invoice continue" }) {
        SCOPED_TRACE(designName);
        const PreparedPrint prepared = prepare(u"SB"_s, QLatin1String(designName), u"SB9"_s);
        EXPECT_EQ(prepared.kind, PreparedPrint::Kind::Refused);
        EXPECT_EQ(prepared.message, u"Voucher Not Found."_s);
        EXPECT_EQ(prepared.messageKind, MessageKind::Information);
    }
    // A design name typed in another case names no design file.
    const PreparedPrint other = prepare(u"SB"_s, u"sales invoice a4 full"_s, u"SB1"_s);
    // With a number that does exist, the refusal is about the design and names both the design and
    // the kind.
    EXPECT_EQ(other.kind, PreparedPrint::Kind::Refused);
    EXPECT_EQ(other.message, u"The design \"sales invoice a4 full\" has no design file for Sales Invoice."_s);
    // A number with an apostrophe is only a number that names nothing.
    EXPECT_EQ(prepare(u"SB"_s, u"Sales Invoice A4 Full"_s, u"SB1' OR '1'='1"_s).message, u"Voucher Not Found."_s);
}

TEST_P(DocPrintBinding, ThePrintCountGoesFromNullToOneToTwoForInvoicesAndReturnsOnly)
{
    // The helper shows a null count as a dash, which keeps "not printed yet" apart from a stored
    // 0.
    EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB1"_s), u"-"_s);
    for (const char *expected : { "1", "2" }) {
        const PreparedPrint prepared = prepare(u"SB"_s, u"Tax Invoice A4 Full"_s, u"SB1"_s);
        ASSERT_EQ(prepared.kind, PreparedPrint::Kind::Page) << prepared.message.toStdString();
        // Preparing alone leaves the count as it is: the first round prepares and raises and ends
        // at 1. A print that is prepared but not carried out is thus not counted unless the caller
        // raises it.
        raisePrintCount(*company, prepared);
        EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB1"_s), QLatin1String(expected));
    }
    // A text layout raises the same count as a page design, going on from 2 to 3.
    const PreparedPrint raw = prepare(u"SB"_s, u"Quelbrook Billing"_s, u"SB1"_s);
    ASSERT_EQ(raw.kind, PreparedPrint::Kind::Raw);
    raisePrintCount(*company, raw);
    EXPECT_EQ(printCount(u"SalesInvoiceMaster"_s, u"SB1"_s), u"3"_s);

    // A return is counted in its own table, starting from null like the invoice. For a kind that
    // isn't counted, countTable stays empty.
    raisePrintCount(*company, prepare(u"SR"_s, u"Sales Return A4 Full"_s, u"SR1"_s));
    EXPECT_EQ(printCount(u"SalesReturnMaster"_s, u"SR1"_s), u"1"_s);
    // The other kinds count nothing.
    EXPECT_TRUE(prepare(u"SC"_s, u"Sales Challan A4 Full"_s, u"SC1"_s).countTable.isEmpty());
}

TEST_P(DocPrintBinding, EveryShippedDesignBindsToTheRowsOfItsKindAndLaysOut)
{
    // One stored document for a kind, matched to the kind by its code.
    struct Case
    {
        const char *openFor, *number;
    };
    const Case documents[] = { { "CB", "CB1" }, { "JV", "JV1" }, { "DN", "DN1" }, { "CN", "CN1" },
                               { "PB", "PB1" }, { "SC", "SC1" }, { "SR", "SR1" }, { "SB", "SB1" } };
    // Counts the designs that were laid out as pages, to be compared with the number of shipped
    // files at the end.
    int designs = 0;
    for (const SettingsKind &kind : settingsKinds()) {
        const Case *document = nullptr;
        for (const Case &c : documents) {
            if (kind.code == QLatin1String(c.openFor))
                document = &c;
        }
        // A kind that has no document in the list above is passed over, and its designs are not
        // counted.
        if (!document)
            continue;
        // A copy, because a name may be added to it below.
        QStringList names = kind.designs;
        if (kind.code == u"SB"_s)
            names.append(u"Sales Invoice A4 Full Ticketing"_s); // printed only where a row names it
        for (const QString &name : names) {
            SCOPED_TRACE(name.toStdString());
            const PreparedPrint prepared = prepare(kind.code, name, QLatin1String(document->number));
            // Text layouts are built in code and have no design file, so they are checked for
            // their kind and left out of the count.
            if (rawLayoutOf(name) != RawLayout::None) {
                EXPECT_EQ(prepared.kind, PreparedPrint::Kind::Raw);
                continue;
            }
            if (name == u"Sales Invoice Journal"_s) {
                EXPECT_EQ(prepared.kind, PreparedPrint::Kind::Refused) << "the journal prints by date, not by number";
                continue;
            }
            // Fatal, because `bound` is dereferenced next.
            ASSERT_EQ(prepared.kind, PreparedPrint::Kind::Page) << prepared.message.toStdString();
            // The stored documents are short, so more than one page means that a design is laid
            // out too high.
            EXPECT_EQ(layOut(*prepared.bound), 1);
            ++designs;
        }
    }
    PrintContext context;
    context.designsFolder = Designs;
    // The period is given twice, as dates that choose the rows and as the texts to show for it.
    const PreparedPrint journal = prepareSalesInvoiceJournal(*company, QDate(2024, 8, 1), QDate(2024, 8, 31),
                                                             u"01/08/2024"_s, u"31/08/2024"_s, context);
    ASSERT_EQ(journal.kind, PreparedPrint::Kind::Page) << journal.message.toStdString();
    EXPECT_EQ(layOut(*journal.bound), 1);
    // The one added is the journal, refused in the loop and printed just above. Only the numbers
    // are compared: a new design file makes this fail until a kind with a document offers its
    // name, or the test adds it as it does the ticketing design.
    EXPECT_EQ(designs + 1, shippedDesignFiles().size()) << "every design file is printed by a design name";
}

TEST_P(DocPrintBinding, TheSalesInvoiceJournalNetsEachDayAndLedgerLargestDebitFirst)
{
    // Writes one ledger posting, with equal amounts in the document's and the local currency. The
    // source can be changed to make a posting that the journal must leave out.
    const auto post = [&](const QDate &day, const char *ledger, double dr, double cr, const char *source = "SB") {
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, VMiti, GLCode, CurrDrAmt, CurrCrAmt, "
                         "LocalDrAmt, LocalCrAmt) VALUES (?, 'X', 1, ?, ?, ?, ?, ?, ?, ?)"_s,
                         { QLatin1String(source), day, day.toString(u"dd/MM"_s), QLatin1String(ledger), dr, cr, dr, cr });
    };
    const QDate first(2024, 8, 5);
    // Three postings to one ledger on one day must come out as a single row of 113 + 0.10 + 0.20 =
    // 113.30, which balances the 100 and 13.30 credited below.
    post(first, "PARTY", 113, 0);
    post(first, "PARTY", 0.1, 0);
    post(first, "PARTY", 0.2, 0);
    post(first, "SALES", 0, 100);
    post(first, "VAT", 0, 13.3);
    post(first.addDays(1), "PARTY2", 500, 0);
    post(first.addDays(1), "SALES", 0, 500);
    post(first.addDays(2), "PARTY", 900, 0); // after the period
    post(first, "CASH", 70, 0, "CB"); // not a sales invoice
    // Both ends of the period count: postings of the 5th and the 6th are in, the one of the 7th is
    // out.
    const DocumentData data = readSalesInvoiceJournal(*company, first, first.addDays(1));
    // As with the journal voucher, the tables are filled by position, but here the rows come first
    // and the company second.
    ASSERT_EQ(data.byPosition.size(), 2);
    // The rows are written out as text so that one comparison covers their content and their
    // order, and a failure shows the whole list.
    QStringList rows;
    for (const auto &row : data.byPosition.first())
        rows << row.date(u"VDate").toString(u"MM-dd"_s) + u" "_s + row.text(u"GlDesc") + u" "_s
                    + row.amount(u"DrAmt").toString(2) + u"/"_s + row.amount(u"CrAmt").toString(2);
    // The order is that of debit less credit, falling: 500, 113.30, -13.30, -100, -500. SALES
    // stands twice because the days are kept apart.
    EXPECT_EQ(rows, (QStringList { u"08-06 PARTY2 500.00/0.00"_s, u"08-05 PARTY 113.30/0.00"_s,
                                   u"08-05 VAT 0.00/13.30"_s, u"08-05 SALES 0.00/100.00"_s,
                                   u"08-06 SALES 0.00/500.00"_s }));
    EXPECT_EQ(data.byPosition.at(1).first().text(u"CompDesc"), u"Himal Traders Pvt. Ltd."_s);
}

TEST_P(DocPrintBinding, TheTextLayoutsReadTheInvoiceInLineOrderWithItsNote)
{
    company->execute(u"INSERT INTO DocDesignNote (Remarks, Source) VALUES ('Goods once sold', 'Sales Invoice')"_s);
    // The last argument asks for AD dates; with false the invoice carries its Miti.
    const std::optional<RawInvoice> invoice = readRawInvoice(*company, u"SB1"_s, false);
    ASSERT_TRUE(invoice.has_value());
    EXPECT_EQ(invoice->party, PartyName);
    EXPECT_EQ(invoice->date, u"M4"_s) << "the Miti when dates are not AD";
    ASSERT_EQ(invoice->lines.size(), 2);
    EXPECT_EQ(invoice->lines.at(0).product, u"Product One"_s);
    EXPECT_EQ(invoice->lines.at(0).unit, u"PCS"_s);
    EXPECT_EQ(invoice->lines.at(0).altUnit, u"BOX"_s);
    EXPECT_EQ(invoice->lines.at(1).sno, 2) << "the number its terms name";
    ASSERT_EQ(invoice->terms.size(), 3);
    EXPECT_EQ(invoice->terms.at(0).sno, 0);
    EXPECT_EQ(invoice->terms.at(0).sign, u"-"_s);
    EXPECT_EQ(invoice->terms.at(2).sno, 2);
    EXPECT_EQ(invoice->note, u"Goods once sold"_s);
    EXPECT_EQ(readRawInvoice(*company, u"SB1"_s, true)->date, u"05/08/2024"_s);
    // A number that names no invoice gives an empty optional, not an invoice without lines.
    EXPECT_FALSE(readRawInvoice(*company, u"SB2"_s, true).has_value());
}

// What a text layout prints of its figures: the items' amounts, the subtotal, each term's
// text and amount, the total and the amount in words, each figure read at the end of its line.
struct PrintedFigures
{
    QStringList items;
    QString subtotal;
    QStringList termTexts;
    // Kept with their sign, so that adding them to the subtotal gives the total.
    QList<Amount> terms;
    QString total;
    // The whole line with its "In Word : " in front, unlike the figures, which are cut from
    // theirs.
    QString words;
};

// Reads a printed bill from top to bottom. Numbered lines are items until `items` of them are
// found; whatever stands between the subtotal and the total is taken for a term, except blank
// lines and those starting with a dash.
PrintedFigures printedFigures(const QList<RawLine> &lines, qsizetype items)
{
    PrintedFigures printed;
    // The figure is the last word of a line: "Excise 5.00% 25.00" gives 25.00, and what stands
    // before it is the text of the term.
    const auto figure = [](const QString &text) { return text.section(u' ', -1); };
    for (const RawLine &line : lines) {
        // Layouts pad their columns with different numbers of spaces; single spaces let one
        // reading serve them all.
        const QString text = line.text.simplified();
        // Only the next number in turn is accepted, so "2. " counts as an item once "1. " has been
        // read.
        if (printed.items.size() < items && text.startsWith(QString::number(printed.items.size() + 1) + u". "_s)) {
            printed.items << figure(text);
        } else if (text.startsWith(u"Total : "_s)) {
            // Asked before the plain "Total ", which the line of the final total starts with as
            // well; the other way round it would be taken for the subtotal.
            printed.total = figure(text);
        } else if (text.startsWith(u"Total "_s)) {
            printed.subtotal = figure(text);
        } else if (text.startsWith(u"In Word : "_s)) {
            printed.words = text;
        } else if (!printed.subtotal.isEmpty() && printed.total.isEmpty() && !text.isEmpty()
                   && !text.startsWith(u'-')) {
            printed.termTexts << text.section(u' ', 0, -2);
            // A figure that can't be read fails the test and is kept as zero, so the amounts stay
            // in step with their texts.
            const std::optional<Amount> amount = Amount::parse(figure(text));
            EXPECT_TRUE(amount.has_value()) << text.toStdString();
            printed.terms << amount.value_or(Amount {});
        }
    }
    return printed;
}

// An invoice of 400.00 and 100.00 with an excise of 5% on each line (25.00), a VAT of 13% on
// the lines with their excise (68.25) and 0.25 rounded off, written as its save writes it:
// the VAT and the rounding also shared over the lines. Every text layout prints the lines,
// their subtotal and each term as it counts, adding up line by line to the net amount the
// invoice is posted with and its designs print, in figures and in words.
TEST_P(DocPrintBinding, EveryTextLayoutAddsUpToTheNetAmountTheInvoiceIsPostedWith)
{
    // The excise is a term of the lines, the rounding one of the bill.
    for (const auto &[code, description, category, sign, type] :
         { std::tuple(7, "Excise", "G", "+", "P"), std::tuple(30, "Rounding Off", "R", "-", "B") })
        company->execute(u"INSERT INTO SalesBillingTerm (STCode, STDesc, GLCode, Catagory, Rounded, Basis, UnitType, "
                         "Sign, STType, STRate, Formula, SupressZero, Profitablity) "
                         "VALUES (?, ?, 'VAT', ?, 'N', 'V', 'N', ?, ?, 0, '', 'N', '0')"_s,
                         { code, QLatin1String(description), QLatin1String(category), QLatin1String(sign),
                           QLatin1String(type) });
    trading(u"SalesInvoice"_s, u"SB5"_s, 4, u"PARTY"_s);
    // Quantity and rate: 2 at 200 and 1 at 100 make the lines of 400.00 and 100.00.
    tradingLine(u"SalesInvoice"_s, u"SB5"_s, 1, u"P1"_s, 2, 200);
    tradingLine(u"SalesInvoice"_s, u"SB5"_s, 2, u"P2"_s, 1, 100);
    // Line number 0 stands for the whole bill. The type PB marks a line's share of a bill term;
    // without it the type is null.
    const auto termRow = [&](int sno, int code, const char *sign, double rate, double amount,
                             const QVariant &type = {}) {
        insert(u"SalesInvoiceTerm"_s,
               { u"VNo"_s, u"STCode"_s, u"SNo"_s, u"STSign"_s, u"TrmType"_s, u"CurrRate"_s, u"LocalRate"_s,
                 u"CurrAmt"_s, u"LocalAmt"_s },
               { u"SB5"_s, code, sno, QLatin1String(sign), type, rate, rate, amount, amount });
    };
    // 13% of 525, the lines of 500 with their excise of 25.
    termRow(0, 2, "+", 13, 68.25);
    termRow(0, 30, "-", 0, 0.25);
    termRow(1, 7, "+", 5, 20);
    termRow(1, 2, "+", 13, 54.60, u"PB"_s);
    termRow(1, 30, "-", 0, 0.20, u"PB"_s);
    termRow(2, 7, "+", 5, 5);
    termRow(2, 2, "+", 13, 13.65, u"PB"_s);
    termRow(2, 30, "-", 0, 0.05, u"PB"_s);
    // Posted once the lines and terms are stored, as the ledger amounts are worked out from them.
    posting::postAcTransaction(*company, u"SB"_s, u"SB5"_s, false);
    const db::Rows party = company->select(
        u"SELECT CurrDrAmt FROM ACTransaction WHERE Source = 'SB' AND VNo = 'SB5' AND GLCode = 'PARTY'"_s);
    ASSERT_EQ(party.size(), 1);
    const Amount net = party.first().amount(0);
    // 500 + 25 + 68.25 - 0.25. Counting the shares beside the bill's own rows would add the VAT
    // and the rounding a second time.
    EXPECT_EQ(net.toString(2), u"593.00"_s);
    EXPECT_EQ(company->select(u"SELECT NetAmt FROM DocSalesBillInfo WHERE VNo = 'SB5'"_s).first().amount(0).toString(2),
              u"593.00"_s);

    const std::optional<RawInvoice> invoice = readRawInvoice(*company, u"SB5"_s, true);
    ASSERT_TRUE(invoice.has_value());
    RawValues values;
    values.companyName = u"Himal Traders Pvt. Ltd."_s;
    // The four layouts share one signature, so a further one is tested by adding it here.
    const std::pair<const char *, QList<RawLine> (*)(const RawInvoice &, const RawValues &)> layouts[] = {
        { "continuous", continuousBill },
        { "customer", customerBill },
        { "draft", draftBill },
        { "discount", discountBill },
    };
    for (const auto &[name, print] : layouts) {
        SCOPED_TRACE(name);
        const PrintedFigures printed = printedFigures(print(*invoice, values), invoice->lines.size());
        EXPECT_EQ(printed.items, (QStringList { u"400.00"_s, u"100.00"_s }));
        EXPECT_EQ(printed.subtotal, u"500.00"_s);
        // Eight stored term rows print as three lines: the excise of both lines is joined into
        // one, and the shares of the VAT and the rounding are not printed beside their bill rows.
        EXPECT_EQ(printed.termTexts, (QStringList { u"Excise 5.00%"_s, u"VAT 13.00%"_s, u"Rounding Off 0.00%"_s }));
        // Starts from the printed text and not from the invoice's data, so a figure altered on its
        // way to the paper shows up: 500.00, 525.00, 593.25, 593.00.
        Amount running = Amount::parse(printed.subtotal).value_or(Amount {});
        QStringList terms;
        for (const Amount term : printed.terms) {
            running += term;
            terms << term.toString(2);
        }
        EXPECT_EQ(terms, (QStringList { u"25.00"_s, u"68.25"_s, u"-0.25"_s }));
        EXPECT_EQ(running.toString(2), printed.total) << "the printed figures add up";
        EXPECT_EQ(printed.total, net.toString(2));
        EXPECT_EQ(printed.words, u"In Word : "_s + AmountInWords(net));
    }
    // The layouts are compared with AmountInWords itself; this pins what that function gives.
    EXPECT_EQ(AmountInWords(net), u"Five Hundred Ninety-Three only"_s);
}

TEST_P(DocPrintBinding, DesignSettingsReplaceAKindsRowsWholeOrNotAtAll)
{
    enable(u"Sales Invoice"_s, u"Quelbrook Billing"_s);
    // A row of another kind, there to show that replacing the designs of one kind leaves the rest
    // alone.
    enable(u"Sales Order"_s, u"Sales Invoice A4 Full"_s);
    // The stamp records what was read before the change, and the write compares it with what is
    // stored by then.
    QString designs = designsStamp(*company, u"Sales Invoice"_s);
    ASSERT_TRUE(writeDesigns(*company, u"Sales Invoice"_s,
                             { u"Tax Invoice A4 Full"_s, u"Sales Invoice A4 Half"_s }, designs)
                    .saved());
    // The design enabled before is gone, and the two new ones come back sorted by name, not in the
    // order they were given.
    EXPECT_EQ(enabledDesigns(*company, u"Sales Invoice"_s),
              (QStringList { u"Sales Invoice A4 Half"_s, u"Tax Invoice A4 Full"_s }));
    EXPECT_EQ(enabledDesigns(*company, u"Sales Order"_s), QStringList { u"Sales Invoice A4 Full"_s });

    // Written twice on purpose: the second write must find the row of the first and not add
    // another.
    writePrintsAfterSave(*company, u"Sales Invoice"_s, true);
    writePrintsAfterSave(*company, u"Sales Invoice"_s, true);
    EXPECT_TRUE(printsAfterSave(*company, u"Sales Invoice"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DocDesignOnline"_s), 1);
    writePrintsAfterSave(*company, u"Sales Invoice"_s, false);
    EXPECT_FALSE(printsAfterSave(*company, u"Sales Invoice"_s));

    // A note with an apostrophe is kept as typed.
    QString note = designNoteStamp(*company, u"Sales Invoice"_s);
    // A save also brings the stamp up to date. The same `note` serves for the writes below, which
    // would otherwise be refused as made against an older note.
    ASSERT_TRUE(writeDesignNote(*company, u"Sales Invoice"_s, u"Goods once sold won't be taken back"_s, note)
                    .saved());
    EXPECT_EQ(designNote(*company, u"Sales Invoice"_s), u"Goods once sold won't be taken back"_s);
    // A note the table refuses leaves the old one where it was.
    EXPECT_THROW(writeDesignNote(*company, u"Sales Invoice"_s, QString(1025, u'x'), note), db::Error);
    EXPECT_EQ(designNote(*company, u"Sales Invoice"_s), u"Goods once sold won't be taken back"_s);
    // Blanks remove it.
    ASSERT_TRUE(writeDesignNote(*company, u"Sales Invoice"_s, u"   "_s, note).saved());
    // A removed note reads as no value, not as an empty text.
    EXPECT_FALSE(designNote(*company, u"Sales Invoice"_s).has_value());
}

// Two desks with a kind's settings open: the other desk changes its designs and its note
// first. This desk's changes, made against what it read, write nothing and say why; a
// change of one record leaves the other to be saved, and the refused desk, having read the
// kind again, saves.
TEST_P(DocPrintBinding, DesignSettingsOverAnotherDesksChangeAreRefused)
{
    // A second connection to the same database plays the other desk.
    const std::unique_ptr<db::Connection> otherDesk = server().open(company->databaseName());
    const QString kind = u"Sales Invoice"_s;
    // Both desks take their stamps before either writes; a stamp read after the other desk's save
    // would match, and nothing would be refused.
    QString myDesigns = designsStamp(*company, kind);
    QString myNote = designNoteStamp(*company, kind);
    QString theirDesigns = designsStamp(*otherDesk, kind);
    QString theirNote = designNoteStamp(*otherDesk, kind);
    ASSERT_TRUE(writeDesigns(*otherDesk, kind, { u"Tax Invoice A4 Full"_s }, theirDesigns).saved());
    const SaveOutcome designs = writeDesigns(*company, kind, { u"Sales Invoice A4 Half"_s }, myDesigns);
    EXPECT_EQ(designs.status, SaveOutcome::Refused);
    EXPECT_EQ(designs.message,
              test::staleWords(u"The designs of Sales Invoice"_s, "changed", RecordMode::Edit));
    // The refused write has left the other desk's choice in place.
    EXPECT_EQ(enabledDesigns(*company, kind), QStringList { u"Tax Invoice A4 Full"_s });
    // The note is a record of its own, which nobody changed.
    ASSERT_TRUE(writeDesignNote(*company, kind, u"Mine"_s, myNote).saved());

    // Now the roles are turned: this desk saved its note first, so the other desk's stamp is the
    // old one.
    const SaveOutcome note = writeDesignNote(*otherDesk, kind, u"Theirs"_s, theirNote);
    EXPECT_EQ(note.status, SaveOutcome::Refused);
    EXPECT_EQ(note.message, test::staleWords(u"The note of Sales Invoice"_s, "changed", RecordMode::Edit));
    EXPECT_EQ(designNote(*company, kind), u"Mine"_s);

    // Reading the stamp again is what lets the refused desk save over the other's choice.
    myDesigns = designsStamp(*company, kind);
    ASSERT_TRUE(writeDesigns(*company, kind, { u"Sales Invoice A4 Half"_s }, myDesigns).saved());
    EXPECT_EQ(enabledDesigns(*otherDesk, kind), QStringList { u"Sales Invoice A4 Half"_s });
}

VANTREL_ON_BOTH_ENGINES(DocPrintBinding);

// Stands on the plain database fixture, because the company here has to be built from nothing by
// the upgrade and the default data, without the documents of the other tests.
class NewCompanyDesigns : public DbTest
{ };

// A company made with the default data prints every kind at once, with a design of its own
// kind that the settings offer and the program ships; opening it again changes no choice.
TEST_P(NewCompanyDesigns, EveryKindThatPrintsHasAShippedDesignEnabled)
{
    db::Connection &company = database(u"ND001"_s);
    // The tables have to exist before the default data can be copied into them.
    upgradeCompanyDatabase(company);
    // The default data comes from the database in the program folder, opened as immutable, so the
    // test doesn't change it.
    const auto local
        = db::Connection::openSqliteFileImmutable(QDir(paths::programFolder()).filePath(u"ZENKSYSTEMINFO.db"_s));
    CopyDefaultData(company, *local);

    for (const PrintKind &kind : printKinds()) {
        SCOPED_TRACE(kind.source.toStdString());
        const QStringList enabled = enabledDesigns(company, kind.source);
        // Exactly one: with none enabled a new company could not print the kind at once.
        ASSERT_EQ(enabled.size(), 1);
        const QString file = designFile(kind.openFor, enabled.first());
        // designFile gives an empty name where there is no file for a design, so a text layout
        // would not pass as the default of a kind.
        ASSERT_FALSE(file.isEmpty()) << enabled.first().toStdString();
        EXPECT_TRUE(QFile::exists(QDir(Designs).filePath(file)));
        const auto offered = std::find_if(settingsKinds().begin(), settingsKinds().end(),
                                          [&](const SettingsKind &k) { return k.description == kind.source; });
        // Fatal, because the iterator is dereferenced next.
        ASSERT_NE(offered, settingsKinds().end());
        EXPECT_TRUE(offered->designs.contains(enabled.first()));
    }

    // A choice the company made stays through an upgrade of its layout.
    QString invoice = designsStamp(company, u"Sales Invoice"_s);
    // For the journal voucher the choice is to have no design at all. An upgrade that fills in
    // defaults wherever it finds no rows would undo it.
    QString journal = designsStamp(company, u"Journal Voucher"_s);
    ASSERT_TRUE(writeDesigns(company, u"Sales Invoice"_s, { u"Sales Invoice A4 Half"_s }, invoice).saved());
    ASSERT_TRUE(writeDesigns(company, u"Journal Voucher"_s, {}, journal).saved());
    upgradeCompanyDatabase(company);
    EXPECT_EQ(enabledDesigns(company, u"Sales Invoice"_s), QStringList { u"Sales Invoice A4 Half"_s });
    EXPECT_TRUE(enabledDesigns(company, u"Journal Voucher"_s).isEmpty());
}

VANTREL_ON_BOTH_ENGINES(NewCompanyDesigns);

} // namespace
} // namespace vantrel::test
