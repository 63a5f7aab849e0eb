#include "core/entry/checks.h"
#include "inventory/documents/stockdocument.h"
#include "inventory/valuation/valuationwriter.h"
#include "tests/core/companytest.h"
#include "tests/support/lockwait.h"
#include "tests/support/savebetweenreads.h"
#include "tests/support/stalecases.h"
#include "vouchers/posting/posting.h"

#include <future>
#include <thread>

using namespace vantrel;
using namespace vantrel::inventory;
using namespace Qt::StringLiterals;

// Stock documents saved from two desks of one company: a save in EDIT or DELETE writes over
// only the document the desk loaded, and a stock limit that stops holds at the save against
// what the other desk saved meanwhile.
namespace {

class StockDesksTest : public test::CompanyTest
{
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (HasFatalFailure())
            return;
        addProduct(u"FLOUR"_s, u"Flour"_s);
        company->execute(u"INSERT INTO Godown (GodownCode, GodownDesc, GodownShortName) VALUES "
                         "('MAIN', 'Main Store', 'MAIN')"_s);
        company->execute(u"INSERT INTO CostCenter (CCCode, CCDesc, CCShortName) VALUES "
                         "('PLANT', 'Plant One', 'PLANT')"_s);
        setSettings(u"N"_s, u"N"_s, u"N"_s);
        // 64 of Flour taken into stock at 10.
        ASSERT_EQ(save(*company, document(StockKind::SA, u"S0"_s, { u"64"_s })).status, SaveOutcome::Saved);
        otherDesk = server().open(u"AB001"_s);
    }

    // A document of Flour lines of the quantities given, at 10, as a desk's form holds it.
    static StockDocument document(StockKind kind, const QString &vno, const QStringList &quantities)
    {
        StockDocument doc;
        doc.kind = kind;
        doc.vno = vno;
        doc.date = QDate(2024, 8, 5);
        doc.miti = u"21/04/2081"_s;
        if (stockKind(kind).headerCostCentre)
            doc.costCentre = u"Plant One"_s;
        for (const QString &qty : quantities) {
            StockLine line;
            line.product = u"Flour"_s;
            line.godown = u"Main Store"_s;
            line.qty = qty;
            line.rate = u"10"_s;
            line.amount = lineAmountText(qty, line.rate, u"0.00"_s);
            doc.lines << line;
        }
        return doc;
    }

    static StockDocument issue(const QString &vno, const QString &qty)
    {
        return document(StockKind::MI, vno, { qty });
    }

    SaveOutcome save(db::Connection &desk, StockDocument doc, RecordMode mode = RecordMode::New) const
    {
        SaveSeams seams;
        seams.ask = [this](const QString &question) {
            questions << question;
            return answer;
        };
        return SaveStockDocument(desk, doc, mode, settings, seams);
    }

    // Issue `vno` (or the document of `kind`) as a desk's form loads it.
    static StockDocument load(db::Connection &desk, const QString &vno, StockKind kind = StockKind::MI)
    {
        const std::optional<db::Rows> found = FindStockDocument(desk, kind, vno);
        EXPECT_TRUE(found.has_value()) << vno.toStdString();
        return found ? LoadStockDocument(desk, kind, found->first(), {}) : StockDocument {};
    }

    // What is stored of issue `vno`: its remarks ("(none)" when there is no issue), its lines
    // and its stock rows.
    QStringList stored(const QString &vno) const
    {
        const db::Rows master
            = company->select(u"SELECT Remarks FROM MaterialIssueMaster WHERE VNo = ?"_s, { vno });
        QStringList rows { master.isEmpty() ? u"(none)"_s : master.first().text(0) };
        for (const db::Rows::Row &row : company->select(
                 u"SELECT SNo, Qty FROM MaterialIssueDetails WHERE VNo = ? ORDER BY SNo"_s, { vno }))
            rows << u"line %1: %2"_s.arg(row.text(0), row.quantity(1).format(u"0.000"_s));
        for (const db::Rows::Row &row :
             company->select(u"SELECT Sno, OutQty, StockValue FROM StockTransaction "
                             u"WHERE Source = 'MI' AND VNo = ? ORDER BY Sno"_s,
                             { vno }))
            rows << u"stock %1: out %2 at %3"_s.arg(row.text(0), row.quantity(1).format(u"0.000"_s),
                                                    row.amount(2).toString(2));
        return rows;
    }

