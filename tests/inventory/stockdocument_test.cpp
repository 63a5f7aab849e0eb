#include "core/entry/validators.h"
#include "inventory/documents/stockdocument.h"
#include "inventory/documents/stockentry.h"
#include "inventory/valuation/valuationwriter.h"
#include "tests/core/companytest.h"
#include "vouchers/posting/posting.h"

using namespace vantrel;
using namespace vantrel::inventory;
using namespace Qt::StringLiterals;

namespace {

TEST(StockDocumentArithmetic, LineFiguresAsTheRowEditorsWorkThem)
{
    struct Case
    {
        const char *qty;
        const char *rate;
        const char *amount; // quantity as typed times rate, "0.00"
        const char *shownQty; // "0.000"
    };
    const Case cases[] = {
        { "5", "12.5", "62.50", "5.000" },
        { "1.0006", "100", "100.06", "1.001" },
        { "", "12.5", "0.00", "" },
        { "2kg", "3", "6.00", "2.000" },
        { ".", "3", "0.00", "0.000" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qty);
        EXPECT_EQ(lineAmountText(QString::fromLatin1(c.qty), QString::fromLatin1(c.rate), u"0.00"_s),
                  QString::fromLatin1(c.amount));
        EXPECT_EQ(formatQuantityText(QString::fromLatin1(c.qty), u"0.000"_s), QString::fromLatin1(c.shownQty));
    }
    EXPECT_EQ(netAmountText({ u"62.50"_s, u""_s, u"100.06"_s }, u"0.00"_s), u"162.56"_s);
    EXPECT_EQ(netAmountText({}, u"0.00"_s), u"0.00"_s);
    // The bill of material's quantity from factor and alternate quantity.
    EXPECT_EQ(factorQuantityText(u"3"_s, u"2.5"_s, u"0.000"_s), u"7.500"_s);
    EXPECT_EQ(factorQuantityText(u""_s, u"2.5"_s, u"0.000"_s), u"0.000"_s);
}

TEST(StockDocumentKinds, CaptionsTablesAndMessages)
{
    EXPECT_EQ(stockKinds().size(), 8);
    const StockKindInfo &sa = stockKind(StockKind::SA);
    EXPECT_EQ(sa.detailsBlankMessage(), u"Stock Adjustment Details Cannot Left Blank."_s);
    EXPECT_EQ(sa.duplicateMessage(), u"Stock Adjustment Number Cannot be Duplicate."_s);
    EXPECT_EQ(stockKind(StockKind::MI).duplicateMessage(), u"Material Issue Cannot be Duplicate."_s);
    EXPECT_EQ(stockKind(StockKind::FR).notFoundMessage(), u"Finished Goods Return Number Not Exists."_s);
    EXPECT_EQ(stockKind(StockKind::BOM).listEmptyMessage(), u"Bill Of Material Not Exists."_s);
    EXPECT_TRUE(stockKind(StockKind::BOM).postedSource.isEmpty());
    EXPECT_TRUE(stockKind(StockKind::OB).numbering.isEmpty());
    EXPECT_EQ(stockKindOfForm(u"FrmFinishedGoodsReceive"_s)->kind, StockKind::FI);
    // The grids: 17 columns on SA and OB, 11 on GT, 9 on BOM, 18 on the production kinds.
    EXPECT_EQ(sa.columns.size(), 17);
    EXPECT_EQ(stockKind(StockKind::GT).columns.size(), 11);
    EXPECT_EQ(stockKind(StockKind::BOM).columns.size(), 9);
    EXPECT_EQ(stockKind(StockKind::FR).columns.size(), 18);
    EXPECT_EQ(stockKind(StockKind::OB).columns.at(12).heading, u"Mfg No"_s);
    EXPECT_EQ(stockKind(StockKind::FR).columns.at(14).heading, u"Udf1"_s);
    EXPECT_EQ(stockKind(StockKind::MI).column(LineField::Amount), 9);
}

class StockDocumentTest : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        addProduct(u"SOAP"_s, u"Soap"_s);
        addProduct(u"OIL"_s, u"Oil"_s);
        company->execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES "
                         "('MAIN', 'Main Store', 'MAIN'), ('SHOP', 'Shop Floor', 'SHOP')"_s);
        company->execute(u"INSERT INTO CostCenter (CCCode, CCDesc, CCShortName) VALUES "
                         "('PLANT', 'Plant One', 'PLANT')"_s);
        settings.companyStartDate = QDate(2024, 7, 16);
    }

    StockLine line(const QString &product, const QString &qty, const QString &rate = u"10"_s,
                   const QString &godown = u"Main Store"_s)
    {
        StockLine l;
        l.product = product;
        l.godown = godown;
        l.qty = qty;
        l.rate = rate;
        l.amount = lineAmountText(qty, rate, u"0.00"_s);
        return l;
    }

    StockDocument document(StockKind kind, const QString &vno)
    {
        StockDocument doc;
        doc.kind = kind;
        doc.vno = vno;
        doc.date = QDate(2024, 8, 5);
        doc.miti = u"21/04/2081"_s;
        if (stockKind(kind).headerCostCentre)
            doc.costCentre = u"Plant One"_s;
        doc.lines = { line(u"Soap"_s, u"5"_s) };
        return doc;
    }

    // A bill of material for 7.5 of Soap at factor 3, without lines.
    static StockDocument billOfMaterial(const QString &vno)
    {
        StockDocument bom;
        bom.kind = StockKind::BOM;
        bom.vno = vno;
        bom.bomDesc = u"Soap cake"_s;
        bom.product = u"Soap"_s;
        bom.qty = u"7.5"_s;
        bom.factor = u"3"_s;
        return bom;
    }

    // An edit or a deletion saves over the document as its form loaded it: the stamp is the
    // one stored now.
    SaveOutcome save(StockDocument doc, RecordMode mode = RecordMode::New, bool answer = true)
    {
        if (mode != RecordMode::New)
            doc.stamp = stamps::readStamp(*company, storedStockDocument(doc.kind, doc.vno));
        SaveSeams seams;
        seams.ask = [answer](const QString &) { return answer; };
        return SaveStockDocument(*company, doc, mode, settings, seams);
    }

    // Return `number` of `kind` as filled from document `source`, its reference the fill's.
    StockDocument filledReturn(StockKind kind, const QString &number, const QString &source)
    {
        StockDocument ret = document(kind, number);
        const ReturnFill filled = FillReturn(*company, kind, { source }, {}, number);
        ret.refNo = filled.refList;
        ret.lines = filled.lines;
        return ret;
    }

    int count(const QString &sql, const QVariantList &params = {})
    {
        return int(company->scalar(sql, params).toLongLong());
    }

    SaveSettings settings;
};

