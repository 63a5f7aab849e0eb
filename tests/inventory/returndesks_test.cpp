#include "core/entry/returnedout.h"
#include "inventory/documents/stockdocument.h"
#include "tests/core/companytest.h"
#include "tests/support/lockwait.h"

#include <future>
#include <thread>

using namespace vantrel;
using namespace vantrel::inventory;
using namespace Qt::StringLiterals;

// Returns of material issues and finished goods receipts saved from several desks of one
// company: a return being added leaves out no stored return, whatever number its box shows.
namespace {

// A return kind, the kind it returns and the words of its refusals.
struct ReturnCase
{
    StockKind returned;
    StockKind kind;
    const char *module; // the numbering's module of the return
    const char *prefix; // its automatic numbers
    const char *title; // the returned kind as the refusal names it
};

const ReturnCase returnCases[] = {
    { StockKind::MI, StockKind::MR, "MR", "MR-", "Material Issue" },
    { StockKind::FI, StockKind::FR, "FR", "FR-", "Finished Goods Receive" },
};

class ReturnDesksTest : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        addProduct(u"FLOUR"_s, u"Flour"_s);
        addProduct(u"SUGAR"_s, u"Sugar"_s);
        company->execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES "
                         "('MAIN', 'Main Store', 'MAIN')"_s);
        company->execute(u"INSERT INTO CostCenter (CCCode, CCDesc, CCShortName) VALUES "
                         "('PLANT', 'Plant One', 'PLANT')"_s);
        settings.companyStartDate = QDate(2024, 7, 16);
        // Stock to issue and to take back: 20 Flour and 20 Sugar bought.
        StockDocument in = document(StockKind::SA, u"S0"_s, { line(u"Flour"_s, u"20"_s), line(u"Sugar"_s, u"20"_s) });
        in.date = QDate(2024, 8, 1);
        ASSERT_EQ(save(*company, in).status, SaveOutcome::Saved);
    }

    static StockLine line(const QString &product, const QString &qty)
    {
        StockLine l;
        l.product = product;
        l.godown = u"Main Store"_s;
        l.qty = qty;
        l.rate = u"10"_s;
        l.amount = lineAmountText(qty, l.rate, u"0.00"_s);
        return l;
    }

    static StockDocument document(StockKind kind, const QString &vno, const QList<StockLine> &lines)
    {
        StockDocument doc;
        doc.kind = kind;
        doc.vno = vno;
        doc.date = QDate(2024, 8, 5);
        doc.miti = u"21/04/2081"_s;
        if (stockKind(kind).headerCostCentre)
            doc.costCentre = u"Plant One"_s;
        doc.lines = lines;
        return doc;
    }

    // Document 1 of `c`'s returned kind: 8 Flour and 5 Sugar.
    StockDocument returnedDocument(const ReturnCase &c)
    {
        StockDocument doc = document(c.returned, u"D1"_s, { line(u"Flour"_s, u"8"_s), line(u"Sugar"_s, u"5"_s) });
        const SaveOutcome saved = save(*company, doc);
        EXPECT_EQ(saved.status, SaveOutcome::Saved) << saved.message.toStdString();
        return doc;
    }

    // A return of the whole of D1 as a desk's form holds it: its box shows `number`.
    static StockDocument wholeReturn(const ReturnCase &c, const QString &number, const QString &reference = u"D1"_s)
    {
        StockDocument ret = document(c.kind, number, { line(u"Flour"_s, u"8"_s), line(u"Sugar"_s, u"5"_s) });
        ret.refNo = reference;
        return ret;
    }

    // The return kind numbered automatically: the save takes the number, the box shows the
    // one proposed when the form was begun.
    void numberAutomatically(const ReturnCase &c)
    {
        company->execute(u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                         "ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                         "CurrentNum, Enabled) VALUES (1, 'Returns', ?, ?, '', ?, '', 'A', ?, '', 6, '1', 1, "
                         "999, 0, '0')"_s,
                         { QString::fromLatin1(c.module), QDate(2024, 7, 16), QDate(2025, 7, 16),
                           QString::fromLatin1(c.prefix) });
        settings.numberingScheme = u"Returns"_s;
        settings.automaticNumber = true;
    }

    // An edit or a deletion saves over the document as its form loaded it: the stamp is the
    // one stored now.
    SaveOutcome save(db::Connection &connection, StockDocument doc, RecordMode mode = RecordMode::New) const
    {
        if (mode != RecordMode::New)
            doc.stamp = stamps::readStamp(connection, storedStockDocument(doc.kind, doc.vno));
        SaveSeams seams;
        seams.ask = [](const QString &) { return true; };
        return SaveStockDocument(connection, doc, mode, settings, seams);
    }

    // A desk of its own: a connection reached through a server of its own.
    std::unique_ptr<db::Connection> desk(std::unique_ptr<db::Server> &server) const
    {
        server = db::Server::connect(location());
        return server->open(u"AB001"_s);
    }

    int count(const QString &sql) { return int(company->scalar(sql).toLongLong()); }

    // The documents of a case and its numbering gone; the stock bought stays.
    void clearCase(const ReturnCase &c)
    {
        for (const StockKind kind : { c.kind, c.returned })
            for (const QString &table : { stockKind(kind).detailsTable, stockKind(kind).masterTable })
                company->execute(u"DELETE FROM "_s + table);
        company->execute(u"DELETE FROM StockTransaction WHERE Source <> 'SA'"_s);
        company->execute(u"DELETE FROM Documentnumbering"_s);
        settings.automaticNumber = false;
    }

    static QString nothingLeft(const ReturnCase &c)
    {
        return u"Only 0.000 of Flour is still out on %1 D1: the return cannot give back 8.000."_s.arg(
            QLatin1String(c.title));
    }

    SaveSettings settings;
};