    // Flour's stock over every document.
    QString flourStock() const
    {
        return company
            ->select(u"SELECT SUM(InQty) - SUM(OutQty) FROM StockTransaction WHERE PCode = 'FLOUR'"_s)
            .first()
            .quantity(0)
            .format(u"0.000"_s);
    }

    SaveSettings settings;
    std::unique_ptr<db::Connection> otherDesk;
    mutable QStringList questions;
    bool answer = true;
};

// Both desks load material issue MI-7, and the other desk saves or deletes it first (or
// deletes it and saves a new issue under its number). This desk's save, still holding what
// it loaded, writes nothing and says why: the issue, its lines and its stock rows are the
// other desk's.
TEST_P(StockDesksTest, ASaveOverAnotherDesksChangeOrDeleteIsRefused)
{
    using First = test::OtherDesk;
    for (const test::StaleCase &c : test::staleCases) {
        SCOPED_TRACE(c.name);
        const RecordMode mode = c.mine;
        ASSERT_EQ(save(*company, issue(u"MI-7"_s, u"10"_s)).status, SaveOutcome::Saved);
        StockDocument mine = load(*company, u"MI-7"_s);
        StockDocument theirs = load(*otherDesk, u"MI-7"_s);
        theirs.remarks = u"theirs"_s;
        theirs.lines[0].qty = u"12"_s;
        if (c.first == First::Edits) {
            ASSERT_EQ(save(*otherDesk, theirs, RecordMode::Edit).status, SaveOutcome::Saved);
        } else {
            ASSERT_EQ(save(*otherDesk, theirs, RecordMode::Delete).status, SaveOutcome::Saved);
            if (c.first == First::DeletesAndMakesAgain) {
                StockDocument again = issue(u"MI-7"_s, u"20"_s);
                again.remarks = u"made again"_s;
                ASSERT_EQ(save(*otherDesk, again).status, SaveOutcome::Saved);
            }
        }
        const QStringList before = stored(u"MI-7"_s);
        EXPECT_EQ(before.first(), QLatin1String(c.storedAfter));

        mine.remarks = u"mine"_s;
        mine.lines[0].qty = u"3"_s;
        const SaveOutcome outcome = save(*company, mine, mode);
        EXPECT_EQ(outcome.status, SaveOutcome::Refused);
        EXPECT_EQ(outcome.message, test::staleWords(u"Material Issue MI-7"_s, c.happened, c.mine));
        EXPECT_EQ(stored(u"MI-7"_s), before);

        // Loaded again, the stored issue is this desk's to change or delete.
        if (c.first != First::Deletes) {
            StockDocument fresh = load(*company, u"MI-7"_s);
            fresh.remarks = u"mine"_s;
            EXPECT_EQ(save(*company, fresh, mode).status, SaveOutcome::Saved);
            if (c.mine != RecordMode::Delete) {
                EXPECT_EQ(stored(u"MI-7"_s).first(), u"mine"_s);
                ASSERT_EQ(save(*company, load(*company, u"MI-7"_s), RecordMode::Delete).status,
                          SaveOutcome::Saved);
            }
        }
        ASSERT_EQ(stored(u"MI-7"_s), QStringList { u"(none)"_s });
    }
}