TEST_P(StockDocumentTest, ABlankMiddleRowLeavesAGapAndLinesLoadInOrder)
{
    StockDocument doc = document(StockKind::SA, u"SA1"_s);
    doc.adjustIn = false;
    doc.lines = { line(u"Soap"_s, u"5"_s), StockLine {}, line(u"Oil"_s, u"2"_s, u"7.5"_s) };
    const SaveOutcome saved = save(doc);
    ASSERT_EQ(saved.status, SaveOutcome::Saved) << saved.message.toStdString();
    const db::Rows lines = company->select(u"SELECT SNo FROM StockAdjDetails ORDER BY SNo"_s);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.first().integer(0), 1);
    EXPECT_EQ(db::Rows::Row(&lines, 1).integer(0), 3);
    EXPECT_EQ(company->scalar(u"SELECT AdjType FROM StockAdjMaster WHERE VNo = 'SA1'"_s).toString(), u"O"_s);
    // "Out" posts out rows.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'SA' AND OutQty <> 0 AND InQty = 0"_s), 2);

    // Stored SNo 1, 3 and 7 show as rows 1 to 3, in that order.
    company->execute(u"UPDATE StockAdjDetails SET SNo = 7 WHERE SNo = 3"_s);
    company->execute(u"INSERT INTO StockAdjDetails (VNo, SNo, PCode, AltQty, Qty, LocalRate, LocalAmt) "
                     "VALUES ('SA1', 3, 'OIL', 0, 1, 2, 2)"_s);
    const auto found = FindStockDocument(*company, StockKind::SA, u"SA1"_s);
    ASSERT_TRUE(found);
    const StockDocument loaded = LoadStockDocument(*company, StockKind::SA, found->first(), {});
    ASSERT_EQ(loaded.lines.size(), 3);
    EXPECT_EQ(loaded.lines.at(0).qty, u"5.000"_s);
    EXPECT_EQ(loaded.lines.at(0).godown, u"Main Store"_s);
    EXPECT_EQ(loaded.lines.at(1).qty, u"1.000"_s);
    EXPECT_EQ(loaded.lines.at(2).rate, u"7.50"_s);
    EXPECT_EQ(loaded.lines.at(2).amount, u"15.00"_s);
    EXPECT_TRUE(loaded.lines.at(2).altQty.isEmpty()); // an alternate quantity of 0 is left empty
    EXPECT_FALSE(loaded.adjustIn);
    EXPECT_FALSE(FindStockDocument(*company, StockKind::SA, u"SA2"_s));
}

