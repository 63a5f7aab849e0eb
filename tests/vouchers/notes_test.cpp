#include "tests/vouchers/postingtest.h"

#include "core/pick/outstanding.h"
#include "core/session/session.h"
#include "vouchers/entry/adjustmentsheet.h"
#include "vouchers/entry/notes.h"

using namespace vantrel;
using namespace vantrel::vouchers;
using namespace Qt::StringLiterals;

namespace {

VoucherLine lineOf(int sno, const QString &ledger, int amount, const QString &narration = {})
{
    VoucherLine l;
    l.sno = sno;
    l.ledger = ledger;
    l.firstAmount = Amount::fromInt(amount);
    l.narration = narration;
    return l;
}

Adjustment settlement(int sno, const QString &source, const QString &vno, int amount)
{
    return { QString::number(sno), source, vno, u"0"_s, Amount::fromInt(amount), u"0"_s };
}

TEST(NoteSettlementSplit, EachSettlementFillsThePartyRowsInLineOrder)
{
    struct Case
    {
        const char *what;
        QList<PartyRow> rows;
        QList<int> settled; // amounts, one settlement after the other
        QStringList pieces; // "line:amount" of every piece, settlement after settlement
    };
    const QList<PartyRow> twoRows { { 1, Amount::fromInt(60) }, { 2, Amount::fromInt(40) } };
    const Case cases[] = {
        { "one row is not enough", twoRows, { 80 }, { u"1:60.00"_s, u"2:20.00"_s } },
        { "a later settlement starts where the earlier stopped", twoRows, { 50, 30 },
          { u"1:50.00"_s, u"1:10.00"_s, u"2:20.00"_s } },
        { "more than the note holds stays on the last row", twoRows, { 90, 30 },
          { u"1:60.00"_s, u"2:30.00"_s, u"2:30.00"_s } },
        { "a row of no amount takes nothing, line numbers keep their gaps",
          { { 1, Amount {} }, { 3, Amount::fromInt(50) } },
          { 20 },
          { u"3:20.00"_s } },
        { "a note of nothing keeps the settlement on its last row", { { 1, Amount {} } }, { 25 }, { u"1:25.00"_s } },
    };
    for (const Case &c : cases) {
        QList<Amount> used;
        QStringList pieces;
        for (int amount : c.settled) {
            for (const Adjustment &p : splitSettlement(settlement(1, u"SR"_s, u"R1"_s, amount), c.rows, used)) {
                EXPECT_EQ(p.Source, u"SR"_s);
                pieces << p.VSno + u":"_s + p.Amt.format(u"0.00"_s);
            }
        }
        EXPECT_EQ(pieces, c.pieces) << c.what;
    }
}

// Debit and credit notes saved, read back, edited and deleted through the voucher frame.
// MANUAL is settled bill by bill; it has two credit bills (sales returns R1 of 150 and R2
// of 30, which a debit note settles) and two debit bills (invoices I1 of 150 and I2 of
// 30, which a credit note settles).
class NoteTest : public test::PostingTest
{
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        local = &openVoucherDates(QDate(2025, 3, 31));
        bill(u"SR"_s, u"R1"_s, 0, 150);
        bill(u"SR"_s, u"R2"_s, 0, 30);
        bill(u"SB"_s, u"I1"_s, 150, 0);
        bill(u"SB"_s, u"I2"_s, 30, 0);
    }

