#include "core/balances/keptbalances.h"
#include "vouchers/posting/posting.h"
#include "vouchers/posting/postingsql.h"

using namespace Qt::StringLiterals;

namespace vantrel::posting {

using detail::ledgerKind;
using detail::masterAndLines;
using detail::numberCondition;
using detail::runForNumber;

namespace {

// The columns every ledger posting fills, in this order.
const QString kLedgerColumns = u"Source, VNo, Sno, VDate, VMiti, VTime, GLCode, CurrDrAmt, CurrCrAmt, "
                               u"LocalDrAmt, LocalCrAmt, SLCode, AgentCode, CurrCode, CurrRate, ClassCode1, "
                               u"ClassCode2, ClassCode3, ClassCode4, DueDate, DueMiti, ChqNo, ChqDate, ChqMiti, "
                               u"Narration, Remarks, UserCode"_s;

const QString kCashBankCategories = u"('Cash Book','Bank Book')"_s;

QString insertHead()
{
    return u"INSERT INTO ACTransaction ("_s + kLedgerColumns + u") SELECT "_s;
}

void deleteRows(db::Connection &company, const QString &source, const QString &vno)
{
    runForNumber(company,
                 u"DELETE FROM ACTransaction WHERE Source = '"_s + source + u"'"_s
                     + numberCondition(vno, u"AND", u"ACTransaction"),
                 vno);
}

// ---- Vouchers ----

// A cash/bank voucher: a row on each line's ledger and a contra row on the voucher's cash
// or bank ledger, both with the line's number. A payment debits the line's ledger.
void postCashBank(db::Connection &company, const DocumentKind &kind, const QString &vno)
{
    const QString source = kind.postingSource();
    const QString from = masterAndLines(kind, vno);
    // Every line row of every cash/bank voucher names its voucher's cash or bank ledger;
    // contra rows, and lines on that ledger itself, name none.
    runForNumber(company,
                 u"INSERT INTO ACTransaction ("_s + kLedgerColumns + u", CBCode) SELECT '"_s + source
                     + u"', Mast.VNo, Det.SNo, Mast.VDate, Mast.VMiti, Mast.VTime, Det.GLCode, "
                       u"Det.PayCurrAmt, Det.RecCurrAmt, Det.PayLocalAmt, Det.RecLocalAmt, Det.SLCode, "
                       u"Det.AgentCode, Mast.CurrCode, Mast.CurrRate, Det.ClassCode1, Det.ClassCode2, "
                       u"Det.ClassCode3, Det.ClassCode4, NULL, NULL, Mast.ChqNo, Mast.ChqDate, Mast.ChqMiti, "
                       u"Det.Narration, Mast.Remarks, Mast.UserCode, "
                       u"CASE WHEN Det.GLCode <> Mast.GLCode THEN Mast.GLCode END"_s
                     + from,
                 vno);
    runForNumber(company,
                 insertHead() + u"'"_s + source
                     + u"', Mast.VNo, Det.SNo, Mast.VDate, Mast.VMiti, Mast.VTime, Mast.GLCode, "
                       u"Det.RecCurrAmt, Det.PayCurrAmt, Det.RecLocalAmt, Det.PayLocalAmt, NULL, "
                       u"Det.AgentCode, Mast.CurrCode, Mast.CurrRate, Det.ClassCode1, Det.ClassCode2, "
                       u"Det.ClassCode3, Det.ClassCode4, NULL, NULL, Mast.ChqNo, Mast.ChqDate, Mast.ChqMiti, "
                       u"Det.Narration, Mast.Remarks, Mast.UserCode"_s
                     + from,
                 vno);
}

// Posting one voucher also gives the rows of other cash/bank vouchers that lack it their
// cash or bank ledger, as the books always have; rows that already name it are left as
// they are. A whole Source posted again has just written every row with it.
void nameCashBankOfOthers(db::Connection &company, const DocumentKind &kind, const QString &vno)
{
    if (vno.isEmpty())
        return;
    const QString source = kind.postingSource();
    company.execute(u"UPDATE ACTransaction SET CBCode = (SELECT Mast.GLCode FROM "_s + kind.table
                    + u" Mast WHERE Mast.VNo = ACTransaction.VNo) WHERE Source = '"_s + source
                    + u"' AND EXISTS (SELECT 1 FROM "_s + kind.table
                    + u" Mast WHERE Mast.VNo = ACTransaction.VNo AND ACTransaction.GLCode <> Mast.GLCode "
                      u"AND (ACTransaction.CBCode IS NULL OR ACTransaction.CBCode <> Mast.GLCode))"_s);
}

// A ledger opening balance or a journal: one row per line on the line's own ledger, its
// debit and credit amounts as the line keeps them.
void postDebitCredit(db::Connection &company, const DocumentKind &kind, const QString &vno)
{
    const QStringList sides = kind.amountSides();
    const QString &dr = sides.at(0);
    const QString &cr = sides.at(1);
    runForNumber(company,
                 insertHead() + u"'"_s + kind.postingSource()
                     + u"', Mast.VNo, Det.SNo, Mast.VDate, Mast.VMiti, Mast.VTime, Det.GLCode, Det."_s + dr
                     + u"CurrAmt, Det."_s + cr + u"CurrAmt, Det."_s + dr + u"LocalAmt, Det."_s + cr
                     + u"LocalAmt, Det.SLCode, "
                       u"Det.AgentCode, Mast.CurrCode, Mast.CurrRate, Det.ClassCode1, Det.ClassCode2, "
                       u"Det.ClassCode3, Det.ClassCode4, NULL, NULL, NULL, NULL, NULL, Det.Narration, "
                       u"Mast.Remarks, Mast.UserCode"_s
                     + masterAndLines(kind, vno),
                 vno);
}

// The rows of a journal on the side opposite a cash or bank row name that cash or bank
// ledger. When several cash or bank rows face one row, the last of them in line order
// decides, so a cash row and a bank row on opposite sides name each other.
void nameFacingCashBank(db::Connection &company, const QString &source, const QString &vno)
{
    const QString cashBank = u"SELECT Cb.GLCode FROM ACTransaction Cb JOIN GeneralLedger Gl "
                             u"ON Gl.GLCode = Cb.GLCode WHERE Cb.Source = '"_s
        + source + u"' AND Cb.VNo = ACTransaction.VNo AND Gl.Catagory IN "_s + kCashBankCategories
        + u" AND ((Cb.LocalDrAmt <> 0 AND ACTransaction.LocalCrAmt <> 0) "
          u"OR (COALESCE(Cb.LocalDrAmt, 0) = 0 AND ACTransaction.LocalDrAmt <> 0))"_s;
    runForNumber(company,
                 u"UPDATE ACTransaction SET CBCode = ("_s + cashBank
                     + u" ORDER BY Cb.Sno DESC LIMIT 1) WHERE Source = '"_s + source + u"'"_s
                     + numberCondition(vno, u"AND", u"ACTransaction") + u" AND EXISTS ("_s + cashBank
                     + u")"_s,
                 vno);
}

// A debit or credit note: per line a row on the note's party and a row on the line's
// ledger. A debit note debits the party, a credit note credits it.
void postNote(db::Connection &company, const DocumentKind &kind, const QString &vno)
{
    const bool debit = kind.debitsParty;
    const QString from = masterAndLines(kind, vno);
    const QString onDebit = u"Det.CurrAmt, 0, Det.LocalAmt, 0"_s;
    const QString onCredit = u"0, Det.CurrAmt, 0, Det.LocalAmt"_s;
    const auto insert = [&](const QString &ledger, const QString &amounts, const QString &subLedger) {
        runForNumber(
            company,
            insertHead() + u"'"_s + kind.postingSource()
                + u"', Mast.VNo, Det.SNo, Mast.VDate, Mast.VMiti, Mast.VTime, "_s + ledger + u", "_s + amounts
                + u", "_s + subLedger
                + u", Mast.AgentCode, Mast.CurrCode, Mast.CurrRate, Mast.ClassCode1, Mast.ClassCode2, "
                  u"Mast.ClassCode3, Mast.ClassCode4, NULL, NULL, NULL, NULL, NULL, Det.Narration, "
                  u"Mast.Remarks, Mast.UserCode"_s
                + from,
            vno);
    };
    insert(u"Mast.GLCode"_s, debit ? onDebit : onCredit, u"Mast.SLCode"_s);
    insert(u"Det.GLCode"_s, debit ? onCredit : onDebit, u"Det.SLCode"_s);
}

// ---- Stock openings ----

// The value of each stock opening of `source` as an opening balance of the company's
// closing-stock ledger: one row per document, under line number 0, which no voucher line
// takes, so that a ledger opening of the same number keeps its own rows. The capital that
// includes the goods then agrees with them in the trial balance; the statements move the
// balance to the opening stock ledger with their temporary closing entries. Nothing is
// written for a document worth nothing or while the company names no such ledger.
void postStockOpenings(db::Connection &company, const QString &source, const QString &vno)
{
    for (const DocumentKind &kind : documentKinds()) {
        if (!kind.opensClosingStock || kind.postingSource() != source)
            continue;
        const QString value = u"ROUND(V.Amt, 8)"_s;
        const QString debit = u"CASE WHEN V.Amt > 0 THEN "_s + value + u" ELSE 0 END"_s;
        const QString credit = u"CASE WHEN V.Amt < 0 THEN 0 - "_s + value + u" ELSE 0 END"_s;
        runForNumber(company,
                     insertHead() + u"'"_s + source + u"', Mast.VNo, 0, Mast.VDate, Mast.VMiti, Mast.VTime, "
                         u"C.ClosingBS, "_s + debit + u", "_s + credit + u", "_s + debit + u", "_s + credit
                         + u", NULL, NULL, NULL, NULL, Mast.ClassCode1, Mast.ClassCode2, Mast.ClassCode3, "
                           u"Mast.ClassCode4, NULL, NULL, NULL, NULL, NULL, NULL, Mast.Remarks, Mast.UserCode "
                           u"FROM "_s
                         + kind.table + u" Mast JOIN (SELECT Det.VNo, SUM(Det.LocalAmt) AS Amt FROM "_s + kind.lines
                         + u" Det"_s + numberCondition(vno, u"WHERE", u"Det")
                         + u" GROUP BY Det.VNo) V ON V.VNo = Mast.VNo, "
                           u"(SELECT ClosingBS FROM SystemControl LIMIT 1) C "
                           u"WHERE ROUND(V.Amt, 8) <> 0 AND COALESCE(C.ClosingBS, '') <> ''"_s
                         + numberCondition(vno, u"AND", u"Mast"),
                     vno);
    }
}

// ---- Sales and purchase documents ----

// What the ledger posting of a sales or purchase document takes beyond its kind: the
// product's ledger column, the company's default ledger in SystemControl and the word
// the refusal names them by, for the bills and the returns of each cycle.
struct TradingLedger
{
    const DocumentKind &kind;
    QString productLedger;
    QString fallback;
    QString ledgerName;

