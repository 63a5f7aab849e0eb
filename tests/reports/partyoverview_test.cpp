// The party overview and its balance confirmation letters on both engines: the figures of
// a period (credit balances shown), the filters, the letters' record sets and their dates,
// the letters laid out and written to PDF, and the window worked as the user works it.
#include "core/forms/formregistry.h"
#include "core/schema/databases.h"
#include "core/session/connections.h"
#include "core/session/session.h"
#include "masters/catalogue.h"
#include "masters/forms/masterentryform.h"
#include "reports/receivables/confirmationletter.h"
#include "reports/receivables/forms/frmbalanceconfirmation.h"
#include "reports/receivables/partyoverview.h"
#include "reportwindow/docprint/forms/printdevices.h"
#include "reportwindow/printengine/forms/frmpreview.h"
#include "reportwindow/printengine/forms/printdoc.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reports/bookstest.h"
#include "tests/reportwindow/printengine/fakes.h"
#include "tests/reportwindow/printengine/pdfprinter.h"
#include "tests/support/messagescript.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>
#include <variant>

using namespace vantrel;
using namespace vantrel::reports;
using namespace Qt::StringLiterals;
using test::control;

namespace partyoverview_test {

const QDate August1(2024, 8, 1);
const QDate August31(2024, 8, 31);

// Ram's Store: an opening debit of 5,000, an invoice of 2,000 (sales 1,800 and VAT 200)
// and a receipt of 3,000 on the period's first day, an invoice after it. Bishal Suppliers:
// a purchase of 1,500 before the period and a payment of 500 within it, on the credit side
// throughout. Hari Traders, customer and vendor: a journal of 300. Sita Traders: nothing
// posted. Abc Traders: postings after the period only.
class PartyOverview : public test::BooksTest
{
protected:
    void SetUp() override
    {
        test::BooksTest::SetUp();
        if (HasFatalFailure())
            return;
        named(u"Area"_s, u"KTM"_s, u"Kathmandu"_s);
        named(u"Area"_s, u"PKR"_s, u"Pokhara"_s);
        ledger(u"C1"_s, u"Ram's Store"_s, u"C1"_s, u"Customer"_s,
               { { u"AreaCode"_s, u"KTM"_s },
                 { u"AddressI"_s, u"New Road"_s },
                 { u"AddressII"_s, u"Ward 4"_s },
                 { u"Country"_s, u"Nepal"_s },
                 { u"TelNoI"_s, u"01-4222111"_s },
                 { u"PanNo"_s, u"301234567"_s } });
        ledger(u"C2"_s, u"Sita Traders"_s, u"C2"_s);
        ledger(u"V1"_s, u"Bishal Suppliers"_s, u"V1"_s, u"Vendor"_s, { { u"AreaCode"_s, u"PKR"_s } });
        ledger(u"CV"_s, u"Hari Traders"_s, u"CV"_s, u"Customer/Vendor"_s, { { u"AreaCode"_s, u"KTM"_s } });
        ledger(u"C3"_s, u"Abc Traders"_s, u"C3"_s);
        ledger(u"CASH"_s, u"Cash In Hand"_s, u"CASH"_s, u"Cash Book"_s);
        ledger(u"SALES"_s, u"Sales Account"_s, u"SALES"_s, u"Other"_s);
        ledger(u"VAT"_s, u"VAT Payable"_s, u"VAT"_s, u"Other"_s);
        ledger(u"PUR"_s, u"Purchase Account"_s, u"PUR"_s, u"Other"_s);

        post(u"OB"_s, u"OB-1"_s, u"C1"_s, QDate(2024, 7, 20), 5000, 0);
        post(u"SB"_s, u"SB-1"_s, u"C1"_s, QDate(2024, 8, 10), 2000, 0);
        post(u"SB"_s, u"SB-1"_s, u"SALES"_s, QDate(2024, 8, 10), 0, 1800);
        post(u"SB"_s, u"SB-1"_s, u"VAT"_s, QDate(2024, 8, 10), 0, 200);
        cashVoucher(u"CB-1"_s, August1, u"C1"_s, 0, 3000);
        post(u"SB"_s, u"SB-9"_s, u"C1"_s, QDate(2024, 9, 5), 700, 0);
        post(u"SB"_s, u"SB-9"_s, u"SALES"_s, QDate(2024, 9, 5), 0, 700);

        post(u"PB"_s, u"PB-1"_s, u"V1"_s, QDate(2024, 7, 25), 0, 1500);
        post(u"PB"_s, u"PB-1"_s, u"PUR"_s, QDate(2024, 7, 25), 1500, 0);
        cashVoucher(u"CB-2"_s, QDate(2024, 8, 20), u"V1"_s, 500, 0);

        post(u"JV"_s, u"JV-1"_s, u"CV"_s, QDate(2024, 8, 15), 300, 0);
        post(u"JV"_s, u"JV-1"_s, u"SALES"_s, QDate(2024, 8, 15), 0, 300);

        post(u"SB"_s, u"SB-10"_s, u"C3"_s, QDate(2024, 9, 2), 100, 0);
        post(u"SB"_s, u"SB-10"_s, u"SALES"_s, QDate(2024, 9, 2), 0, 100);
    }