// Another desk saves or deletes material issue MI-7 (or deletes it and saves a new one under
// its number) while this desk loads it from the browse set's row, before any of the load's
// reads or between any two of them (after the last row read too). The stamp this desk keeps
// belongs to the issue it shows: its save goes through only where the stored issue is the one
// it shows, and is refused otherwise; never over a change it did not see.
TEST_P(StockDesksTest, AnIssueSavedWhileItLoadsIsNeverWrittenOverUnseen)
{
    using First = test::OtherDesk;
    for (const test::StaleCase &c : test::staleCases) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE(testing::Message() << c.name << ", their save before the load's statement " << step);
            ASSERT_LT(step, test::SaveBetweenReads::MostSteps);
            ASSERT_EQ(save(*company, issue(u"MI-7"_s, u"10"_s)).status, SaveOutcome::Saved);
            const std::optional<db::Rows> browsed = FindStockDocument(*company, StockKind::MI, u"MI-7"_s);
            ASSERT_TRUE(browsed);
            StockDocument mine;
            bool landed = false;
            {
                const test::SaveBetweenReads theirs(*company, step, [&] {
                    StockDocument doc = load(*otherDesk, u"MI-7"_s);
                    doc.remarks = u"theirs"_s;
                    doc.lines[0].qty = u"12"_s;
                    ASSERT_EQ(
                        save(*otherDesk, doc, c.first == First::Edits ? RecordMode::Edit : RecordMode::Delete)
                            .status,
                        SaveOutcome::Saved);
                    if (c.first == First::DeletesAndMakesAgain) {
                        StockDocument again = issue(u"MI-7"_s, u"20"_s);
                        again.remarks = u"made again"_s;
                        ASSERT_EQ(save(*otherDesk, again).status, SaveOutcome::Saved);
                    }
                });
                mine = LoadStockDocument(*company, StockKind::MI, browsed->first(), {});
                landed = theirs.landed();
            }
            if (!landed) {
                // Past the load's last statement: every point was tried.
                EXPECT_GT(step, 2) << "a load of fewer than two reads";
                ASSERT_EQ(save(*company, mine, RecordMode::Delete).status, SaveOutcome::Saved);
                break;
            }
            const QString stored = this->stored(u"MI-7"_s).first();
            const QString shown = mine.remarks;
            // A change of this desk's own, on whatever lines the load found.
            for (StockLine &line : mine.lines)
                line.qty = u"3"_s;
            const SaveOutcome outcome = save(*company, mine, c.mine);
            if (outcome.status == SaveOutcome::Saved) {
                EXPECT_EQ(shown, stored) << "saved over an issue this desk never showed";
            } else {
                EXPECT_EQ(outcome.status, SaveOutcome::Refused) << outcome.message.toStdString();
            }
            if (this->stored(u"MI-7"_s).first() != u"(none)"_s) {
                ASSERT_EQ(save(*company, load(*company, u"MI-7"_s), RecordMode::Delete).status,
                          SaveOutcome::Saved);
            }
        }
    }
}

// The program's own bookkeeping is no change of the issue: a valuation writing what the
// stock rows cost, between the load and the save, leaves the loaded issue free to be saved
// (its lines meeting the stock again under Block), and the save leaves the other documents'
// values as the valuation wrote them.
TEST_P(StockDesksTest, AValuationBetweenLoadAndSaveRefusesNothing)
{
    setSettings(u"B"_s, u"N"_s, u"N"_s);
    ASSERT_EQ(save(*company, issue(u"MI-1"_s, u"10"_s)).status, SaveOutcome::Saved);
    ASSERT_EQ(save(*company, issue(u"MI-2"_s, u"5"_s)).status, SaveOutcome::Saved);
    StockDocument mine = load(*company, u"MI-1"_s);
    {
        db::Transaction unit(*otherDesk, db::Transaction::Write);
        RevalueStockAsOn(*otherDesk, QDate(2024, 8, 31), u"0.00"_s);
        unit.commit();
    }
    const QStringList valued = stored(u"MI-2"_s);
    EXPECT_EQ(valued.last(), u"stock 1: out 5.000 at 50.00"_s);
    mine.remarks = u"mine"_s;
    const SaveOutcome outcome = save(*company, mine, RecordMode::Edit);
    EXPECT_EQ(outcome.status, SaveOutcome::Saved) << outcome.message.toStdString();
    EXPECT_EQ(stored(u"MI-1"_s).first(), u"mine"_s);
    EXPECT_EQ(stored(u"MI-2"_s), valued);
}