TEST_P(StockDocumentTest, ChecksRefuseBeforeAnythingIsWritten)
{
    struct Case
    {
        const char *name;
        StockKind kind;
        std::function<void(StockDocument &)> change;
        const char *message;
        SaveFocus focus;
    };
    const Case cases[] = {
        { "empty first row", StockKind::GT,
          [this](StockDocument &d) { d.lines = { StockLine {}, line(u"Soap"_s, u"1"_s) }; },
          "Godown Transfer Details Cannot Left Blank.", SaveFocus::Grid },
        { "opening on the first day of the period", StockKind::OB,
          [](StockDocument &d) { d.date = QDate(2024, 7, 16); },
          "Opening Balance Date Should Be Less Than Fisical Start Date", SaveFocus::Date },
        { "opening without a date", StockKind::OB, [](StockDocument &d) { d.date = QDate(); },
          "Invalid Stock Opening Balance Date.", SaveFocus::Date },
        { "cost centre before the grid", StockKind::MI,
          [](StockDocument &d) {
              d.costCentre.clear();
              d.lines.clear();
          },
          "Cost Center Cannot Left Blank.", SaveFocus::CostCentre },
        { "bill of material of quantity 0", StockKind::BOM,
          [](StockDocument &d) {
              d.bomDesc = u"Soap cake"_s;
              d.product = u"Soap"_s;
              d.qty = u"0"_s;
          },
          "Quantity Cannot Be Less Than Zero.", SaveFocus::Qty },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StockDocument doc = document(c.kind, u"X1"_s);
        c.change(doc);
        const SaveOutcome outcome = save(doc);
        EXPECT_EQ(outcome.status, SaveOutcome::Refused);
        EXPECT_EQ(outcome.message, QString::fromLatin1(c.message));
        EXPECT_EQ(outcome.focus, c.focus);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction"_s), 0);

    // The day before the period is an opening date; DELETE does not test the date.
    StockDocument ob = document(StockKind::OB, u"OB1"_s);
    ob.date = QDate(2024, 7, 15);
    EXPECT_EQ(save(ob).status, SaveOutcome::Saved);
    ob.date = QDate(2024, 7, 20);
    EXPECT_EQ(save(ob, RecordMode::Delete).status, SaveOutcome::Saved);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockOpeningMaster"_s), 0);
}

TEST_P(StockDocumentTest, AnOpeningStandsOnTheClosingStockLedgerBesideALedgerOpening)
{
    addGroup(u"STOCK"_s, u"Stock-in-Hand"_s, u"Assets"_s);
    addGroup(u"CAPITAL"_s, u"Capital Account"_s, u"Liabilities"_s);
    addLedger({ u"CLOSBS"_s, u"Closing Stock"_s, u"Others"_s, u"STOCK"_s });
    addLedger({ u"CAP"_s, u"Capital"_s, u"Others"_s, u"CAPITAL"_s });
    setSettings(u"N"_s, u"N"_s, u"N"_s);
    company->execute(u"UPDATE SystemControl SET ClosingBS = 'CLOSBS'"_s);
    // A ledger opening of the same number, posted as its form posts it.
    company->execute(u"INSERT INTO OpeningMaster (VNo, VDate, VMiti, VTime, CurrRate, UserCode) "
                     u"VALUES ('OB1', ?, '31/03/2081', ?, 0, 0)"_s,
                     { QDate(2024, 7, 15), QDateTime(QDate(2024, 7, 15), QTime(9, 0)) });
    company->execute(u"INSERT INTO OpeningDetails (VNo, SNo, GLCode, DrCurrAmt, CrCurrAmt, DrLocalAmt, CrLocalAmt) "
                     u"VALUES ('OB1', 1, 'CAP', 0, 80, 0, 80)"_s);
    posting::postAcTransaction(*company, u"OB"_s, u"OB1"_s, true);

    // "Ledger Sno Dr/Cr" of the opening rows, and the kept balance of the stock ledger.
    const auto books = [&]() {
        QStringList rows;
        for (const auto &r : company->select(u"SELECT GLCode, Sno, LocalDrAmt, LocalCrAmt, VDate FROM ACTransaction "
                                             u"WHERE Source = 'OB' AND VNo = 'OB1' ORDER BY Sno"_s)) {
            EXPECT_EQ(r.date(4), QDate(2024, 7, 15));
            rows << u"%1 %2 %3/%4"_s.arg(r.text(0), r.text(1), r.amount(2).toString(2), r.amount(3).toString(2));
        }
        const QVariant kept = company->scalar(
            u"SELECT COALESCE(SUM(LocalDrAmt - LocalCrAmt), 0) FROM LedgerBalance WHERE GLCode = 'CLOSBS'"_s);
        rows << u"kept "_s + QString::number(kept.toDouble(), 'f', 2);
        return rows;
    };
    StockDocument ob = document(StockKind::OB, u"OB1"_s);
    ob.date = QDate(2024, 7, 15);
    ob.lines = { line(u"Soap"_s, u"5"_s), line(u"Oil"_s, u"2"_s, u"7.5"_s) };
    ASSERT_EQ(save(ob).status, SaveOutcome::Saved);
    EXPECT_EQ(books(), (QStringList { u"CLOSBS 0 65.00/0.00"_s, u"CAP 1 0.00/80.00"_s, u"kept 65.00"_s }));
    ob.lines.removeLast();
    ASSERT_EQ(save(ob, RecordMode::Edit).status, SaveOutcome::Saved);
    EXPECT_EQ(books(), (QStringList { u"CLOSBS 0 50.00/0.00"_s, u"CAP 1 0.00/80.00"_s, u"kept 50.00"_s }));
    ASSERT_EQ(save(ob, RecordMode::Delete).status, SaveOutcome::Saved);
    EXPECT_EQ(books(), (QStringList { u"CAP 1 0.00/80.00"_s, u"kept 0.00"_s }));
    // The ledger opening posted again keeps the stock opening's row, and no closing-stock
    // ledger named leaves the stock out of the ledger.
    ASSERT_EQ(save(ob).status, SaveOutcome::Saved);
    posting::postAcTransaction(*company, u"OB"_s, u"OB1"_s, true);
    EXPECT_EQ(books(), (QStringList { u"CLOSBS 0 50.00/0.00"_s, u"CAP 1 0.00/80.00"_s, u"kept 50.00"_s }));
    company->execute(u"UPDATE SystemControl SET ClosingBS = NULL"_s);
    ASSERT_EQ(save(ob, RecordMode::Edit).status, SaveOutcome::Saved);
    EXPECT_EQ(books(), (QStringList { u"CAP 1 0.00/80.00"_s, u"kept 0.00"_s }));
}

TEST_P(StockDocumentTest, EveryKindWithAClassBoxKeepsTheClassTyped)
{
    company->execute(u"INSERT INTO Class (ClassCode, ClassDesc, ClassShortName, Segment) "
                     "VALUES ('C1', 'Export', 'EXP', '1')"_s);
    for (const StockKind kind : { StockKind::SA, StockKind::GT, StockKind::OB, StockKind::MI, StockKind::FI }) {
        const StockKindInfo &k = stockKind(kind);
        SCOPED_TRACE(k.masterTable.toStdString());
        StockDocument doc = document(kind, u"C-1"_s);
        if (kind == StockKind::OB)
            doc.date = QDate(2024, 7, 15); // before the period
        doc.classText = u"EXP"_s;
        const SaveOutcome saved = save(doc);
        ASSERT_EQ(saved.status, SaveOutcome::Saved) << saved.message.toStdString();
        // The master's name comes from the fixed kind description.
        EXPECT_EQ(company->scalar(u"SELECT ClassCode1 FROM "_s + k.masterTable + u" WHERE VNo = ?"_s, { u"C-1"_s })
                      .toString(),
                  u"C1"_s);
    }
}

TEST_P(StockDocumentTest, EditKeepsTheTimeAndDeleteAsksFirst)
{
    StockDocument doc = document(StockKind::GT, u"GT1"_s);
    doc.lines = { line(u"Soap"_s, u"4"_s), line(u"Oil"_s, u"1"_s) };
    doc.lines[0].inGodown = u"Shop Floor"_s;
    doc.lines[1].inGodown = u"Main Store"_s; // the same godown on both sides still posts two rows
    ASSERT_EQ(save(doc).status, SaveOutcome::Saved);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'GT' AND VNo = 'GT1'"_s), 4);
    const QDateTime stamped(QDate(2024, 8, 5), QTime(9, 41));
    company->execute(u"UPDATE GodownTransferMaster SET VTime = ?"_s, { stamped });

    doc.lines.removeLast();
    ASSERT_EQ(save(doc, RecordMode::Edit).status, SaveOutcome::Saved);
    EXPECT_EQ(db::toDateTime(company->scalar(u"SELECT VTime FROM GodownTransferMaster"_s)), stamped);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GodownTransferDetails"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'GT'"_s), 2);

    EXPECT_EQ(save(doc, RecordMode::Delete, false).status, SaveOutcome::Declined);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'GT'"_s), 2);
    ASSERT_EQ(save(doc, RecordMode::Delete, true).status, SaveOutcome::Saved);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GodownTransferMaster"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction"_s), 0);
}