// Two desks return the whole rest of one document at once, both forms showing the number
// the scheme proposed: one is saved, the other refused naming the document and what is
// still out of it, in whatever order the engine lets them through.
TEST_P(ReturnDesksTest, TwoDesksReturningTheWholeRestAtOnceSaveOne)
{
    for (const ReturnCase &c : returnCases) {
        SCOPED_TRACE(c.module);
        returnedDocument(c);
        numberAutomatically(c);
        const QString proposed = QLatin1String(c.prefix) + u"001"_s;
        QList<SaveOutcome> outcomes(2);
        std::vector<std::thread> desks;
        for (int i = 0; i < 2; ++i) {
            desks.emplace_back([&, i] {
                std::unique_ptr<db::Server> server;
                const std::unique_ptr<db::Connection> connection = desk(server);
                outcomes[i] = save(*connection, wholeReturn(c, proposed));
            });
        }
        for (std::thread &d : desks)
            d.join();
        const int saved
            = int(std::count_if(outcomes.cbegin(), outcomes.cend(), [](const SaveOutcome &o) { return o.saved(); }));
        EXPECT_EQ(saved, 1) << outcomes.at(0).message.toStdString() << " / " << outcomes.at(1).message.toStdString();
        for (const SaveOutcome &o : std::as_const(outcomes)) {
            if (o.saved()) {
                EXPECT_EQ(o.number, proposed);
            } else {
                EXPECT_EQ(o.status, SaveOutcome::Refused);
                EXPECT_EQ(o.message, nothingLeft(c));
            }
        }
        const StockKindInfo &k = stockKind(c.kind);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + k.masterTable), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM StockTransaction WHERE Source = '"_s + k.postedSource + u"'"_s), 2);
        clearCase(c);
    }
}