    void bill(const QString &source, const QString &vno, double debit, double credit)
    {
        company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                         u"VALUES (?, ?, 0, ?, 'MANUAL', ?, ?)"_s,
                         { source, vno, QDate(2024, 8, 2), debit, credit });
    }

    // The bills a note of `kind` settles: the returns for a debit note, the invoices for
    // a credit note.
    static QString billSource(const NoteKind &kind) { return kind.debitsParty ? u"SR"_s : u"SB"_s; }
    static QString bill1(const NoteKind &kind) { return kind.debitsParty ? u"R1"_s : u"I1"_s; }
    static QString bill2(const NoteKind &kind) { return kind.debitsParty ? u"R2"_s : u"I2"_s; }
    // The bills on the note's own side, which it leaves alone.
    static QStringList otherBills(const NoteKind &kind)
    {
        return kind.debitsParty ? QStringList { u"SB I1/0 150.00"_s, u"SB I2/0 30.00"_s }
                                : QStringList { u"SR R1/0 150.00"_s, u"SR R2/0 30.00"_s };
    }

    // A note to MANUAL: INC1 60, INC2 40, settling 80 of bill 1, nothing, and 10 of bill 2.
    static Voucher note(const NoteKind &kind, const QString &vno = u"N1"_s)
    {
        Voucher v;
        v.vno = vno;
        v.date = u"05/08/2024"_s;
        v.ledger = u"MANUAL"_s;
        v.remarks = u"rebate"_s;
        v.lines = { lineOf(1, u"INC1"_s, 60, u"first"_s), lineOf(2, u"INC2"_s, 40) };
        v.adjustments = { settlement(1, billSource(kind), bill1(kind), 80),
                          settlement(2, billSource(kind), bill2(kind), 0),
                          settlement(3, billSource(kind), bill2(kind), 10) };
        return v;
    }

    SaveOutcome save(const NoteKind &kind, const Voucher &v, RecordMode mode)
    {
        return saveVoucher(*company, *local, kind, v, mode, entrySettings(session()));
    }

    // A pair as `settlements` shows it, the note on its party's side.
    static QString pair(const NoteKind &kind, const QString &billSource, const QString &bill, const QString &billLine,
                        const QString &noteVno, int noteLine, const char *amount)
    {
        const QString own = kind.source + u" "_s + noteVno + u"/"_s + QString::number(noteLine);
        const QString other = billSource + u" "_s + bill + u"/"_s + billLine;
        return (kind.debitsParty ? own + u" > "_s + other : other + u" > "_s + own) + u": "_s
            + QLatin1String(amount);
    }

    // The open bills of MANUAL on `side` for the line `current` (by default a line of no
    // document): "Source VNo/Sno due".
    QStringList open(const QString &side, const pick::VoucherLine &current = { u"JV"_s, u"-"_s, u"1"_s })
    {
        QStringList result;
        for (const db::Rows::Row &row : pick::outstandingPickList(*company, u"MANUAL"_s, side, current, shownNames(session()), dateSettings(session())).rows)
            result << row.text(0) + u" "_s + row.text(1) + u"/"_s + row.text(5) + u" "_s + row.text(4);
        return result;
    }

    db::Connection *local = nullptr;
};