    // A receipt or payment of the party through the cash book.
    void cashVoucher(const QString &number, const QDate &day, const QString &party, double dr, double cr)
    {
        insert(u"CashBankMaster"_s, { { u"VNo"_s, number }, { u"VDate"_s, day }, { u"GLCode"_s, u"CASH"_s } });
        post(u"CB"_s, number, party, day, dr, cr);
        post(u"CB"_s, number, u"CASH"_s, day, cr, dr);
    }

    // The overview's rows as the window shows them: name, area, address, contact and the
    // four figures, joined by "|".
    QStringList overview(const PartyOverviewRequest &request)
    {
        QStringList rows;
        for (const PartyOverviewRow &p : partyOverview(*company, request)) {
            const PartyFigures &f = p.figures;
            rows.append(QStringList { p.name, p.area, p.address, p.contact, balanceText(f.opening, u"0.00"_s),
                                      movementText(f.debit, u"0.00"_s), movementText(f.credit, u"0.00"_s),
                                      balanceText(f.closing, u"0.00"_s) }
                            .join(u'|'));
        }
        return rows;
    }

    static PartyOverviewRequest august() { return { August1, August31, PartyType::All, {}, {} }; }

    ConfirmationRequest letters(const QStringList &codes, bool adDates = true)
    {
        return { codes, August1, August31, u"16/05/2081"_s, adDates };
    }
};

TEST_P(PartyOverview, OpeningMovementsAndBalanceOfThePeriodWithCreditBalancesShown)
{
    // The receipt on the first day counts in Credit; the invoice after the period nowhere;
    // the vendor's credit balances are shown as such; a party without postings is listed
    // empty, one with postings after the period only is not listed.
    EXPECT_EQ(overview(august()),
              (QStringList { u"Bishal Suppliers|Pokhara|||1500.00 Cr|500.00||1000.00 Cr"_s,
                             u"Hari Traders|Kathmandu||||300.00||300.00"_s,
                             u"Ram's Store|Kathmandu|New Road Ward 4 Nepal|01-4222111|5000.00|2000.00|3000.00|4000.00"_s,
                             u"Sita Traders|||||||"_s }));
}

TEST_P(PartyOverview, TypeNameAndAreaNarrowTheList)
{
    struct Case
    {
        const char *name;
        PartyType type;
        QString partyName;
        QString areaName;
        QStringList parties;
    };
    const Case cases[] = {
        { "customers", PartyType::Customer, {}, {}, { u"Hari Traders"_s, u"Ram's Store"_s, u"Sita Traders"_s } },
        { "vendors", PartyType::Vendor, {}, {}, { u"Bishal Suppliers"_s, u"Hari Traders"_s } },
        { "the name's beginning in any case", PartyType::All, u" rAM "_s, {}, { u"Ram's Store"_s } },
        { "the area's beginning drops parties without one", PartyType::All, {}, u"kath"_s,
          { u"Hari Traders"_s, u"Ram's Store"_s } },
        { "a percent sign is a character", PartyType::All, u"%"_s, {}, {} },
        { "so is an underscore", PartyType::All, u"R_m"_s, {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList names;
        for (const PartyOverviewRow &p : partyOverview(*company, { August1, August31, c.type, c.partyName, c.areaName }))
            names.append(p.name);
        EXPECT_EQ(names, c.parties);
    }
}

TEST_P(PartyOverview, TheLettersRecordSetsAndTheirDates)
{
    ConfirmationData data = readBalanceConfirmation(*company, letters({ u"V1"_s, u"C1"_s, u"C2"_s }));
    // By name whatever the order of marking; no row for a party without postings.
    ASSERT_EQ(data.summary.size(), 2);
    const ConfirmationSummary &vendor = data.summary.at(0);
    const ConfirmationSummary &customer = data.summary.at(1);
    EXPECT_EQ(vendor.name, u"Bishal Suppliers"_s);
    EXPECT_EQ(customer.name, u"Ram's Store"_s);
    EXPECT_EQ(QStringList({ customer.addressI, customer.addressII, customer.country, customer.pan }),
              QStringList({ u"New Road"_s, u"Ward 4"_s, u"Nepal"_s, u"301234567"_s }));
    EXPECT_EQ(QStringList({ customer.date, customer.miti, customer.asOnDate }),
              QStringList({ u"31/08/2024"_s, u"16/05/2081"_s, u"31/08/2024"_s }));
    const auto figures = [](const PartyFigures &f) {
        return QStringList { f.opening.toPlainString(), f.debit.toPlainString(), f.credit.toPlainString(),
                             f.closing.toPlainString() }
            .join(u'|');
    };
    EXPECT_EQ(figures(customer.figures), u"5000|2000|3000|4000"_s);
    EXPECT_EQ(figures(vendor.figures), u"-1500|500|0|-1000"_s);

    // The period's movements by counter account, seen from the party: the invoice's sales
    // and VAT credits as its debits, the receipt against the voucher's cash book.
    const auto movements = [&data](const QString &code) {
        QStringList rows;
        for (const ConfirmationDetail &d : data.detailOf(code))
            rows.append(QStringList { d.source, d.accountCode, d.accountName, d.debit.toPlainString(),
                                      d.credit.toPlainString() }
                            .join(u'|'));
        return rows;
    };
    EXPECT_EQ(movements(u"C1"_s), (QStringList { u"CB|CASH|Cash In Hand|0|3000"_s, u"SB|SALES|Sales Account|1800|0"_s,
                                                 u"SB|VAT|VAT Payable|200|0"_s }));
    EXPECT_EQ(movements(u"V1"_s), QStringList { u"CB|CASH|Cash In Hand|500|0"_s });
    EXPECT_TRUE(movements(u"C2"_s).isEmpty());

    // An opening balance voucher of the period holds other ledgers' openings: the party's own
    // line is its movement, not those.
    post(u"OB"_s, u"OB-2"_s, u"C2"_s, August1, 100, 0);
    post(u"OB"_s, u"OB-2"_s, u"CASH"_s, August1, 50, 0);
    post(u"OB"_s, u"OB-2"_s, u"PUR"_s, August1, 0, 150);
    data = readBalanceConfirmation(*company, letters({ u"C2"_s }));
    EXPECT_EQ(movements(u"C2"_s), QStringList { u"OB|C2|Sita Traders|100|0"_s });

    // Working in Miti, the letter says "as on" in Miti.
    data = readBalanceConfirmation(*company, letters({ u"C1"_s }, false));
    ASSERT_EQ(data.summary.size(), 1);
    EXPECT_EQ(data.summary.at(0).asOnDate, u"16/05/2081"_s);
    EXPECT_EQ(data.summary.at(0).date, u"31/08/2024"_s);
}

// The texts a page of a paginated job shows.
QStringList pageTexts(const print::PrintEngine &engine, int page)
{
    QStringList texts;
    for (const print::PageItem &item : engine.PageList.at(page)) {
        if (const auto *label = std::get_if<print::clsLabelAttributes>(&item))
            texts.append(QString(label->Caption).replace(u"&&"_s, u"&"_s));
        if (const auto *table = std::get_if<print::clsTableAttributes>(&item))
            for (const QStringList &row : table->TextArray)
                texts.append(row.mid(0, 3).join(u'|'));
    }
    return texts;
}

TEST_P(PartyOverview, OneLetterAPartyWithItsFiguresAndAPdfFileOfThemAll)
{
    const ConfirmationData data = readBalanceConfirmation(*company, letters({ u"C1"_s, u"V1"_s }));
    print::PrintEngine engine(std::make_unique<print::fakes::FakePrinter>());
    const auto job = buildConfirmationLetters(engine, data, { u"0.00"_s, u"01/08/2024"_s, u"31/08/2024"_s });
    print::paginateFor(job, nullptr, 96, 96);
    ASSERT_EQ(job->PageCount(), 2);

    const QStringList vendor = pageTexts(engine, 0);
    EXPECT_TRUE(vendor.contains(u"Bishal Suppliers"_s));
    EXPECT_TRUE(vendor.contains(u"Subject: Confirmation of Balance as on 31/08/2024"_s));
    EXPECT_TRUE(vendor.contains(u"1500.00 Cr"_s)) << "the opening credit balance";
    EXPECT_TRUE(vendor.contains(u"1000.00 Cr"_s)) << "the closing credit balance";

    const QStringList customer = pageTexts(engine, 1);
    // The accounts in their order, each with its debit or credit; the total of those shown.
    EXPECT_EQ(customer.mid(customer.indexOf(u"Particulars"_s), 15),
              (QStringList { u"Particulars"_s, u"Debit"_s, u"Credit"_s, u"Cash In Hand"_s, QString(), u"3000.00"_s,
                             u"Sales Account"_s, u"1800.00"_s, QString(), u"VAT Payable"_s, u"200.00"_s, QString(),
                             u"Total"_s, u"2000.00"_s, u"3000.00"_s }));
    for (const QString &text : { u"Ram's Store"_s, u"New Road"_s, u"PAN: 301234567"_s, u"5000.00 Dr"_s,
                                 u"4000.00 Dr"_s })
        EXPECT_TRUE(customer.contains(text)) << text.toStdString();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(u"letters.pdf"_s);
    print::saveJobAsPdf(job, nullptr, path);
    EXPECT_EQ(print::fakes::PdfPrinter::pagesOf(path), 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF")) << "the file is whole";
}

TEST_P(PartyOverview, ALongListOfAccountsCarriesTheLetterOntoFurtherPagesWithinTheirBottom)
{
    // Seventy counter accounts for one party in the period.
    for (int i = 1; i <= 70; ++i) {
        const QString code = u"A"_s + QString::number(i).rightJustified(2, u'0');
        ledger(code, u"Account "_s + code, code, u"Other"_s);
        post(u"JV"_s, u"JV-"_s + code, u"C2"_s, QDate(2024, 8, 5), 10, 0);
        post(u"JV"_s, u"JV-"_s + code, code, QDate(2024, 8, 5), 0, 10);
    }
    const ConfirmationData data = readBalanceConfirmation(*company, letters({ u"C2"_s }));
    ASSERT_EQ(data.detail.size(), 70);
    print::PrintEngine engine(std::make_unique<print::fakes::FakePrinter>());
    const auto job = buildConfirmationLetters(engine, data, { u"0.00"_s, u"01/08/2024"_s, u"31/08/2024"_s });
    print::paginateFor(job, nullptr, 96, 96);
    ASSERT_GE(job->PageCount(), 2);

    const double bottom = job->PrintableHeight() - job->BottomMargin() + 1e-6;
    int accounts = 0;
    for (int page = 0; page < job->PageCount(); ++page) {
        SCOPED_TRACE(page);
        for (const print::PageItem &item : engine.PageList.at(page)) {
            if (const auto *label = std::get_if<print::clsLabelAttributes>(&item)) {
                EXPECT_LE(label->Bottom, bottom) << label->Caption.toStdString();
                accounts += label->Caption.startsWith(u"Account A"_s) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(accounts, 70);
    QStringList texts;
    for (int page = 0; page < job->PageCount(); ++page)
        texts += pageTexts(engine, page);
    EXPECT_EQ(texts.mid(texts.indexOf(u"Total"_s), 3), (QStringList { u"Total"_s, u"700.00"_s, u"0.00"_s }));
    EXPECT_TRUE(texts.contains(u"700.00 Dr"_s)) << "the closing balance";
    EXPECT_TRUE(pageTexts(engine, job->PageCount() - 1).contains(u"Signature and Stamp"_s));
}

// Printers for the window's previews: a sheet with a printer's margins.
class FakeDevices final : public docprint::PrintDevices
{
public:
    std::unique_ptr<print::PrinterPort> printerPort(const QString &) const override
    {
        return std::make_unique<print::fakes::FakePrinter>();
    }
};

class PartyOverviewForm : public PartyOverview
{
protected:
    void SetUp() override
    {
        PartyOverview::SetUp();
        if (HasFatalFailure())
            return;
        session().ReportDateFrom = August1;
        session().ReportDateTo = August31;
        m_previous = docprint::setPrintDevices(&m_devices);
        // Admin logged in, whose rights the party's ledger opens under.
        server().create(u"ZENK"_s);
        auto system = server().open(u"ZENK"_s);
        createSystemTables(*system);
        Connections::instance().setSystem(std::move(system));
        session().CurrentUser = u"Admin"_s;
        db::Connection *c = company;
        FormRegistry::instance().add(u"FrmGeneralLedger"_s, [c](QWidget *parent) -> QWidget * {
            return new MasterEntryForm(*masters::findMaster(u"FrmGeneralLedger"_s), *c, parent);
        });
        form = std::make_unique<FrmBalanceConfirmation>(*company, *company);
        ASSERT_TRUE(test::showActive(*form));
    }
    void TearDown() override
    {
        if (form && form->letterPreview())
            delete form->letterPreview();
        form.reset();
        // The ledger form lives on the registry's single instance; it goes with the books.
        delete FormRegistry::instance().instanceOf(u"FrmGeneralLedger"_s);
        docprint::setPrintDevices(m_previous);
        Connections::instance().reset();
        PartyOverview::TearDown();
    }

    QAbstractButton *button(const char *name) const { return control<QAbstractButton>(*form, name); }
    QLineEdit *box(const char *name) const { return control<QLineEdit>(*form, name); }
    const ui::GridModel &grid() const { return form->grid()->model(); }
    void clickCell(int row, int col)
    {
        ui::Grid *g = form->grid();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(row, col).center());
    }
    int rowOf(const QString &name) const
    {
        for (int row = 1; row < grid().rows(); ++row)
            if (grid().text(row, 2) == name)
                return row;
        return -1;
    }

    test::MessageScript messages;
    std::unique_ptr<FrmBalanceConfirmation> form;

private:
    FakeDevices m_devices;
    docprint::PrintDevices *m_previous = nullptr;
};

TEST_P(PartyOverviewForm, SearchMarkAndPrintTheLettersOfTheSearchedPeriod)
{
    EXPECT_EQ(form->windowTitle(), u"Party Overview"_s);
    EXPECT_EQ(box("TxtDateFrom")->text(), u"01/08/2024"_s);
    EXPECT_EQ(box("TxtDateTo")->text(), u"31/08/2024"_s);
    QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
    // Four parties and the empty bold row after them.
    ASSERT_EQ(grid().rows(), 6);
    const int ram = rowOf(u"Ram's Store"_s);
    const int bishal = rowOf(u"Bishal Suppliers"_s);
    EXPECT_EQ(grid().text(ram, 0), u"C1"_s);
    EXPECT_EQ(grid().text(ram, 9), u"4000.00"_s);
    EXPECT_EQ(grid().text(bishal, 9), u"1000.00 Cr"_s);
    EXPECT_TRUE(grid().text(5, 0).isEmpty());

    messages.information(u"please Select Party From Below List."_s);
    QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);
    messages.verify();
    EXPECT_EQ(form->letterPreview(), nullptr);

    // Space marks the current row and unmarks it again; a click marks in the mark column
    // only; the empty last row takes no mark.
    form->grid()->setFocus();
    form->grid()->setCurrentCell(ram, 2);
    QTest::keyClick(form->grid(), Qt::Key_Space);
    EXPECT_TRUE(form->isMarked(ram));
    QTest::keyClick(form->grid(), Qt::Key_Space);
    EXPECT_FALSE(form->isMarked(ram));
    clickCell(bishal, 2);
    EXPECT_FALSE(form->isMarked(bishal));
    clickCell(bishal, 1);
    EXPECT_TRUE(form->isMarked(bishal));
    EXPECT_EQ(grid().text(bishal, 1), FrmBalanceConfirmation::Marked);
    clickCell(5, 1);
    EXPECT_FALSE(form->isMarked(5));
    QTest::mouseClick(button("TestButton1"), Qt::LeftButton);
    for (int row = 1; row <= 4; ++row)
        EXPECT_TRUE(form->isMarked(row)) << row;
    EXPECT_EQ(grid().text(5, 1), QString());

    // A date typed after the search changes nothing in the letters: their figures and
    // their "as on" are the searched period's.
    box("TxtDateTo")->setText(u"15/08/2024"_s);
    QTest::mouseClick(button("cmdPrint"), Qt::LeftButton);
    const ConfirmationData &letters = form->lastLetters();
    ASSERT_EQ(letters.summary.size(), 3) << "Sita Traders has nothing posted";
    const ConfirmationSummary &customer = letters.summary.at(2);
    EXPECT_EQ(customer.name, u"Ram's Store"_s);
    EXPECT_EQ(customer.asOnDate, u"31/08/2024"_s);
    EXPECT_EQ(customer.figures.closing.toPlainString(), u"4000"_s);
    ASSERT_NE(form->letterPreview(), nullptr);
    EXPECT_EQ(form->letterPreview()->pageCount(), 3);
}

TEST_P(PartyOverviewForm, PartyDetailOpensThePartysLedgerAndARefusedDateKeepsTheGrid)
{
    QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
    ASSERT_EQ(grid().rows(), 6);

    // The empty last row opens nothing.
    form->grid()->setCurrentCell(5, 2);
    QTest::mouseClick(button("TestButton3"), Qt::LeftButton);
    EXPECT_EQ(FormRegistry::instance().instanceOf(u"FrmGeneralLedger"_s), nullptr);

    form->grid()->setCurrentCell(rowOf(u"Ram's Store"_s), 2);
    QTest::mouseClick(button("TestButton3"), Qt::LeftButton);
    QWidget *ledger = FormRegistry::instance().instanceOf(u"FrmGeneralLedger"_s);
    ASSERT_NE(ledger, nullptr);
    EXPECT_TRUE(ledger->isVisible());
    EXPECT_EQ(control<QLineEdit>(*ledger, "TxtDesc")->text(), u"Ram's Store"_s);
    EXPECT_EQ(control<QLineEdit>(*ledger, "TxtStName")->text(), u"C1"_s) << "the party's record is shown";

    box("TxtDateFrom")->setText(u"32/13/2024"_s);
    messages.information(u"Invalid Date."_s);
    QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
    messages.verify();
    EXPECT_EQ(grid().rows(), 6);
    EXPECT_EQ(grid().text(rowOf(u"Ram's Store"_s), 9), u"4000.00"_s);

    // A period that ends before it starts is refused at its start.
    box("TxtDateFrom")->setText(u"01/09/2024"_s);
    messages.information(u"Date From Cannot be Greater Than Date To."_s);
    QTest::mouseClick(button("Cmdok"), Qt::LeftButton);
    messages.verify();
    EXPECT_TRUE(box("TxtDateFrom")->hasFocus());
    EXPECT_EQ(box("TxtDateFrom")->selectedText(), u"01/09/2024"_s);
    EXPECT_EQ(grid().rows(), 6);
    EXPECT_EQ(grid().text(rowOf(u"Ram's Store"_s), 9), u"4000.00"_s);
}

VANTREL_ON_BOTH_ENGINES(PartyOverview);
VANTREL_ON_BOTH_ENGINES(PartyOverviewForm);

} // namespace partyoverview_test