// A desk's form shows the number another desk has just saved a return under: the fill
// proposes nothing of what that return gave back, and the save is refused; only the return
// being changed, as it was loaded, leaves out its own lines. A reference typed in another
// case names the same document, as the database matches numbers.
TEST_P(ReturnDesksTest, ANewReturnShowingTheNumberJustTakenLeavesNoReturnOut)
{
    for (const ReturnCase &c : returnCases) {
        SCOPED_TRACE(c.module);
        const StockDocument source = returnedDocument(c);
        numberAutomatically(c);
        const QString proposed = QLatin1String(c.prefix) + u"001"_s;
        std::unique_ptr<db::Server> server;
        const std::unique_ptr<db::Connection> second = desk(server);

        // The first desk saves the whole of D1, its reference typed in small letters.
        const SaveOutcome first = save(*company, wholeReturn(c, proposed, u"d1"_s));
        ASSERT_EQ(first.status, SaveOutcome::Saved) << first.message.toStdString();
        ASSERT_EQ(first.number, proposed);

        // The second desk's form still shows the proposed number.
        EXPECT_TRUE(FillReturn(*second, c.kind, { u"D1"_s }, {}).lines.isEmpty());
        const SaveOutcome refused = save(*second, wholeReturn(c, proposed));
        EXPECT_EQ(refused.status, SaveOutcome::Refused);
        EXPECT_EQ(refused.message, nothingLeft(c));
        EXPECT_EQ(refused.focus, SaveFocus::Grid);
        StockDocument typed = wholeReturn(c, proposed);
        typed.lines = { line(u"Sugar"_s, u"1"_s) };
        EXPECT_EQ(save(*second, typed).message,
                  u"Only 0.000 of Sugar is still out on %1 D1: the return cannot give back 1.000."_s.arg(
                      QLatin1String(c.title)));
        const StockKindInfo &k = stockKind(c.kind);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + k.masterTable), 1);

        // The return itself, changed: its own lines are out again for it, and no more.
        const ReturnFill edited = FillReturn(*second, c.kind, { u"D1"_s }, {}, proposed);
        ASSERT_EQ(edited.lines.size(), 2);
        EXPECT_EQ(edited.lines.at(0).qty, u"8.000"_s);
        EXPECT_EQ(edited.lines.at(1).qty, u"5.000"_s);
        StockDocument changed = wholeReturn(c, proposed, u"d1"_s);
        changed.lines[1].qty = u"6"_s;
        EXPECT_EQ(save(*second, changed, RecordMode::Edit).message,
                  u"Only 5.000 of Sugar is still out on %1 d1: the return cannot give back 6.000."_s.arg(
                      QLatin1String(c.title)));
        changed.lines[1].qty = u"4"_s;
        ASSERT_EQ(save(*second, changed, RecordMode::Edit).status, SaveOutcome::Saved);

        // The document under the return, named in small letters, is neither deleted nor
        // lessened below what it gave back.
        const QString tied = u"Selected %1 had been taged in %2 %3, it cannot change."_s.arg(
            QLatin1String(c.title), stockKind(c.kind).stem, proposed);
        EXPECT_EQ(save(*second, source, RecordMode::Delete).message, tied);
        StockDocument fewer = source;
        fewer.lines[0].qty = u"7"_s;
        EXPECT_EQ(save(*second, fewer, RecordMode::Edit).message, tied);

        clearCase(c);
    }
}

// The second desk's save waits for the document while the first desk holds it, mid-save with
// its return of the whole issue written, and reads what is out again once the first commits.
TEST_P(ReturnDesksTest, ASecondDeskWaitsForTheDocumentAnotherDeskIsReturning)
{
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "one writer at a time on SQLite: the unit's write lock holds the document";
    const ReturnCase &c = returnCases[0];
    returnedDocument(c);
    std::unique_ptr<db::Server> firstServer;
    const std::unique_ptr<db::Connection> firstDesk = desk(firstServer);
    std::optional<db::Transaction> firstSave(std::in_place, *firstDesk, db::Transaction::Write);
    LockReturnedDocuments(*firstDesk, *returnedKindOf(u"MI"), { u"D1"_s });
    firstDesk->execute(u"INSERT INTO MaterialIssueReturnMaster (VNo, VDate, VTime, RefInvNo) VALUES ('MR1', ?, ?, 'D1')"_s,
                       { QDate(2024, 8, 5), QDateTime(QDate(2024, 8, 5), QTime(10, 0)) });
    firstDesk->execute(u"INSERT INTO MaterialIssueReturnDetails (VNo, SNo, PCode, AltQty, Qty, LocalRate, LocalAmt) "
                       "VALUES ('MR1', 1, 'FLOUR', 0, 8, 10, 80), ('MR1', 2, 'SUGAR', 0, 5, 10, 50)"_s);

    std::promise<int> sessionOfSecond;
    SaveOutcome second;
    std::thread secondSave([&] {
        std::unique_ptr<db::Server> server;
        const std::unique_ptr<db::Connection> connection = desk(server);
        sessionOfSecond.set_value(connection->scalar(u"SELECT pg_backend_pid()"_s).toInt());
        second = save(*connection, wholeReturn(c, u"MR2"_s));
    });
    const int secondSession = sessionOfSecond.get_future().get();
    // Seen waiting for the document before the first desk commits; the wait ends as soon
    // as it is seen.
    const bool waiting = test::seenWaitingForKeyLock(*company, secondSession);
    firstSave->commit();
    firstSave.reset();
    secondSave.join();
    EXPECT_TRUE(waiting) << "the second desk never waited for the document";
    EXPECT_EQ(second.status, SaveOutcome::Refused);
    EXPECT_EQ(second.message, nothingLeft(c));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM MaterialIssueReturnMaster"_s), 1);
}