TEST_P(NoteTest, TheTwoNotesDifferOnlyAsTheTableSays)
{
    struct Case
    {
        const NoteKind *kind;
        const char *form, *source, *master, *details, *caption, *detailsBlank, *numberBlank, *numberMissing,
            *numberDuplicate, *copyWord, *copyNotFound, *narration, *print, *total;
        const char *partySide, *settlesSide;
        int scrollBarRows;
        bool whiteFixedCells, keptInTaxEdition;
        QStringList postings;
    };
    const Case cases[] = {
        { &debitNoteKind(), "FrmDebitNote", "DN", "DebitNoteMaster", "DebitNoteDetails", "Debit Note Entry",
          "Debit Note Details Cannot Left Blank.", "Debit Note Number Cannot be Blank.",
          "Debit Note Number Not Exists.", "Debit Note Number Cannot be Duplicate.", "DebitNoteCopy",
          "Selected Debit Note not found.", "Debit Note Narration", "Debit Note", "Total Amt", "Dr", "Cr", 9, true,
          true,
          { u"INC1 1 0.00/60.00"_s, u"INC2 3 0.00/40.00"_s, u"MANUAL 1 60.00/0.00"_s, u"MANUAL 3 40.00/0.00"_s } },
        { &creditNoteKind(), "FrmCreditNote", "CN", "CreditNoteMaster", "CreditNoteDetails", "Credit Note Entry",
          "Credit Note Details Cannot Left Blank.", "Credit Note Number Cannot be Blank.",
          "Credit Note Number Not Exists.", "Credit Note Number Cannot be Duplicate.", "CreditNoteCopy",
          "Selected Credit Note not found.", "Credit Note Narration", "Credit Note", "Total  Amt", "Cr", "Dr", 10,
          false, false,
          { u"INC1 1 60.00/0.00"_s, u"INC2 3 40.00/0.00"_s, u"MANUAL 1 0.00/60.00"_s, u"MANUAL 3 0.00/40.00"_s } },
    };
    for (const Case &c : cases) {
        const NoteKind &kind = *c.kind;
        SCOPED_TRACE(kind.source.toStdString());
        EXPECT_EQ(findVoucherKind(QLatin1String(c.form)), &kind);
        EXPECT_EQ(kind.source, QLatin1String(c.source));
        EXPECT_EQ(kind.masterTable, QLatin1String(c.master));
        EXPECT_EQ(kind.detailsTable, QLatin1String(c.details));
        EXPECT_EQ(kind.browseCaption(), QLatin1String(c.caption));
        EXPECT_EQ(kind.detailsBlank(), QLatin1String(c.detailsBlank));
        EXPECT_EQ(kind.numberBlank(), QLatin1String(c.numberBlank));
        EXPECT_EQ(kind.numberMissing(), QLatin1String(c.numberMissing));
        EXPECT_EQ(kind.numberDuplicate(), QLatin1String(c.numberDuplicate));
        EXPECT_EQ(kind.copyWord, QLatin1String(c.copyWord));
        EXPECT_EQ(kind.copyNotFound, QLatin1String(c.copyNotFound));
        EXPECT_EQ(kind.narrationCaption, QLatin1String(c.narration));
        EXPECT_EQ(kind.printSource, QLatin1String(c.print));
        EXPECT_EQ(kind.totalLabel, QLatin1String(c.total));
        EXPECT_EQ(kind.partySide, QLatin1String(c.partySide));
        EXPECT_EQ(kind.settlesSide, QLatin1String(c.settlesSide));
        EXPECT_EQ(kind.scrollBarRows, c.scrollBarRows);
        EXPECT_EQ(kind.whiteFixedCells, c.whiteFixedCells);
        EXPECT_EQ(kind.keptInTaxEdition, c.keptInTaxEdition);

        // Rows 1 and 3 of the grid hold ledgers: the lines keep those numbers, and each
        // posts a party row and a line row, the two sides balancing.
        Voucher v = note(kind);
        v.lines[1].sno = 3;
        v.adjustments.clear();
        ASSERT_EQ(save(kind, v, RecordMode::New).number, u"N1"_s);
        EXPECT_EQ(ledgerRows(kind.source, u"N1"_s), c.postings);
        const db::Rows sums = company->select(
            u"SELECT SUM(LocalDrAmt), SUM(LocalCrAmt) FROM ACTransaction WHERE Source = ?"_s, { kind.source });
        EXPECT_EQ(money(sums.first(), 0), u"100.00"_s);
        EXPECT_EQ(money(sums.first(), 1), u"100.00"_s);
        const db::Rows master = company->select(u"SELECT GLCode, SLCode, AgentCode, CurrCode, CurrRate, Remarks, "
                                                u"UserCode, VMiti FROM "_s
                                                + kind.masterTable);
        ASSERT_EQ(master.size(), 1);
        EXPECT_EQ(master.first().text(0), u"MANUAL"_s);
        EXPECT_TRUE(master.first().isNull(1));
        EXPECT_TRUE(master.first().isNull(2));
        EXPECT_TRUE(master.first().isNull(3)) << "no currency: Null and a rate of 0";
        EXPECT_TRUE(master.first().amount(4).isZero());
        EXPECT_EQ(master.first().text(5), u"rebate"_s);
        EXPECT_EQ(master.first().value(6).toInt(), 0);
        EXPECT_EQ(master.first().text(7), u"21/04/2081"_s);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.detailsTable + u" WHERE CurrAmt = LocalAmt"_s), 2);

        // Read back, the gap closes up.
        const std::optional<Voucher> loaded = findVoucher(*company, kind, u"N1"_s, entrySettings(session()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ledger, u"MANUAL"_s);
        ASSERT_EQ(loaded->lines.size(), 2);
        EXPECT_EQ(loaded->lines.at(1).sno, 2);
        EXPECT_EQ(loaded->lines.at(1).ledger, u"INC2"_s);
        EXPECT_EQ(loaded->lines.at(0).narration, u"first"_s);

        // The checks: the party before the lines, in every mode; no date check on a delete.
        Voucher blank = v;
        blank.ledger = u"  "_s;
        blank.lines.clear();
        for (RecordMode mode : { RecordMode::New, RecordMode::Delete }) {
            const auto refusal = checkVoucher(*local, kind, blank, mode, entrySettings(session()));
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->message, u"Party Name Cannot Left Blank."_s);
            EXPECT_EQ(refusal->focus, SaveFocus::Party);
        }
        blank.ledger = u"MANUAL"_s;
        EXPECT_EQ(checkVoucher(*local, kind, blank, RecordMode::New, entrySettings(session()))->message,
                  QLatin1String(c.detailsBlank));
        Voucher closed = v;
        closed.date = u"05/08/2030"_s;
        EXPECT_TRUE(checkVoucher(*local, kind, closed, RecordMode::New, entrySettings(session())));
        EXPECT_FALSE(checkVoucher(*local, kind, closed, RecordMode::Delete, entrySettings(session())));

        save(kind, *loaded, RecordMode::Delete);
        expectVoucherGone(kind.masterTable, kind.detailsTable, kind.source);
    }
}