    QString prefix() const { return kind.stem(); }
    QString source() const { return kind.source; }
    QString termMaster() const { return kind.termMaster(); }
    QString termKey() const { return kind.termColumn("Code"_L1); }
    QString signColumn() const { return kind.termColumn("Sign"_L1); }
    // Goods coming in (sales returns, purchase invoices): the lines and plus terms debit
    // their ledgers.
    bool crossed() const { return kind.stock == StockMovement::In; }
    bool due() const { return kind.role == DocumentRole::Invoice; }
};

// What the bills and returns of each cycle post beyond their kind.
TradingLedger tradingLedger(const DocumentKind &kind)
{
    if (kind.sales()) {
        if (kind.isReturn())
            return TradingLedger { kind, u"SalesRetGLCode"_s, u"SRCode"_s, u"sales return"_s };
        return TradingLedger { kind, u"SalesGLCode"_s, u"SBCode"_s, u"sales"_s };
    }
    if (kind.isReturn())
        return TradingLedger { kind, u"PurRetGLCode"_s, u"PRCode"_s, u"purchase return"_s };
    return TradingLedger { kind, u"PurGLCode"_s, u"PBCode"_s, u"purchase"_s };
}

QString lineLedger(const TradingLedger &d)
{
    return u"COALESCE(P."_s + d.productLedger + u", (SELECT "_s + d.fallback + u" FROM SystemControl))"_s;
}

// A line whose product names no ledger of the kind, when the company has no default
// ledger for it either, would post its amount on no ledger at all.
void refuseLinesWithoutLedger(db::Connection &company, const TradingLedger &d, const QString &vno)
{
    const QString sql = u"SELECT Det.VNo, P.PDesc FROM "_s + d.prefix()
        + u"Details Det JOIN Product P ON P.PCode = Det.PCode WHERE "_s + lineLedger(d) + u" IS NULL"_s
        + numberCondition(vno, u"AND", u"Det") + u" ORDER BY Det.VNo, Det.SNo LIMIT 1"_s;
    const qsizetype count = sql.count(u'?');
    const db::Rows rows = company.select(sql, QVariantList(count, vno));
    if (rows.isEmpty())
        return;
    throw db::Error(db::ErrorKind::Other,
                    u"Product \"%1\" of document %2 has no %3 ledger and the company has no default %3 "
                    u"ledger, so the document cannot be posted."_s.arg(rows[0].text(1), rows[0].text(0),
                                                                        d.ledgerName));
}

// The amounts of a document as (VNo, GLCode, CurrDr, LocalDr, CurrCr, LocalCr): every
// line credited on its product's ledger, the minus terms debited and the plus terms
// credited on their term's ledger. Term rows apportioned to the lines (`TrmType` 'PB')
// value stock only and never reach the ledger.
QString amountSet(const TradingLedger &d, const QString &vno, bool lineLedgers)
{
    // Every line is credited; the ledger rows take the product's ledger, the party's net
    // takes every line, product or not.
    const QString ledger = lineLedgers ? lineLedger(d) : u"NULL"_s;
    const QString product = lineLedgers ? u" JOIN Product P ON P.PCode = Det.PCode"_s : QString();
    const QString lines = u"SELECT Det.VNo AS VNo, "_s + ledger
        + u" AS GLCode, 0 AS CurrDr, 0 AS LocalDr, Det.CurrAmt AS CurrCr, Det.LocalAmt AS LocalCr FROM "_s
        + d.prefix() + u"Details Det"_s + product + numberCondition(vno, u"WHERE", u"Det");
    const auto terms = [&](QStringView sign, QStringView amounts) -> QString {
        return u" UNION ALL SELECT Trm.VNo, TM.GLCode, "_s + amounts + u" FROM "_s + d.prefix()
            + u"Term Trm LEFT JOIN "_s + d.termMaster() + u" TM ON TM."_s + d.termKey() + u" = Trm."_s
            + d.termKey() + u" WHERE Trm.TrmType IS NULL AND Trm."_s + d.signColumn() + u" = '"_s + sign
            + u"'"_s + numberCondition(vno, u"AND", u"Trm");
    };
    return lines + terms(u"-", u"Trm.CurrAmt, Trm.LocalAmt, 0, 0") + terms(u"+", u"0, 0, Trm.CurrAmt, Trm.LocalAmt");
}

QString tradingColumns(const TradingLedger &d, const QString &ledger, const QString &amounts)
{
    return u"'"_s + d.source() + u"', Mast.VNo, 0, Mast.VDate, Mast.VMiti, Mast.VTime, "_s + ledger + u", "_s
        + amounts
        + u", Mast.SLCode, Mast.AgentCode, Mast.CurrCode, Mast.CurrRate, Mast.ClassCode1, Mast.ClassCode2, "
          u"Mast.ClassCode3, Mast.ClassCode4, "_s
        + (d.due() ? u"Mast.DueDate, Mast.DueMiti"_s : u"NULL, NULL"_s)
        + u", Mast.ChqNo, Mast.ChqDate, Mast.ChqMiti, '', Mast.Remarks, Mast.UserCode"_s;
}

// One row per ledger the document touches, and the party row with the net on the other
// side; all with line number 0.
void postTrading(db::Connection &company, const TradingLedger &d, const QString &vno)
{
    refuseLinesWithoutLedger(company, d, vno);

    const QString master = u" FROM "_s + d.prefix() + u"Master Mast LEFT JOIN ("_s;
    const QString where = numberCondition(vno, u"WHERE", u"Mast");

    // Debit and credit sums of each ledger, unnetted; sales returns and purchase
    // invoices take them crossed.
    const QString ledgerAmounts = d.crossed() ? u"A.CurrCr, A.CurrDr, A.LocalCr, A.LocalDr"_s
                                              : u"A.CurrDr, A.CurrCr, A.LocalDr, A.LocalCr"_s;
    runForNumber(company,
                 insertHead() + tradingColumns(d, u"A.GLCode"_s, ledgerAmounts) + master
                     + u"SELECT S.VNo, S.GLCode, SUM(S.CurrDr) AS CurrDr, SUM(S.CurrCr) AS CurrCr, "
                       u"SUM(S.LocalDr) AS LocalDr, SUM(S.LocalCr) AS LocalCr FROM ("_s
                     + amountSet(d, vno, true) + u") S GROUP BY S.VNo, S.GLCode) A ON A.VNo = Mast.VNo"_s + where,
                 vno);

    // The party takes the net: on the debit side of a sales invoice and purchase return
    // when the credits exceed the debits, else on the credit side.
    const auto positive = [](const QString &a, const QString &b) -> QString {
        return u"CASE WHEN N."_s + a + u" - N."_s + b + u" > 0 THEN N."_s + a + u" - N."_s + b + u" ELSE 0 END"_s;
    };
    const auto party = [&](QStringView debit, QStringView credit) -> QString {
        return positive(u"Curr"_s + debit, u"Curr"_s + credit) + u", "_s + positive(u"Curr"_s + credit, u"Curr"_s + debit)
            + u", "_s + positive(u"Local"_s + debit, u"Local"_s + credit) + u", "_s
            + positive(u"Local"_s + credit, u"Local"_s + debit);
    };
    const QString partyAmounts = d.crossed() ? party(u"Dr", u"Cr") : party(u"Cr", u"Dr");
    runForNumber(company,
                 insertHead() + tradingColumns(d, u"Mast.GLCode"_s, partyAmounts) + master
                     + u"SELECT S.VNo, SUM(S.CurrDr) AS CurrDr, SUM(S.CurrCr) AS CurrCr, "
                       u"SUM(S.LocalDr) AS LocalDr, SUM(S.LocalCr) AS LocalCr FROM ("_s
                     + amountSet(d, vno, false) + u") S GROUP BY S.VNo) N ON N.VNo = Mast.VNo"_s + where,
                 vno);
}

} // namespace

const QStringList &ledgerSources()
{
    // The vouchers first, then the sales documents, then the purchase ones.
    static const QStringList sources
        = postingSources([](const DocumentKind &kind) { return kind.ledgerPosting; },
                         { Cycle::None, Cycle::Sales, Cycle::Purchase });
    return sources;
}

void postAcTransaction(db::Connection &company, const QString &source, const QString &vno, bool autoAdjust)
{
    detail::Unit unit(company);
    const bool one = !vno.isEmpty();
    // The parties the document stood on are found before its rows go: a deleted document, or
    // one moved to another party, leaves them to be settled again without it.
    const QStringList stoodOn = autoAdjust && one ? detail::automaticLedgersOf(company, source, vno) : QStringList();
    // A whole Source posted again (the recalculation) leaves the kept balances to be made
    // again after it.
    const bool keeping = one && ledgerSources().contains(source);
    if (keeping)
        keepLedgerBalances(company, source, vno, -1);
    if (ledgerSources().contains(source)) {
        deleteRows(company, source, vno);
        detail::writeLedgerRows(company, source, vno);
    }
    if (keeping)
        keepLedgerBalances(company, source, vno, 1);
    if (one)
        detail::forgetSettlementsOfGone(company, source, vno);
    if (autoAdjust) {
        if (one)
            detail::adjustLedgers(company, stoodOn + detail::automaticLedgersOf(company, source, vno));
        else
            adjustAutomaticLedgers(company, source, vno);
    }
    unit.done();
}

namespace detail {

void insertLedgerRows(db::Connection &company, const QString &source, const QString &vno)
{
    const DocumentKind *kind = ledgerKind(source);
    if (!kind)
        return;
    postStockOpenings(company, source, vno);
    switch (kind->voucherLines) {
    case VoucherLines::ReceiptPayment:
        postCashBank(company, *kind, vno);
        break;
    case VoucherLines::DebitCredit:
        postDebitCredit(company, *kind, vno);
        break;
    case VoucherLines::Note:
        postNote(company, *kind, vno);
        break;
    case VoucherLines::None:
        if (kind->isTrading())
            postTrading(company, tradingLedger(*kind), vno);
        break;
    }
}

void completeLedgerRows(db::Connection &company, const QString &source, const QString &vno)
{
    const DocumentKind *kind = ledgerKind(source);
    if (!kind)
        return;
    if (kind->voucherLines == VoucherLines::ReceiptPayment)
        nameCashBankOfOthers(company, *kind, vno);
    else if (kind->voucherLines == VoucherLines::DebitCredit && kind->namesFacingCashBank)
        nameFacingCashBank(company, source, vno);
}

void writeLedgerRows(db::Connection &company, const QString &source, const QString &vno)
{
    insertLedgerRows(company, source, vno);
    completeLedgerRows(company, source, vno);
}

} // namespace detail

} // namespace vantrel::posting