TEST_P(StockDocumentTest, AFailedSaveWritesNothing)
{
    ASSERT_EQ(save(document(StockKind::FI, u"FI1"_s)).status, SaveOutcome::Saved);
    StockDocument doc = document(StockKind::FI, u"FI1"_s);
    doc.lines = { line(u"Oil"_s, u"9"_s), line(u"Ghee"_s, u"1"_s) };
    const SaveOutcome outcome = save(doc, RecordMode::Edit);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message, u"Line 2 (Ghee): Product Description Does Not Exists."_s);
    // The stored document and its postings are as they were.
    EXPECT_EQ(company->scalar(u"SELECT PCode FROM FinishedGoodsRecDetails"_s).toString(), u"SOAP"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'FI' AND InQty = 5"_s), 1);
    // A number already used is refused by the master's key.
    EXPECT_EQ(save(document(StockKind::FI, u"FI1"_s)).status, SaveOutcome::Failed);
}

TEST_P(StockDocumentTest, AnAutomaticSchemeTakesItsNumberAtTheSave)
{
    company->execute(u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                     "ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                     "CurrentNum, Enabled) VALUES (1, 'Issues', 'MI', ?, '', ?, '', 'A', 'MI-', '', 6, '1', 1, "
                     "999, 0, '0')"_s,
                     { QDate(2024, 7, 16), QDate(2025, 7, 16) });
    settings.numberingScheme = u"Issues"_s;
    settings.automaticNumber = true;
    const SaveOutcome first = save(document(StockKind::MI, u"MI-001"_s));
    ASSERT_EQ(first.status, SaveOutcome::Saved) << first.message.toStdString();
    EXPECT_EQ(first.number, u"MI-001"_s);
    // Another desk saved the number proposed here first: this save takes the next one.
    const SaveOutcome second = save(document(StockKind::MI, u"MI-001"_s));
    ASSERT_EQ(second.status, SaveOutcome::Saved) << second.message.toStdString();
    EXPECT_EQ(second.number, u"MI-002"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'MI' AND OutQty = 5"_s), 2);
}

TEST_P(StockDocumentTest, BillOfMaterialPostsNothingAndFillsAnIssue)
{
    StockDocument bom = billOfMaterial(u"B1"_s);
    StockLine oil = line(u"Oil"_s, u"2.5"_s);
    oil.altQty = u"1.25"_s;
    oil.costCentre = u"Plant One"_s;
    StockLine soap = line(u"Soap"_s, u"1"_s);
    bom.lines = { oil, soap };
    const SaveOutcome saved = save(bom);
    ASSERT_EQ(saved.status, SaveOutcome::Saved) << saved.message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction"_s), 0);
    EXPECT_EQ(company->scalar(u"SELECT CCCode FROM BillOfDetails WHERE SNo = 1"_s).toString(), u"PLANT"_s);
    // The description is one per bill.
    bom.vno = u"B2"_s;
    EXPECT_EQ(save(bom).status, SaveOutcome::Failed);

    const QList<StockLine> lines = FillIssueFromBillOfMaterial(*company, u"B1"_s, u"3"_s, {});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0).product, u"Oil"_s);
    EXPECT_EQ(lines.at(0).qty, u"7.500"_s);
    EXPECT_EQ(lines.at(0).altQty, u"3.750"_s);
    EXPECT_EQ(lines.at(0).costCentre, u"Plant One"_s);
    EXPECT_TRUE(lines.at(0).rate.isEmpty());
    EXPECT_TRUE(lines.at(1).altQty.isEmpty());
    EXPECT_TRUE(FillIssueFromBillOfMaterial(*company, u"  "_s, u"3"_s, {}).isEmpty());

    // The browse set of bills carries the finished product's names.
    const db::Rows bills = BrowseStockDocuments(*company, StockKind::BOM);
    ASSERT_EQ(bills.size(), 1);
    const StockDocument loaded = LoadStockDocument(*company, StockKind::BOM, bills.first(), { true });
    EXPECT_EQ(loaded.product, u"SOAP"_s);
    EXPECT_EQ(loaded.productOtherName, u"Soap"_s);
    EXPECT_EQ(loaded.qty, u"7.500"_s);
    EXPECT_EQ(loaded.factor, u"3"_s);
}