// Stock warning Block, 64 of Flour in stock: the lines that take stock out meet the stock
// stored at the save, what the other desk saved since they were typed included, and the
// stock never goes below 0. Warn goes on as before: a typed line is not asked again.
TEST_P(StockDesksTest, AStockLimitThatStopsHoldsAtTheSaveAgainstWhatOtherDesksSaved)
{
    setSettings(u"B"_s, u"N"_s, u"N"_s);
    const auto typed = [](db::Connection &desk, const QString &qty) {
        return CheckStockAvailable(desk, u"Flour"_s, Quantity::typed(qty), {}, std::nullopt, false).action;
    };
    const QString shortOfStock = u"Line 1 (Flour): Stock Is Not Available."_s;

    // Two desks each type an issue of 33, each line checked against 64.
    ASSERT_EQ(typed(*company, u"33"_s), CheckAnswer::Action::GoOn);
    ASSERT_EQ(typed(*otherDesk, u"33"_s), CheckAnswer::Action::GoOn);
    ASSERT_EQ(save(*company, issue(u"MI-1"_s, u"33"_s)).status, SaveOutcome::Saved);
    SaveOutcome outcome = save(*otherDesk, issue(u"MI-2"_s, u"33"_s));
    EXPECT_EQ(outcome.status, SaveOutcome::Refused);
    EXPECT_EQ(outcome.message, shortOfStock);
    EXPECT_EQ(outcome.focus, SaveFocus::Grid);
    EXPECT_EQ(stored(u"MI-2"_s), QStringList { u"(none)"_s });
    EXPECT_EQ(flourStock(), u"31.000"_s);

    // On one desk: an issue of all 31 typed, an adjustment taking 1 out saved from another
    // window meanwhile; the issue's Ok is refused.
    ASSERT_EQ(typed(*company, u"31"_s), CheckAnswer::Action::GoOn);
    StockDocument out = document(StockKind::SA, u"S1"_s, { u"1"_s });
    out.adjustIn = false;
    ASSERT_EQ(save(*company, out).status, SaveOutcome::Saved);
    EXPECT_EQ(save(*company, issue(u"MI-3"_s, u"31"_s)).message, shortOfStock);

    // The lines of one issue take from the stock in turn: the line past it is named.
    EXPECT_EQ(save(*company, document(StockKind::MI, u"MI-4"_s, { u"20"_s, u"20"_s })).message,
              u"Line 2 (Flour): Stock Is Not Available."_s);
    EXPECT_EQ(flourStock(), u"30.000"_s);

    // An edit leaves out the issue's own stored lines: MI-1 may take all that is left.
    StockDocument edited = load(*otherDesk, u"MI-1"_s);
    edited.lines[0].qty = u"64"_s;
    EXPECT_EQ(save(*otherDesk, edited, RecordMode::Edit).message, shortOfStock);
    edited.lines[0].qty = u"63"_s;
    EXPECT_EQ(save(*otherDesk, edited, RecordMode::Edit).status, SaveOutcome::Saved);
    EXPECT_EQ(flourStock(), u"0.000"_s);

    // Warn asks nothing more at the save of a typed line, and the stock goes below 0.
    setSettings(u"W"_s, u"N"_s, u"N"_s);
    answer = false;
    EXPECT_EQ(save(*company, issue(u"MI-5"_s, u"1"_s)).status, SaveOutcome::Saved);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(flourStock(), u"-1.000"_s);
}