TEST_P(NoteTest, SettlementsAreSplitOverThePartyRowsSoTheOpenListsAgreeWithTheReadBack)
{
    for (const NoteKind *k : { &debitNoteKind(), &creditNoteKind() }) {
        const NoteKind &kind = *k;
        SCOPED_TRACE(kind.source.toStdString());
        const QString bills = billSource(kind);
        ASSERT_EQ(save(kind, note(kind), RecordMode::New).number, u"N1"_s);

        // 80 of bill 1 fills line 1 (60) and takes 20 of line 2; 10 of bill 2 follows on
        // line 2. The zero settlement is not written but keeps its position.
        EXPECT_EQ(settlements(u"MANUAL"_s),
                  (QStringList { pair(kind, bills, bill1(kind), u"0"_s, u"N1"_s, 1, "60.00"),
                                 pair(kind, bills, bill1(kind), u"0"_s, u"N1"_s, 2, "20.00"),
                                 pair(kind, bills, bill2(kind), u"0"_s, u"N1"_s, 2, "10.00") }));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM VoucherAdjust WHERE SNo = 3"_s), 1);

        // Every piece meets a posted party row: line 1 is settled, line 2 has 10 open;
        // the bills have what the note did not take.
        EXPECT_EQ(open(kind.partySide), otherBills(kind) + QStringList { kind.source + u" N1/2 10.00"_s });
        EXPECT_EQ(open(kind.settlesSide),
                  (QStringList { bills + u" "_s + bill1(kind) + u"/0 70.00"_s,
                                 bills + u" "_s + bill2(kind) + u"/0 20.00"_s }));
        // While the note is edited its own settlements, on whichever line, are left out.
        const pick::VoucherLine self { kind.source, u"N1"_s, u"0"_s };
        EXPECT_EQ(open(kind.settlesSide, self),
                  (QStringList { bills + u" "_s + bill1(kind) + u"/0 150.00"_s,
                                 bills + u" "_s + bill2(kind) + u"/0 30.00"_s }));
        AdjustmentRequest request;
        request.GlDesc = u"MANUAL"_s;
        request.Source = kind.source;
        request.Vno = u"N1"_s;
        request.VSno = u"0"_s;
        request.AmtType = kind.settlesSide;
        EXPECT_EQ(readBill(*company, request, bills, bill1(kind), u"0"_s, entrySettings(session())).due,
                  Amount::fromInt(150));

        // Read back: one settlement per bill and position, for the whole note.
        const std::optional<Voucher> loaded = findVoucher(*company, kind, u"N1"_s, entrySettings(session()));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->adjustments, (AdjustmentSet { settlement(1, bills, bill1(kind), 80),
                                                        settlement(3, bills, bill2(kind), 10) }));
        EXPECT_EQ(readNoteSettlements(*company, kind, u"N1"_s), loaded->adjustments);
        // A copy settles nothing again, and carries no class.
        Voucher classed = *loaded;
        classed.classText = u"A"_s;
        const Voucher copied = kind.copy(classed);
        EXPECT_TRUE(copied.adjustments.isEmpty());
        EXPECT_TRUE(copied.classText.isEmpty());
        EXPECT_EQ(copied.lines.size(), 2);

        save(kind, *loaded, RecordMode::Delete);
        EXPECT_TRUE(settlements(u"MANUAL"_s).isEmpty());
    }
}

// A note the books hold under its number with a blank after it (as an earlier release or an
// import wrote it) reads back its settlements however its number is given: they are stored
// under its own key.
TEST_P(NoteTest, ANoteStoredWithABlankAfterItsNumberReadsItsSettlements)
{
    for (const NoteKind *k : { &debitNoteKind(), &creditNoteKind() }) {
        const NoteKind &kind = *k;
        SCOPED_TRACE(kind.source.toStdString());
        ASSERT_EQ(save(kind, note(kind), RecordMode::New).number, u"N1"_s);
        company->execute(u"UPDATE "_s + kind.masterTable + u" SET VNo = 'N1 ' WHERE VNo = 'N1'"_s);
        company->execute(u"UPDATE ACTransaction SET VNo = 'N1 ' WHERE Source = ? AND VNo = 'N1'"_s, { kind.source });
        for (const char *side : { "Dr", "Cr" })
            company->execute(u"UPDATE VoucherAdjust SET %1VNo = 'N1 ' WHERE %1Source = ? AND %1VNo = 'N1'"_s.arg(
                                 QLatin1String(side)),
                             { kind.source });
        ASSERT_EQ(count(u"SELECT COUNT(*) FROM "_s + kind.detailsTable + u" WHERE VNo = 'N1 '"_s), 2);

        const std::optional<Voucher> loaded = findVoucher(*company, kind, u"N1"_s, entrySettings(session()));
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->adjustments.size(), 2);
        for (const QString &given : { u"N1"_s, u"n1"_s, u"N1 "_s })
            EXPECT_EQ(readNoteSettlements(*company, kind, given), loaded->adjustments) << given.toStdString() << '|';
        save(kind, *loaded, RecordMode::Delete);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM VoucherAdjust WHERE DrVNo LIKE 'N1%' OR CrVNo LIKE 'N1%'"_s), 0);
    }
}