TEST_P(StockDocumentTest, AReturnIsFilledFromSeveralIssuesInNumberOrder)
{
    for (const char *vno : { "7", "3", "5" }) {
        StockDocument issue = document(StockKind::MI, QString::fromLatin1(vno));
        issue.remarks = u"issue "_s + issue.vno;
        issue.lines = { line(u"Soap"_s, issue.vno) };
        ASSERT_EQ(save(issue).status, SaveOutcome::Saved);
    }
    StockDocument later = document(StockKind::MI, u"9"_s);
    later.date = QDate(2024, 9, 1);
    ASSERT_EQ(save(later).status, SaveOutcome::Saved);

    const db::Rows offered = ReturnSources(*company, StockKind::MR, QDate(2024, 8, 5));
    ASSERT_EQ(offered.size(), 3); // the issue dated after the return is not offered
    EXPECT_EQ(offered.first().text(0), u"3"_s);

    const ReturnFill fill = FillReturn(*company, StockKind::MR, { u"7"_s, u"3"_s, u"5"_s }, {});
    EXPECT_EQ(fill.refList, u"3,5,7"_s);
    EXPECT_TRUE(fill.headerFound);
    EXPECT_EQ(fill.remarks, u"issue 3"_s);
    EXPECT_EQ(fill.costCentre, u"Plant One"_s);
    EXPECT_EQ(fill.refDate, QDate(2024, 8, 5));
    ASSERT_EQ(fill.lines.size(), 3);
    EXPECT_EQ(fill.lines.at(0).qty, u"3.000"_s);
    EXPECT_EQ(fill.lines.at(2).qty, u"7.000"_s);
    EXPECT_EQ(fill.lines.at(2).amount, u"70.00"_s);

    // The return saves its reference list and posts in rows.
    StockDocument ret = document(StockKind::MR, u"R1"_s);
    ret.refNo = fill.refList;
    ret.refDate = fill.refDate;
    ret.refMiti = fill.refMiti;
    ret.lines = fill.lines;
    ASSERT_EQ(save(ret).status, SaveOutcome::Saved);
    EXPECT_EQ(company->scalar(u"SELECT RefInvNo FROM MaterialIssueReturnMaster"_s).toString(), u"3,5,7"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'MR' AND InQty <> 0"_s), 3);
}

// Lines filled from a bill of material or from the documents a return names once reached
// the books with no batch and past the stock, never having met the rules of line entry.
TEST_P(StockDocumentTest, FilledLinesMeetTheStockAndBatchRulesAtSave)
{
    setSettings(u"W"_s, u"N"_s, u"N"_s);
    company->execute(u"UPDATE Product SET Batch = '1' WHERE PCode = 'OIL'"_s);
    // 1 Soap in stock, and 10 Oil in batch B7.
    StockDocument in = document(StockKind::SA, u"S0"_s);
    in.lines = { line(u"Soap"_s, u"1"_s), line(u"Oil"_s, u"10"_s) };
    in.lines[1].batchNo = u"B7"_s;
    ASSERT_EQ(save(in).status, SaveOutcome::Saved);
    StockDocument bom = document(StockKind::BOM, u"B1"_s);
    bom.bomDesc = u"Soap cake"_s;
    bom.product = u"Soap"_s;
    bom.qty = u"1"_s;
    bom.lines = { line(u"Soap"_s, u"2"_s), line(u"Oil"_s, u"1"_s) };
    ASSERT_EQ(save(bom).status, SaveOutcome::Saved);

    StockDocument issue = document(StockKind::MI, u"MI1"_s);
    issue.lines = FillIssueFromBillOfMaterial(*company, u"B1"_s, u"3"_s, {});
    ASSERT_EQ(issue.lines.size(), 2);
    SaveSeams seams;
    QStringList questions;
    bool answer = false;
    seams.ask = [&](const QString &question) {
        questions << question;
        return answer;
    };
    // Without anyone to ask, the batch-kept line is refused, naming it.
    SaveOutcome outcome = SaveStockDocument(*company, issue, RecordMode::New, settings, seams);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message, u"Line 2 (Oil): Batch No Cannot Left Blank."_s);
    EXPECT_EQ(outcome.focus, SaveFocus::Grid);
    // Asked, it takes the batch; the line short of stock is asked about, No declines.
    QList<int> askedRows;
    seams.batch = [&](int row, StockLine &l) {
        askedRows << row;
        l.batchNo = u"B7"_s;
    };
    outcome = SaveStockDocument(*company, issue, RecordMode::New, settings, seams);
    EXPECT_EQ(outcome.status, SaveOutcome::Declined);
    EXPECT_EQ(askedRows, QList<int> { 2 });
    EXPECT_EQ(questions, QStringList { u"Line 1 (Soap): Stock Is Not Available. Do You Want to Continue ?"_s });
    EXPECT_EQ(issue.lines.at(1).batchNo, u"B7"_s); // the batch asked for stays with its line
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM MaterialIssueMaster"_s), 0);
    answer = true;
    ASSERT_EQ(SaveStockDocument(*company, issue, RecordMode::New, settings, seams).status, SaveOutcome::Saved);
    EXPECT_EQ(askedRows.size(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'MI' AND PCode = 'OIL' AND "
                    "BatchNo = 'B7' AND OutQty = 3"_s),
              1);

    // A typed line met the stock check at line entry and is not asked again.
    StockDocument typed = document(StockKind::MI, u"MI2"_s);
    typed.lines = { line(u"Soap"_s, u"50"_s) };
    questions.clear();
    ASSERT_EQ(save(typed, RecordMode::New, false).status, SaveOutcome::Saved);
    EXPECT_TRUE(questions.isEmpty());

    // The returns: the material return receives (its lines keep their batches and no stock
    // is checked); the finished goods return issues, and is blocked past the stock.
    StockDocument materialReturn = document(StockKind::MR, u"MR1"_s);
    materialReturn.lines = FillReturn(*company, StockKind::MR, { u"MI1"_s }, {}).lines;
    EXPECT_EQ(save(materialReturn, RecordMode::New, false).status, SaveOutcome::Saved);
    StockDocument receipt = document(StockKind::FI, u"FI1"_s);
    receipt.lines = { line(u"Soap"_s, u"40"_s) };
    ASSERT_EQ(save(receipt).status, SaveOutcome::Saved); // Soap: 1 - 6 - 50 + 6 + 40 = -9
    setSettings(u"B"_s, u"N"_s, u"N"_s);
    StockDocument goodsReturn = document(StockKind::FR, u"FR1"_s);
    goodsReturn.lines = FillReturn(*company, StockKind::FR, { u"FI1"_s }, {}).lines;
    outcome = save(goodsReturn);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message, u"Line 1 (Soap): Stock Is Not Available."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM FinishedGoodsReturnMaster"_s), 0);
    // Deleting a document asks nothing of its lines.
    EXPECT_EQ(save(issue, RecordMode::Delete).status, SaveOutcome::Saved);
}

// The stock's value once every product is valued (first in, first out): what came in less
// what went out.
QString closingValue(db::Connection &company)
{
    {
        db::Transaction tx(company, db::Transaction::Write);
        RevalueStockAsOn(company, QDate(2024, 8, 31), u"0.00"_s);
        tx.commit();
    }
    return company
        .select(u"SELECT SUM(CASE WHEN InQty > 0 THEN StockValue ELSE -StockValue END) FROM StockTransaction"_s)
        .first()
        .amount(0)
        .toString(2);
}