// A return already beyond its document (books written before returns were held to what they
// name) stays as it is: a change of the document that leaves it so is saved; a change that
// puts another return beyond is not.
TEST_P(ReturnDesksTest, AReturnAlreadyBeyondItsDocumentLetsTheDocumentChange)
{
    const ReturnCase &c = returnCases[0];
    StockDocument issue = returnedDocument(c);
    company->execute(u"INSERT INTO MaterialIssueReturnMaster (VNo, VDate, VTime, RefInvNo) VALUES "
                     "('OLD', ?, ?, 'D1'), ('NEW', ?, ?, 'D1')"_s,
                     { QDate(2024, 8, 6), QDateTime(QDate(2024, 8, 6), QTime(9, 0)), QDate(2024, 8, 7),
                       QDateTime(QDate(2024, 8, 7), QTime(9, 0)) });
    // OLD gave back 9 Flour of the 8 issued; NEW 2 Sugar of 5.
    company->execute(u"INSERT INTO MaterialIssueReturnDetails (VNo, SNo, PCode, AltQty, Qty, LocalRate, LocalAmt) "
                     "VALUES ('OLD', 1, 'FLOUR', 0, 9, 10, 90), ('NEW', 1, 'SUGAR', 0, 2, 10, 20)"_s);
    issue.remarks = u"checked"_s;
    const SaveOutcome remarked = save(*company, issue, RecordMode::Edit);
    EXPECT_EQ(remarked.status, SaveOutcome::Saved) << remarked.message.toStdString();
    issue.lines[1].qty = u"1"_s;
    const SaveOutcome fewer = save(*company, issue, RecordMode::Edit);
    EXPECT_EQ(fewer.status, SaveOutcome::Refused);
    EXPECT_EQ(fewer.message, u"Selected Material Issue had been taged in Material Issue Return NEW, it cannot change."_s);
    EXPECT_EQ(company->scalar(u"SELECT SUM(Qty) FROM MaterialIssueDetails"_s).toDouble(), 13);
}