TEST_P(NoteTest, AnEditKeepsEveryPairOnAPostedRowAndADeleteRemovesThemAll)
{
    const NoteKind &kind = debitNoteKind();
    ASSERT_EQ(save(kind, note(kind), RecordMode::New).number, u"N1"_s);
    // A receipt CB7 from MANUAL settled 5 of the note's line 2; another document holds a
    // pair naming the note on its credit side, at the line the notes once used.
    company->execute(u"INSERT INTO ACTransaction (Source, VNo, Sno, VDate, GLCode, LocalDrAmt, LocalCrAmt) "
                     u"VALUES ('CB', 'CB7', 1, ?, 'MANUAL', 0, 5)"_s,
                     { QDate(2024, 8, 6) });
    company->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
                     u"VALUES (1, 'MANUAL', 'DN', 'N1', '2', 'CB', 'CB7', '1', 5)"_s);
    company->execute(u"UPDATE DebitNoteMaster SET VTime = ? WHERE VNo = 'N1'"_s,
                     { QDateTime(QDate(2024, 8, 5), QTime(9, 30)) });

    // The note becomes one line of 100: every pair moves onto it, the receipt's too.
    std::optional<Voucher> loaded = findVoucher(*company, kind, u"N1"_s, entrySettings(session()));
    ASSERT_TRUE(loaded);
    loaded->lines = { lineOf(1, u"INC2"_s, 100) };
    loaded->adjustments = readNoteSettlements(*company, kind, u"N1"_s);
    save(kind, *loaded, RecordMode::Edit);
    EXPECT_EQ(company->select(u"SELECT VTime FROM DebitNoteMaster"_s).first().dateTime(0).time(), QTime(9, 30));
    EXPECT_EQ(settlements(u"MANUAL"_s), (QStringList { u"DN N1/1 > CB CB7/1: 5.00"_s, u"DN N1/1 > SR R1/0: 80.00"_s,
                                                       u"DN N1/1 > SR R2/0: 10.00"_s }));
    EXPECT_EQ(open(u"Dr"_s), otherBills(kind) + QStringList { u"DN N1/1 5.00"_s });

    // Another party: the settlements of MANUAL's bills are not written under it. The form lets
    // none of them go with the note to its new party, as here; a save given one refuses it.
    Voucher moved = *findVoucher(*company, kind, u"N1"_s, entrySettings(session()));
    moved.ledger = u"PARTY2"_s;
    EXPECT_EQ(save(kind, moved, RecordMode::Edit).status, SaveOutcome::Refused);
    dropStaleNoteSettlements(*company, kind, moved.ledger, moved.adjustments, session().LedgerStName);
    EXPECT_TRUE(moved.adjustments.isEmpty());
    save(kind, moved, RecordMode::Edit);
    EXPECT_TRUE(settlements(u"MANUAL"_s).isEmpty());
    EXPECT_TRUE(settlements(u"PARTY2"_s).isEmpty());
    moved = *findVoucher(*company, kind, u"N1"_s, entrySettings(session()));

    // A delete takes every pair naming the note, on either side and any line.
    company->execute(u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
                     u"VALUES (1, 'MANUAL', 'DN', 'N1', '1', 'CB', 'CB7', '1', 5), "
                     u"(1, 'MANUAL', 'SB', 'I1', '0', 'DN', 'N1', '0', 7)"_s);
    save(kind, moved, RecordMode::Delete);
    expectVoucherGone(kind.masterTable, kind.detailsTable, kind.source);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM VoucherAdjust WHERE DrVNo = 'N1' OR CrVNo = 'N1'"_s), 0);
    EXPECT_EQ(open(u"Cr"_s), (QStringList { u"SR R1/0 150.00"_s, u"SR R2/0 30.00"_s, u"CB CB7/1 5.00"_s }));
}

VANTREL_ON_BOTH_ENGINES(NoteTest);

} // namespace