// Stock warning Block, 64 of Flour in stock: an adjustment Out takes stock out as an issue
// does, and meets the stock stored at its save, the other desk's issue since included; its
// edit leaves out its own stored rows. An adjustment In takes nothing out and is not weighed.
TEST_P(StockDesksTest, AnAdjustmentOutMeetsTheStockStoredAtItsSave)
{
    setSettings(u"B"_s, u"N"_s, u"N"_s);
    const auto out = [](const QString &vno, const QString &qty) {
        StockDocument doc = document(StockKind::SA, vno, { qty });
        doc.adjustIn = false;
        return doc;
    };
    const auto adjustments
        = [this] { return company->scalar(u"SELECT COUNT(*) FROM StockAdjMaster"_s).toInt(); };

    // Typed against 64; the other desk issues 30 before the Ok.
    ASSERT_EQ(
        CheckStockAvailable(*company, u"Flour"_s, Quantity::fromInt(40), {}, std::nullopt, false).action,
        CheckAnswer::Action::GoOn);
    ASSERT_EQ(save(*otherDesk, issue(u"MI-1"_s, u"30"_s)).status, SaveOutcome::Saved);
    const SaveOutcome refused = save(*company, out(u"S1"_s, u"40"_s));
    EXPECT_EQ(refused.status, SaveOutcome::Refused);
    EXPECT_EQ(refused.message, u"Line 1 (Flour): Stock Is Not Available."_s);
    EXPECT_EQ(adjustments(), 1) << "nothing written";
    EXPECT_EQ(flourStock(), u"34.000"_s);

    ASSERT_EQ(save(*company, out(u"S1"_s, u"34"_s)).status, SaveOutcome::Saved);
    EXPECT_EQ(flourStock(), u"0.000"_s);
    StockDocument edited = load(*otherDesk, u"S1"_s, StockKind::SA);
    ASSERT_FALSE(edited.adjustIn);
    edited.remarks = u"counted again"_s;
    EXPECT_EQ(save(*otherDesk, edited, RecordMode::Edit).status, SaveOutcome::Saved);
    edited = load(*otherDesk, u"S1"_s, StockKind::SA);
    edited.lines[0].qty = u"35"_s;
    EXPECT_EQ(save(*otherDesk, edited, RecordMode::Edit).message,
              u"Line 1 (Flour): Stock Is Not Available."_s);
    EXPECT_EQ(flourStock(), u"0.000"_s);

    EXPECT_EQ(save(*company, document(StockKind::SA, u"S2"_s, { u"5"_s })).status, SaveOutcome::Saved);
    EXPECT_EQ(flourStock(), u"5.000"_s);
}