// A return is held to the document the books take its reference for, and that document to
// it: the micro sign and the Greek mu number two issues on either engine, "É1" and "é1" two
// on SQLite, while "ab1" names the issue "AB1" (the engine refuses the one beside the other).
TEST_P(ReturnDesksTest, AReturnIsHeldToTheDocumentTheBooksTakeItsReferenceFor)
{
    const ReturnCase &c = returnCases[0];
    const std::optional<ReturnedKind> kind = returnedKindOf(stockKind(c.returned).code);
    ASSERT_TRUE(kind);
    const QString micro = u"\u00B51"_s;
    const QString mu = u"\u03BC1"_s;
    const QString tied
        = u"Selected Material Issue had been taged in Material Issue Return R1, it cannot change."_s;
    // The first issue gives out 8 Flour, the second 2; the return gives back 5.
    const struct
    {
        const char *name;
        QString first;
        QString second;
        QString reference;
        double stillOut; // of the reference, before the return
        QString refusal; // empty: the return is saved
        bool sqliteOnly = false;
    } cases[] = {
        { "the micro sign names its own issue", micro, mu, micro, 8, {} },
        { "the mu names its own issue", micro, mu, mu, 2,
          u"Only 2.000 of Flour is still out on Material Issue \u03BC1: the return cannot give back 5.000."_s },
        { "the capital names its own issue where the engine folds ASCII alone",
          u"\u00C91"_s,
          u"\u00E91"_s,
          u"\u00C91"_s,
          8,
          {},
          true },
        { "small letters name the issue in capitals", u"AB1"_s, {}, u"ab1"_s, 8, {} },
    };
    for (const auto &t : cases) {
        if (t.sqliteOnly && engine() != db::Engine::SQLite)
            continue;
        SCOPED_TRACE(t.name);
        StockDocument first = document(c.returned, t.first, { line(u"Flour"_s, u"8"_s) });
        ASSERT_EQ(save(*company, first).status, SaveOutcome::Saved);
        if (!t.second.isEmpty()) {
            ASSERT_EQ(save(*company, document(c.returned, t.second, { line(u"Flour"_s, u"2"_s) })).status,
                      SaveOutcome::Saved);
        }
        EXPECT_EQ(StillOut(*company, *kind, { t.reference }, {}, {}).value(t.reference).value(u"FLOUR"_s),
                  Quantity::fromDouble(t.stillOut));

        StockDocument ret = document(c.kind, u"R1"_s, { line(u"Flour"_s, u"5"_s) });
        ret.refNo = t.reference;
        const SaveOutcome returned = save(*company, ret);
        EXPECT_EQ(returned.message, t.refusal);
        if (t.refusal.isEmpty()) {
            // What it gave back is taken from its own issue alone, which is held to it.
            const QMap<QString, ProductQuantities> out
                = StillOut(*company, *kind, { t.first, t.second }, {}, {});
            EXPECT_EQ(out.value(t.first).value(u"FLOUR"_s), Quantity::fromDouble(3));
            if (!t.second.isEmpty()) {
                EXPECT_EQ(out.value(t.second).value(u"FLOUR"_s), Quantity::fromDouble(2));
            }
            first.lines[0].qty = u"4"_s;
            EXPECT_EQ(save(*company, first, RecordMode::Edit).message, tied);
        }
        clearCase(c);
    }
}

// A return names an issue the books hold with a blank after its number however the number is
// typed: it is held to what is still out of that issue.
TEST_P(ReturnDesksTest, AReturnIsHeldToAnIssueStoredWithABlankAfterItsNumber)
{
    const ReturnCase &c = returnCases[0];
    for (const QString &reference : { u"D1"_s, u"d1"_s, u"D1 "_s }) {
        SCOPED_TRACE(reference.toStdString() + "|");
        returnedDocument(c);
        company->execute(u"UPDATE MaterialIssueMaster SET VNo = 'D1 ' WHERE VNo = 'D1'"_s);
        company->execute(u"UPDATE StockTransaction SET VNo = 'D1 ' WHERE Source = 'MI' AND VNo = 'D1'"_s);
        ASSERT_EQ(count(u"SELECT COUNT(*) FROM MaterialIssueDetails WHERE VNo = 'D1 '"_s), 2);
        // 9 Flour back of the 8 issued is refused; the 8 are taken back.
        StockDocument beyond = document(c.kind, u"R1"_s, { line(u"Flour"_s, u"9"_s) });
        beyond.refNo = reference;
        const SaveOutcome refused = save(*company, beyond);
        EXPECT_EQ(refused.status, SaveOutcome::Refused) << refused.message.toStdString();
        EXPECT_TRUE(refused.message.contains(u"is still out on Material Issue"_s))
            << refused.message.toStdString();
        StockDocument all = document(c.kind, u"R1"_s, { line(u"Flour"_s, u"8"_s) });
        all.refNo = reference;
        const SaveOutcome saved = save(*company, all);
        EXPECT_EQ(saved.status, SaveOutcome::Saved) << saved.message.toStdString();
        clearCase(c);
    }
}

VANTREL_ON_BOTH_ENGINES(ReturnDesksTest);

} // namespace