// Returns give back no more than is still out of what they name, and what they name is
// not deleted under them: three returns of one issue, the edit of the first, a typed
// quantity beyond what is out; the deletes of the issue and of its bill.
TEST_P(StockDocumentTest, ReturnsOfAnIssueGiveBackNoMoreThanIsOut)
{
    StockDocument in = document(StockKind::SA, u"S0"_s);
    in.date = QDate(2024, 8, 1);
    in.lines = { line(u"Soap"_s, u"10"_s, u"10"_s), line(u"Oil"_s, u"20"_s, u"6"_s) };
    ASSERT_EQ(save(in).status, SaveOutcome::Saved);
    in.vno = u"S1"_s;
    in.date = QDate(2024, 8, 2);
    in.lines = { line(u"Soap"_s, u"10"_s, u"12"_s) };
    ASSERT_EQ(save(in).status, SaveOutcome::Saved);
    StockDocument bom = billOfMaterial(u"B1"_s);
    bom.lines = { line(u"Soap"_s, u"1"_s) };
    ASSERT_EQ(save(bom).status, SaveOutcome::Saved);
    StockDocument issue = document(StockKind::MI, u"MI1"_s);
    issue.memoNo = u"B1"_s;
    issue.lines = { line(u"Soap"_s, u"15"_s), line(u"Oil"_s, u"5"_s) };
    ASSERT_EQ(save(issue).status, SaveOutcome::Saved);
    // Soap out: 10 at 10 and 5 at 12 = 160; Oil 5 at 6 = 30.
    EXPECT_EQ(closingValue(*company), u"150.00"_s); // 340 - 190

    const auto fill = [&](const QString &number) { return filledReturn(StockKind::MR, number, u"MI1"_s); };
    const auto quantities = [](const StockDocument &doc) {
        QStringList q;
        for (const StockLine &l : doc.lines)
            q << l.product + u' ' + l.qty + u' ' + l.amount;
        return q;
    };
    StockDocument first = fill(u"MR1"_s);
    EXPECT_EQ(quantities(first), (QStringList { u"Soap 15.000 150.00"_s, u"Oil 5.000 50.00"_s }));
    first.lines[0].qty = u"3"_s;
    first.lines[1].qty = u"1"_s;
    ASSERT_EQ(save(first).status, SaveOutcome::Saved);

    // The second proposes what is still out, its amounts at the issue's rates.
    StockDocument second = fill(u"MR2"_s);
    EXPECT_EQ(quantities(second), (QStringList { u"Soap 12.000 120.00"_s, u"Oil 4.000 40.00"_s }));
    second.lines[0].qty = u"10"_s;
    ASSERT_EQ(save(second).status, SaveOutcome::Saved);

    // The third: 2 Soap are still out, and no Oil; 3 typed are refused, nothing written.
    StockDocument third = fill(u"MR3"_s);
    EXPECT_EQ(quantities(third), QStringList { u"Soap 2.000 20.00"_s });
    StockDocument typed = third;
    typed.lines[0].qty = u"3"_s;
    SaveOutcome outcome = save(typed);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message,
              u"Only 2.000 of Soap is still out on Material Issue MI1: the return cannot give back 3.000."_s);
    EXPECT_EQ(outcome.focus, SaveFocus::Grid);
    typed.lines = { line(u"Oil"_s, u"0.5"_s) };
    EXPECT_EQ(save(typed).message,
              u"Only 0.000 of Oil is still out on Material Issue MI1: the return cannot give back 0.500."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM MaterialIssueReturnMaster"_s), 2);
    ASSERT_EQ(save(third).status, SaveOutcome::Saved);
    EXPECT_TRUE(fill(u"MR4"_s).lines.isEmpty());

    // The first return edited: its own lines are out again for it, and no more.
    StockDocument edited = fill(u"MR1"_s);
    EXPECT_EQ(quantities(edited), (QStringList { u"Soap 3.000 30.00"_s, u"Oil 1.000 10.00"_s }));
    edited.lines[0].qty = u"4"_s;
    EXPECT_EQ(save(edited, RecordMode::Edit).message,
              u"Only 3.000 of Soap is still out on Material Issue MI1: the return cannot give back 4.000."_s);
    edited.lines[0].qty = u"1"_s;
    ASSERT_EQ(save(edited, RecordMode::Edit).status, SaveOutcome::Saved);

    // Returned: Soap 1 + 10 + 2 at 160 / 15 a unit, Oil 1 + 4 at 6:
    // 10.67 + 106.67 + 21.33 + 6 + 24 = 168.67 back on 150.00.
    EXPECT_EQ(closingValue(*company), u"318.67"_s);

    // The issue and its bill stay while later documents name them; an edit that keeps
    // what the returns gave back is saved, one that would leave a return beyond is not.
    struct Refused
    {
        StockDocument doc;
        RecordMode mode;
        QString message;
    };
    StockDocument fewer = issue;
    fewer.lines[0].qty = u"12"_s;
    const Refused refusals[] = {
        { bom, RecordMode::Delete, u"Selected Bill Of Material had been taged in Material Issue MI1, it cannot change."_s },
        { issue, RecordMode::Delete,
          u"Selected Material Issue had been taged in Material Issue Return MR1, it cannot change."_s },
        { fewer, RecordMode::Edit,
          u"Selected Material Issue had been taged in Material Issue Return MR3, it cannot change."_s },
    };
    for (const Refused &r : refusals) {
        SCOPED_TRACE(r.message.toStdString());
        QStringList asked;
        SaveSeams seams;
        seams.ask = [&](const QString &q) {
            asked << q;
            return true;
        };
        StockDocument doc = r.doc;
        outcome = SaveStockDocument(*company, doc, r.mode, settings, seams);
        EXPECT_EQ(outcome.status, SaveOutcome::Refused);
        EXPECT_EQ(outcome.message, r.message);
        EXPECT_EQ(outcome.focus, SaveFocus::Number);
        EXPECT_TRUE(asked.isEmpty()); // refused before the delete question
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM BillOfMaterial"_s), 1);
    EXPECT_EQ(company->scalar(u"SELECT SUM(Qty) FROM MaterialIssueDetails WHERE PCode = 'SOAP'"_s).toDouble(), 15);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'MI'"_s), 2);
    fewer.lines[0].qty = u"13"_s;
    fewer.remarks = u"checked"_s;
    ASSERT_EQ(save(fewer, RecordMode::Edit).status, SaveOutcome::Saved);
    // Soap out 10 at 10 and 3 at 12 = 136 at 136 / 13 a unit, all 13 back: the value is
    // the stock's own again, 340 less Oil 30 in and 30 back: 340.00.
    EXPECT_EQ(closingValue(*company), u"340.00"_s);

    // With its returns gone, the issue goes, then its bill.
    for (const char *r : { "MR1", "MR2", "MR3" })
        ASSERT_EQ(save(document(StockKind::MR, QString::fromLatin1(r)), RecordMode::Delete).status,
                  SaveOutcome::Saved);
    EXPECT_EQ(save(issue, RecordMode::Delete).status, SaveOutcome::Saved);
    EXPECT_EQ(save(bom, RecordMode::Delete).status, SaveOutcome::Saved);
    EXPECT_EQ(closingValue(*company), u"340.00"_s);
}

TEST_P(StockDocumentTest, ReturnsOfAReceiptTakeOutNoMoreThanCameIn)
{
    StockDocument in = document(StockKind::SA, u"S0"_s);
    in.date = QDate(2024, 8, 1);
    in.lines = { line(u"Soap"_s, u"10"_s, u"10"_s) };
    ASSERT_EQ(save(in).status, SaveOutcome::Saved);
    StockDocument receipt = document(StockKind::FI, u"FI1"_s);
    receipt.lines = { line(u"Soap"_s, u"10"_s, u"15"_s) };
    ASSERT_EQ(save(receipt).status, SaveOutcome::Saved);

    const auto fill = [&](const QString &number) { return filledReturn(StockKind::FR, number, u"FI1"_s); };
    StockDocument first = fill(u"FR1"_s);
    ASSERT_EQ(first.lines.size(), 1);
    first.lines[0].qty = u"3"_s;
    ASSERT_EQ(save(first).status, SaveOutcome::Saved);
    StockDocument second = fill(u"FR2"_s);
    ASSERT_EQ(second.lines.size(), 1);
    EXPECT_EQ(second.lines.at(0).qty, u"7.000"_s);
    EXPECT_EQ(second.lines.at(0).amount, u"105.00"_s);
    second.lines[0].qty = u"5"_s;
    ASSERT_EQ(save(second).status, SaveOutcome::Saved);
    StockDocument third = fill(u"FR3"_s);
    ASSERT_EQ(third.lines.size(), 1);
    EXPECT_EQ(third.lines.at(0).qty, u"2.000"_s);
    third.lines[0].qty = u"10"_s; // as the old fill proposed
    const SaveOutcome outcome = save(third);
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message,
              u"Only 2.000 of Soap is still out on Finished Goods Receive FI1: the return cannot give back 10.000."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM FinishedGoodsReturnMaster"_s), 2);
    third.lines[0].qty = u"2"_s;
    ASSERT_EQ(save(third).status, SaveOutcome::Saved);

    // 10 at 10 and 10 at 15 in; the returns take 3, 5 and 2 first in, first out: 100.
    EXPECT_EQ(closingValue(*company), u"150.00"_s);
    const SaveOutcome deleted = save(receipt, RecordMode::Delete);
    EXPECT_EQ(deleted.status, SaveOutcome::Refused);
    EXPECT_EQ(deleted.message,
              u"Selected Finished Goods Receive had been taged in Finished Goods Return FR1, it cannot change."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = 'FI'"_s), 1);
    EXPECT_EQ(closingValue(*company), u"150.00"_s);
}

// A return names several documents: what it gives back of a product is taken from them in
// their order, and a reference naming no document binds it to nothing.
TEST_P(StockDocumentTest, AReturnOfSeveralIssuesTakesFromEachInTurn)
{
    for (const char *vno : { "M1", "M2" }) {
        StockDocument issue = document(StockKind::MI, QString::fromLatin1(vno));
        issue.lines = { line(u"Soap"_s, u"4"_s) };
        ASSERT_EQ(save(issue).status, SaveOutcome::Saved);
    }
    StockDocument both = document(StockKind::MR, u"R1"_s);
    both.refNo = u"M1,M2"_s;
    both.lines = { line(u"Soap"_s, u"6"_s) };
    ASSERT_EQ(save(both).status, SaveOutcome::Saved);
    const ReturnFill left = FillReturn(*company, StockKind::MR, { u"M2"_s, u"M1"_s }, {});
    ASSERT_EQ(left.lines.size(), 1);
    EXPECT_EQ(left.lines.at(0).qty, u"2.000"_s); // M1 gave 4, M2 2 of its 4
    StockDocument again = document(StockKind::MR, u"R2"_s);
    again.refNo = u"M2"_s;
    again.lines = { line(u"Soap"_s, u"3"_s) };
    EXPECT_EQ(save(again).message,
              u"Only 2.000 of Soap is still out on Material Issue M2: the return cannot give back 3.000."_s);
    again.refNo = u"typed by hand"_s;
    EXPECT_EQ(save(again).status, SaveOutcome::Saved);
}

TEST_P(StockDocumentTest, TheEntryFormsListsAndBillChecksComeFromTheEngine)
{
    // Oil is a raw material, Soap a finished good; Salt has no type and counts as finished
    // on the lines but is not offered for a bill of material.
    addProduct(u"SALT"_s, u"Salt"_s);
    company->execute(u"UPDATE Product SET ProType = 'R' WHERE PCode = 'OIL'"_s);
    company->execute(u"UPDATE Product SET ProType = 'F' WHERE PCode = 'SOAP'"_s);
    const auto firsts = [this](const pick::Query &q) {
        QStringList names;
        for (const auto &row : company->select(q.sql, q.params))
            names << row.text(0);
        return names;
    };
    EXPECT_EQ(firsts(lineProductsQuery(stockKind(StockKind::MI), true)), QStringList { u"OIL"_s });
    EXPECT_EQ(firsts(lineProductsQuery(stockKind(StockKind::FI), false)), (QStringList { u"Salt"_s, u"Soap"_s }));
    EXPECT_TRUE(lineProductsQuery(stockKind(StockKind::SA), true).isEmpty());
    EXPECT_EQ(firsts(billOfMaterialProductsQuery(true)), QStringList { u"SOAP"_s });

    StockDocument bom = billOfMaterial(u"B1"_s);
    bom.lines = { line(u"Oil"_s, u"2"_s) };
    ASSERT_EQ(save(bom).status, SaveOutcome::Saved);
    // A description is another bill's as names are one: blanks after it and letter case aside;
    // the bill's own number is known however it is typed.
    const struct
    {
        QString description;
        QString number;
        bool taken;
    } descriptions[] = {
        { u"Soap cake"_s, u"B2"_s, true },
        { u"Soap cake  "_s, u"B2"_s, true },
        { u"SOAP CAKE "_s, u"B2"_s, true },
        { u"Soap cake"_s, u"B1"_s, false }, // its own bill
        { u"Soap cake "_s, u"b1 "_s, false },
        { u"Oil drum"_s, u"B2"_s, false },
    };
    for (const auto &d : descriptions)
        EXPECT_EQ(billOfMaterialDescriptionTaken(*company, d.description, d.number), d.taken)
            << '"' << d.description.toStdString() << "\" for \"" << d.number.toStdString() << '"';
    ASSERT_TRUE(billOfMaterialFactor(*company, u"B1"_s));
    EXPECT_EQ(billOfMaterialFactor(*company, u"B1"_s)->toPlainString(), u"3"_s);
    EXPECT_FALSE(billOfMaterialFactor(*company, u"B9"_s));

    // The return's list offers what ReturnSources reads, the date as the program shows it.
    StockDocument issue = document(StockKind::MI, u"4"_s);
    ASSERT_EQ(save(issue).status, SaveOutcome::Saved);
    issue.vno = u"6"_s;
    issue.date = QDate(2024, 8, 6);
    ASSERT_EQ(save(issue).status, SaveOutcome::Saved);
    const pick::Query ad = ReturnSourcesQuery(StockKind::MR, QDate(2024, 8, 5), true);
    const db::Rows offered = company->select(ad.sql, ad.params);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first().text(0), u"4"_s);
    EXPECT_EQ(offered.first().text(2), u"Plant One"_s);
    const pick::Query bs = ReturnSourcesQuery(StockKind::MR, QDate(2024, 8, 6), false);
    const db::Rows both = company->select(bs.sql, bs.params);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both.first().text(1), u"21/04/2081"_s);
    EXPECT_TRUE(ReturnSourcesQuery(StockKind::SA, QDate(2024, 8, 6), true).isEmpty());
}