// Stock warning Block, Rice kept by batch: 10 of batch A and 50 of batch B. A line of a batch
// takes from that batch's stock only, lines of one batch in turn, whatever the other batch
// holds and whatever the other desk took from it meanwhile.
TEST_P(StockDesksTest, ALineOfOneBatchMeetsThatBatchsStockOnly)
{
    setSettings(u"B"_s, u"N"_s, u"N"_s);
    addProduct(u"RICE"_s, u"Rice"_s);
    company->execute(u"UPDATE Product SET Batch = '1' WHERE PCode = 'RICE'"_s);
    // Rice lines of the batches and quantities given.
    const auto rice
        = [](StockKind kind, const QString &vno, const QList<std::pair<const char *, const char *>> &lines) {
              QStringList quantities;
              for (const auto &[batch, qty] : lines)
                  quantities << QString::fromLatin1(qty);
              StockDocument doc = document(kind, vno, quantities);
              for (qsizetype i = 0; i < lines.size(); ++i) {
                  doc.lines[i].product = u"Rice"_s;
                  doc.lines[i].batchNo = QString::fromLatin1(lines.at(i).first);
              }
              return doc;
          };
    const auto batchStock = [this](const char *batch) {
        return company
            ->select(u"SELECT COALESCE(SUM(InQty), 0) - COALESCE(SUM(OutQty), 0) FROM StockTransaction "
                     u"WHERE PCode = 'RICE' AND BatchNo = ?"_s,
                     { QString::fromLatin1(batch) })
            .first()
            .quantity(0)
            .format(u"0.000"_s);
    };
    ASSERT_EQ(save(*company, rice(StockKind::SA, u"R0"_s, { { "A", "10" }, { "B", "50" } })).status,
              SaveOutcome::Saved);

    const struct
    {
        const char *name;
        QList<std::pair<const char *, const char *>> lines;
        const char *refusal; // none: saved, and deleted again
    } cases[] = {
        { "more of A than A holds", { { "A", "11" } }, "Line 1 (Rice): Stock Is Not Available." },
        { "all of each", { { "A", "10" }, { "B", "50" } }, nullptr },
        { "A in turn",
          { { "A", "6" }, { "B", "5" }, { "A", "5" } },
          "Line 3 (Rice): Stock Is Not Available." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SaveOutcome outcome = save(*company, rice(StockKind::MI, u"MI-1"_s, c.lines));
        if (c.refusal) {
            EXPECT_EQ(outcome.message, QLatin1String(c.refusal));
            EXPECT_EQ(stored(u"MI-1"_s), QStringList { u"(none)"_s });
            continue;
        }
        ASSERT_EQ(outcome.status, SaveOutcome::Saved) << outcome.message.toStdString();
        ASSERT_EQ(save(*company, load(*company, u"MI-1"_s), RecordMode::Delete).status, SaveOutcome::Saved);
    }

    // The other desk takes all of B before this desk's issue of A is saved: A still holds 10.
    ASSERT_EQ(save(*otherDesk, rice(StockKind::MI, u"MI-2"_s, { { "B", "50" } })).status, SaveOutcome::Saved);
    EXPECT_EQ(save(*company, rice(StockKind::MI, u"MI-3"_s, { { "A", "10" } })).status, SaveOutcome::Saved);
    EXPECT_EQ(batchStock("A") + u' ' + batchStock("B"), u"0.000 0.000"_s);
    EXPECT_EQ(save(*company, rice(StockKind::MI, u"MI-4"_s, { { "B", "1" } })).message,
              u"Line 1 (Rice): Stock Is Not Available."_s);
}

// The second desk's save waits for Flour while the first desk holds it, mid-save with its
// issue of 33 written, and meets the stock the first desk leaves once it commits.
TEST_P(StockDesksTest, ASecondDeskWaitsForTheProductAnotherDeskIsTakingOut)
{
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "one writer at a time on SQLite: the unit's write lock holds the stock";
    setSettings(u"B"_s, u"N"_s, u"N"_s);
    std::optional<db::Transaction> firstSave(std::in_place, *company, db::Transaction::Write);
    LineRules rules;
    rules.stockCheck = true;
    ASSERT_EQ(
        CheckStockAtSave(*company, { EnteredLine { 1, u"Flour"_s, Quantity::fromInt(33), {}, false } }, rules)
            .action,
        CheckAnswer::Action::GoOn);
    company->execute(
        u"INSERT INTO MaterialIssueMaster (VNo, VDate, VTime, CCCode, Factor) VALUES ('MI-1', ?, ?, 'PLANT', 0)"_s,
        { QDate(2024, 8, 5), QDateTime(QDate(2024, 8, 5), QTime(10, 0)) });
    company->execute(u"INSERT INTO MaterialIssueDetails (VNo, SNo, PCode, AltQty, Qty, LocalRate, LocalAmt) "
                     "VALUES ('MI-1', 1, 'FLOUR', 0, 33, 10, 330)"_s);
    posting::postStockTransaction(*company, u"MI"_s, u"MI-1"_s);

    std::promise<int> sessionOfSecond;
    SaveOutcome second;
    std::thread secondSave([&] {
        const std::unique_ptr<db::Server> own = db::Server::connect(location());
        const std::unique_ptr<db::Connection> desk = own->open(u"AB001"_s);
        sessionOfSecond.set_value(desk->scalar(u"SELECT pg_backend_pid()"_s).toInt());
        second = save(*desk, issue(u"MI-2"_s, u"33"_s));
    });
    const int secondSession = sessionOfSecond.get_future().get();
    const bool waiting = test::seenWaitingForKeyLock(*otherDesk, secondSession);
    firstSave->commit();
    firstSave.reset();
    secondSave.join();
    EXPECT_TRUE(waiting) << "the second desk never waited for the product";
    EXPECT_EQ(second.status, SaveOutcome::Refused);
    EXPECT_EQ(second.message, u"Line 1 (Flour): Stock Is Not Available."_s);
    EXPECT_EQ(flourStock(), u"31.000"_s);
}

VANTREL_ON_BOTH_ENGINES(StockDesksTest);

} // namespace