// A bill of material the books hold under its number with a blank after it (as an earlier
// release or an import wrote it) is the one an issue names, however its number is typed or the
// issue's memo holds it: the memo box takes it under that key, and the bill is not deleted while
// an issue names it.
TEST_P(StockDocumentTest, ABillStoredWithABlankAfterItsNumberIsNamedAndKeptByItsIssues)
{
    StockDocument in = document(StockKind::SA, u"S0"_s);
    in.lines = { line(u"Soap"_s, u"10"_s, u"10"_s) };
    ASSERT_EQ(save(in).status, SaveOutcome::Saved);
    StockDocument bom = billOfMaterial(u"BOM-000003"_s);
    bom.lines = { line(u"Soap"_s, u"1"_s) };
    ASSERT_EQ(save(bom).status, SaveOutcome::Saved);
    company->execute(u"UPDATE BillOfMaterial SET VNo = 'BOM-000003 ' WHERE VNo = 'BOM-000003'"_s);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM BillOfDetails WHERE VNo = 'BOM-000003 '"_s), 1);

    for (const QString &typed : { u"BOM-000003"_s, u"bom-000003 "_s, u"BOM-000003 "_s }) {
        const Validation memo = ValidateBomMemo(*company, typed, false);
        EXPECT_TRUE(memo.accepted) << typed.toStdString() << "|: " << memo.message.toStdString();
        EXPECT_EQ(memo.key, u"BOM-000003 "_s) << typed.toStdString() << '|';
    }
    const Validation other = ValidateBomMemo(*company, u"BOM-000004"_s, false);
    EXPECT_FALSE(other.accepted);
    EXPECT_EQ(other.message, u"Bom Memo Does Not Exists."_s);

    StockDocument issue = document(StockKind::MI, u"MI1"_s);
    issue.memoNo = u"BOM-000003 "_s;
    issue.lines = { line(u"Soap"_s, u"2"_s) };
    ASSERT_EQ(save(issue).status, SaveOutcome::Saved);
    // However the issue holds the bill, and however the bill's number reaches the delete.
    for (const QString &memo : { u"BOM-000003 "_s, u"bom-000003"_s }) {
        company->execute(u"UPDATE MaterialIssueMaster SET MemoNo = ? WHERE VNo = 'MI1'"_s, { memo });
        for (const QString &given : { u"BOM-000003"_s, u"BOM-000003 "_s }) {
            SCOPED_TRACE(memo.toStdString() + "| deleted as " + given.toStdString() + '|');
            StockDocument doc = bom;
            doc.vno = given;
            const SaveOutcome outcome = save(doc, RecordMode::Delete);
            EXPECT_EQ(outcome.status, SaveOutcome::Refused);
            EXPECT_EQ(outcome.message,
                      u"Selected Bill Of Material had been taged in Material Issue MI1, it cannot change."_s);
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM BillOfMaterial"_s), 1);
}

VANTREL_ON_BOTH_ENGINES(StockDocumentTest);

} // namespace
