#include "core/entry/entryroutines.h"

#include "core/catalogue/kinds.h"
#include "core/catalogue/masternames.h"
#include "core/entry/amount.h"
#include "core/pick/picklist.h"

#include <algorithm>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vantrel {

VoucherAdjustmentDialog::~VoucherAdjustmentDialog() = default;

namespace {

QString ledgerColumn(bool byShortName)
{
    return byShortName ? u"GLShortName"_s : u"GLDesc"_s;
}

// The line number as a number, as the adjustment rows keep it: its leading figure read
// as a number ("3" stays "3", " 3" and "03" become "3", "" becomes "0").
QString lineNumber(const QString &text)
{
    return Amount::typed(text).toPlainString();
}

} // namespace

bool OpenVoucherAdjustment(db::Connection &company, VoucherAdjustmentDialog &dialog,
                           const QString &ledgerName, const QString &side, const QString &vno,
                           const QString &source, const QString &lineNo, Amount amount,
                           AdjustmentSet &adjustments, Amount &rate, bool ledgersByShortName)
{
    const db::Rows ledger
        = company.select(u"SELECT GLCode FROM GeneralLedger WHERE "_s + ledgerColumn(ledgersByShortName)
                             + u" = ? AND DocumentAdj = '1'"_s,
                         { masters::typedName(ledgerName) });
    if (ledger.isEmpty())
        return true;
    if (rate.isZero())
        rate = Amount::fromInt(1);
    AdjustmentRequest request;
    request.RsAdj = &adjustments;
    request.GlDesc = ledgerName;
    request.Source = source;
    request.Vno = vno;
    request.VSno = lineNumber(lineNo);
    request.Amt = amount * rate;
    request.AmtType = side;
    return dialog.run(request);
}

void writeAdjustments(db::Connection &company, const AdjustmentSet &adjustments, const QString &glCode,
                      const QString &side, const QString &source, const QString &vno,
                      AdjustmentNumbering numbering)
{
    // With "Dr" the bill is the debit side, so its three columns come first; with "Cr"
    // the bill is the credit side. The values are bound in one order either way.
    QString sql;
    if (side == u"Dr")
        sql = u"INSERT INTO VoucherAdjust (SNo, GLCode, DrSource, DrVNo, DrSNo, CrSource, CrVNo, CrSNo, Amt) "
              u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    else if (side == u"Cr")
        sql = u"INSERT INTO VoucherAdjust (SNo, GLCode, CrSource, CrVNo, CrSNo, DrSource, DrVNo, DrSNo, Amt) "
              u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    else
        return;
    int position = 0;
    for (const Adjustment &a : adjustments) {
        ++position;
        if (a.Amt.isZero())
            continue;
        const QVariant sno = numbering == AdjustmentNumbering::ByPosition ? QVariant(position)
                                                                          : QVariant(lineNumber(a.Sno).toInt());
        company.execute(sql, { sno, glCode, a.Source, a.Vno, a.RefSno, source, vno, a.VSno, a.Amt.toVariant() });
    }
}

AdjustmentSet readAdjustments(db::Connection &company, const QString &source, const QString &vno,
                              const QString &side)
{
    // The caller on the credit side settles debit bills (adjusted with "Dr"), and the
    // reverse; both halves come in one list ordered by the caller's line and `SNo`.
    static const QString credit = u"SELECT CrSNo, SNo, DrSource, DrVNo, DrSNo, Amt FROM VoucherAdjust "
                                  u"WHERE CrSource = ? AND CrVNo = ?"_s;
    static const QString debit = u"SELECT DrSNo, SNo, CrSource, CrVNo, CrSNo, Amt FROM VoucherAdjust "
                                 u"WHERE DrSource = ? AND DrVNo = ?"_s;
    // A pair of two lines of the caller itself (a journal line settling another line of
    // the same journal) is in both halves: it is read once, under its credit line, whose
    // side ("Dr") writes it back as it stands; read twice it would be written twice.
    static const QString debitOfOthers = debit + u" AND NOT (CrSource = ? AND CrVNo = ?)"_s;
    struct Read
    {
        int line;
        int sno;
        Adjustment adjustment;
    };
    QList<Read> read;
    auto take = [&](const QString &sql, const QVariantList &params) {
        for (const db::Rows::Row &row : company.select(sql, params)) {
            const QString line = lineNumber(row.text(0));
            read.append({ line.toInt(), row.value(1).toInt(),
                          { QString::number(row.value(1).toInt()), row.text(2), row.text(3), row.text(4),
                            row.amount(5), line } });
        }
    };
    if (side != u"Cr")
        take(credit, { source, vno });
    if (side.isEmpty())
        take(debitOfOthers, { source, vno, source, vno });
    else if (side != u"Dr")
        take(debit, { source, vno });
    std::stable_sort(read.begin(), read.end(), [](const Read &a, const Read &b) {
        return a.line != b.line ? a.line < b.line : a.sno < b.sno;
    });
    AdjustmentSet set;
    set.reserve(read.size());
    for (const Read &r : read)
        set.append(r.adjustment);
    return set;
}

namespace {

bool sameSettlement(const Adjustment &a, const Adjustment &b)
{
    return a.Source == b.Source && a.Vno == b.Vno && a.RefSno == b.RefSno && a.VSno == b.VSno
        && a.Amt == b.Amt;
}

bool holdsSettlement(const AdjustmentSet &set, const Adjustment &a)
{
    return std::any_of(set.cbegin(), set.cend(), [&a](const Adjustment &b) { return sameSettlement(a, b); });
}

} // namespace

SettlementsOverOthers settlementsOverOthers(const AdjustmentSet &chosen, const AdjustmentSet &read,
                                            const AdjustmentSet &now)
{
    SettlementsOverOthers result;
    for (const Adjustment &a : chosen) {
        if (!(holdsSettlement(read, a) && !holdsSettlement(now, a)))
            result.merged << a;
    }
    for (const Adjustment &a : now) {
        if (!holdsSettlement(read, a) && !holdsSettlement(result.merged, a)) {
            result.merged << a;
            result.added << a;
        }
    }
    return result;
}

void deleteAdjustments(db::Connection &company, const QString &source, const QString &vno)
{
    // One statement per side, each on its own index: a single statement joining the two
    // sides with OR is planned as a scan of the whole table whenever one side's numbers
    // look unselective to the engine's statistics (a receipt settling many bills).
    company.execute(u"DELETE FROM VoucherAdjust WHERE DrSource = ? AND DrVNo = ?"_s, { source, vno });
    company.execute(u"DELETE FROM VoucherAdjust WHERE CrSource = ? AND CrVNo = ?"_s, { source, vno });
}

QList<StandingSettlement> settledAgainst(db::Connection &company, const QString &glCode, const QString &side,
                                         const QString &source, const QString &vno, const QString &line,
                                         const QString &settlerSource, const QString &settlerVno)
{
    // The line's own side names it; the row's other side is the settlement's. Whose line the
    // other side is, is asked of the engine, which compares Source and number as it stores them;
    // lower() folds them as the columns compare, so that two rows the engine takes for one
    // voucher or document carry one key, and two it keeps apart two keys.
    const bool debit = side == u"Dr";
    const QString own = debit ? u"Dr"_s : u"Cr"_s;
    const QString other = debit ? u"Cr"_s : u"Dr"_s;
    const QString otherIs = u"CASE WHEN "_s + other + u"Source = ? AND "_s + other + u"VNo = ? THEN 1 ELSE 0 END"_s;
    QList<StandingSettlement> standing;
    for (const db::Rows::Row &row :
         company.select(u"SELECT "_s + other + u"Source, "_s + other + u"VNo, "_s + other + u"SNo, Amt, "_s
                            + otherIs + u", "_s + otherIs + u", lower("_s + other + u"Source), lower("_s
                            + other + u"VNo) FROM VoucherAdjust WHERE GLCode = ? AND "_s + own
                            + u"Source = ? AND "_s + own + u"VNo = ? AND "_s + own + u"SNo = ?"_s,
                        { source, vno, settlerSource, settlerVno, glCode, source, vno, lineNumber(line) }))
        standing.append({ row.text(0), row.text(1), lineNumber(row.text(2)), row.amount(3),
                          row.integer(4) == 1, row.integer(5) == 1, row.text(6) + u'\n' + row.text(7) });
    std::sort(standing.begin(), standing.end(), [](const StandingSettlement &a, const StandingSettlement &b) {
        return std::tuple(a.source, a.vno, a.line.toInt()) < std::tuple(b.source, b.vno, b.line.toInt());
    });
    return standing;
}

BillDue readBillDue(db::Connection &company, const QString &glCode, const QString &side, const QString &source,
                    const QString &vno, const QString &refSno, const QString &settlerSource,
                    const QString &settlerVno, const QString &settlerLine)
{
    const QString line = lineNumber(refSno);
    BillDue bill;
    // A line posts one row to a ledger on a side; rows that share its number there are summed.
    const db::Rows posted = company.select(
        u"SELECT VDate, VMiti, "_s + (side == u"Dr" ? u"LocalDrAmt"_s : u"LocalCrAmt"_s)
            + u" FROM ACTransaction WHERE GLCode = ? AND Source = ? AND VNo = ? AND Sno = ?"_s,
        { glCode, source, vno, line.toInt() });
    if (!posted.isEmpty()) {
        bill.date = posted.first().date(0);
        bill.miti = posted.first().text(1).trimmed();
        bill.total = Amount {};
        for (const db::Rows::Row &row : posted)
            *bill.total += row.amount(2);
    }
    // A settlement is the settler's only when it is of the settler's voucher or document and,
    // for one line, of that line.
    const bool whole = settlerLine.isEmpty();
    Amount others;
    for (const StandingSettlement &s :
         settledAgainst(company, glCode, side, source, vno, line, settlerSource, settlerVno)) {
        if (!(s.ofSettler && (whole || s.line == lineNumber(settlerLine))))
            others += s.amount;
    }
    bill.due = bill.total.value_or(Amount {}) - others;
    return bill;
}

QString ownCurrency(db::Connection &company)
{
    const db::Rows rows = company.select(u"SELECT CurrCode FROM SystemControl LIMIT 1"_s);
    return rows.isEmpty() ? QString() : rows.first().text(0).trimmed();
}

std::optional<QString> missingRate(db::Connection &company, const QVariant &currencyCode,
                                   const QString &currencyName, const Amount &rate)
{
    const QString code = currencyCode.isNull() ? QString() : currencyCode.toString().trimmed();
    if (rate > Amount {} || code.isEmpty())
        return std::nullopt;
    const QString own = ownCurrency(company);
    if (!own.isEmpty() && masters::sameName(company, code, own))
        return std::nullopt;
    return u"Currency Rate Cannot be Blank or 0 for "_s + currencyName.trimmed() + u"."_s;
}

namespace {

// The program's lock space of the bills a save settles, one key per voucher or document:
// a save holds its own key while it weighs what stands settled against its lines.
constexpr int kBillLocks = 1447117106;

QString billKey(const QString &source, const QString &vno)
{
    return (source.trimmed() + u'/' + vno.trimmed()).toUpper();
}

// A trading document's party total is posted as the engine's own sum of its lines and terms,
// which SQLite works out in binary: a difference past the sixth decimal is that sum's residue,
// not a settlement beyond the bill.
bool beyond(const Amount &settled, const Amount &amount)
{
    return (settled - amount).rounded(6) > Amount {};
}

// The currency the settlement checks weigh in: every settlement and every posted local amount is
// in the company's own currency, whatever currency a document was typed in.
QString weighedIn(db::Connection &company)
{
    const QString code = ownCurrency(company);
    return code.isEmpty() ? u"the company's own currency"_s : code;
}

// A voucher or document as a refusal names it: its kind's name and its number ("Cash/Bank
// Voucher CB-000001"); a Source no kind posts under is named as it is stored.
QString documentName(const QString &source, const QString &vno)
{
    const DocumentKind *kind = findPostingKind(source);
    return (kind ? QString(kind->title) : source.trimmed()) + u' ' + vno.trimmed();
}

} // namespace

void holdAsBill(db::Connection &company, const QString &source, const QString &vno)
{
    company.lockKey(kBillLocks, billKey(source, vno));
}

std::optional<QString> settledBeyondDue(db::Connection &company, const QString &source, const QString &vno,
                                        int decimals, OwnNumber own)
{
    struct Settled
    {
        QString glCode;
        QString side;
        QString source;
        QString vno;
        QString sno;
        QString key;
        Amount amount;
        bool ofSaver;
    };
    // The saver's pairs, each naming its other side as the bill, and whether that side is the
    // saver itself as the engine compares Source and number. The pairs of one bill are weighed
    // together: one bill as the engine compares them (lower() folds them as the columns
    // compare), and its line as a number.
    static const QString debitBills
        = u"SELECT GLCode, DrSource, DrVNo, DrSNo, Amt, lower(GLCode), lower(DrSource), lower(DrVNo), "
          u"CASE WHEN DrSource = ? AND DrVNo = ? THEN 1 ELSE 0 END, CrSNo "
          u"FROM VoucherAdjust WHERE CrSource = ? AND CrVNo = ?"_s;
    static const QString creditBills
        = u"SELECT GLCode, CrSource, CrVNo, CrSNo, Amt, lower(GLCode), lower(CrSource), lower(CrVNo), "
          u"CASE WHEN CrSource = ? AND CrVNo = ? THEN 1 ELSE 0 END, DrSNo "
          u"FROM VoucherAdjust WHERE DrSource = ? AND DrVNo = ?"_s;
    QList<Settled> bills;
    for (const auto &[side, sql] : { std::pair { u"Dr"_s, debitBills }, std::pair { u"Cr"_s, creditBills } }) {
        for (const db::Rows::Row &row : company.select(sql, { source, vno, source, vno })) {
            const QString sno = lineNumber(row.text(3));
            // A pair between two of the saver's own lines settles no bill of anyone else's: its
            // lines weigh it once they are posted. One that names the document that held the
            // saver's number before is in both halves, and weighed once, as the bill on its
            // debit side.
            const bool ofSaver = row.integer(8) == 1;
            const bool ownLines
                = own == OwnNumber::Stored || (own == OwnNumber::Given && lineNumber(row.text(9)) != sno);
            if (ofSaver && (ownLines || side == u"Cr"))
                continue;
            const QString key = QStringList { side, row.text(5), row.text(6), row.text(7), sno }.join(u'\n');
            const auto same
                = std::find_if(bills.begin(), bills.end(), [&](const Settled &s) { return s.key == key; });
            if (same != bills.end())
                same->amount += row.amount(4);
            else
                bills.append({ row.text(0), side, row.text(1), row.text(2), sno, key, row.amount(4), ofSaver });
        }
    }
    // One lock per voucher or document whose lines are settled, however many of its lines:
    // every desk takes them in the same order, so that two saves of the same bills wait for
    // each other instead of each holding what the other needs.
    std::sort(bills.begin(), bills.end(), [](const Settled &a, const Settled &b) {
        return std::pair(billKey(a.source, a.vno), a.key) < std::pair(billKey(b.source, b.vno), b.key);
    });
    QString held;
    for (const Settled &bill : std::as_const(bills)) {
        const QString key = billKey(bill.source, bill.vno);
        if (key != held)
            company.lockKey(kBillLocks, key);
        held = key;
    }
    for (const Settled &bill : std::as_const(bills)) {
        // A settlement that names the saver's number and is not of its own lines was chosen
        // against the document that held the number before, gone since: nothing of it is due.
        const BillDue due = bill.ofSaver
            ? BillDue {}
            : readBillDue(company, bill.glCode, bill.side, bill.source, bill.vno, bill.sno, source, vno);
        // What the bill is due now, however it came to be so: settled by others, lowered by its
        // own edit, or already standing settled beyond its amount.
        if (beyond(bill.amount, due.due))
            return u"%1 is due %2 now, in %3: a settlement of %4 cannot stand against it."_s.arg(
                documentName(bill.source, bill.vno), due.due.toString(decimals), weighedIn(company),
                bill.amount.toString(decimals));
    }
    return std::nullopt;
}

std::optional<QString> linesSettledBeyond(db::Connection &company, const QString &source, const QString &vno,
                                          const QString &title, bool ledgersByShortName, int decimals)
{
    struct Line
    {
        int number;
        QString side;
        QString glCode;
        bool operator==(const Line &) const = default;
    };
    // Only a line that something stands settled against can stand settled beyond its amount.
    QList<Line> lines;
    for (const QString &side : { u"Dr"_s, u"Cr"_s }) {
        for (const db::Rows::Row &row :
             company.select(u"SELECT DISTINCT GLCode, "_s + side + u"SNo FROM VoucherAdjust WHERE "_s + side
                                + u"Source = ? AND "_s + side + u"VNo = ?"_s,
                            { source, vno })) {
            const Line line { lineNumber(row.text(1)).toInt(), side, row.text(0) };
            if (!lines.contains(line))
                lines.append(line);
        }
    }
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return std::tuple(a.number, a.side, a.glCode) < std::tuple(b.number, b.side, b.glCode);
    });
    for (const Line &line : std::as_const(lines)) {
        const QString number = QString::number(line.number);
        // The line's due as a bill's, settled by nobody left out.
        const BillDue bill = readBillDue(company, line.glCode, line.side, source, vno, number, {}, {});
        const Amount amount = bill.total.value_or(Amount {});
        const Amount settled = amount - bill.due;
        if (!beyond(settled, amount))
            continue;
        // The other side of each settlement, each voucher or document named once with its lines
        // together: by its kind and number, or as the line's own voucher. Which of the two
        // settled the other the books do not keep, and the words do not say.
        struct Named
        {
            bool own;
            QString key; // the own line's number, or the document as the engine compares it
            QString name;
            Amount amount;
        };
        QList<Named> named;
        for (const StandingSettlement &s : settledAgainst(company, line.glCode, line.side, source, vno, number)) {
            const QString key = s.ofItself ? s.line : s.document;
            const auto same = std::find_if(named.begin(), named.end(), [&](const Named &n) {
                return n.own == s.ofItself && n.key == key;
            });
            if (same != named.end())
                same->amount += s.amount;
            else
                named.append({ s.ofItself, key,
                               s.ofItself ? u"its own line "_s + s.line : documentName(s.source, s.vno),
                               s.amount });
        }
        QStringList parts;
        for (const Named &n : std::as_const(named))
            parts << u"%1 (%2)"_s.arg(n.name, n.amount.toString(decimals));
        const db::Rows ledger = company.select(
            u"SELECT "_s + ledgerColumn(ledgersByShortName) + u" FROM GeneralLedger WHERE GLCode = ?"_s,
            { line.glCode });
        const QString name = ledger.isEmpty() ? line.glCode : ledger.first().text(0).trimmed();
        // A document's party total is its line 0, which its user never sees numbered.
        const QString where = line.number == 0 ? title : u"%1, line %2"_s.arg(title, number);
        return u"%1 (%2), in %3: %4 cannot stand against %5 settled against %6: nothing was saved."_s.arg(
            where, name, weighedIn(company), amount.toString(decimals), settled.toString(decimals),
            parts.join(u", "_s));
    }
    return std::nullopt;
}

bool billStandsOn(db::Connection &company, const QString &glCode, const QString &side, const Adjustment &a)
{
    // The engine compares the codes, the Source and the number as it stores them.
    const QString amount = side == u"Dr" ? u"LocalDrAmt"_s : u"LocalCrAmt"_s;
    return !company
                .select(u"SELECT 1 FROM ACTransaction WHERE GLCode = ? AND Source = ? AND VNo = ? AND Sno = ? "_s
                            u"AND "_s + amount + u" <> 0 LIMIT 1"_s,
                        { glCode, a.Source, a.Vno, leadingAmount(a.RefSno).toString(0).toInt() })
                .isEmpty();
}

bool settlementStored(db::Connection &company, const StoredSettler &settler, const Adjustment &a)
{
    // Either half may hold it: the settler on the credit side and the bill on the debit side,
    // or the reverse. The engine compares the Source and the number as it stores them.
    for (const auto &[bill, saver] : { std::pair { u"Dr"_s, u"Cr"_s }, std::pair { u"Cr"_s, u"Dr"_s } }) {
        for (const db::Rows::Row &row :
             company.select(u"SELECT V."_s + bill + u"SNo FROM VoucherAdjust V JOIN GeneralLedger G ON G.GLCode = "_s
                                u"V.GLCode WHERE G.DocumentAdj = '1' AND V."_s + saver + u"Source = ? AND V."_s + saver
                                + u"VNo = ? AND V."_s + bill + u"Source = ? AND V."_s + bill + u"VNo = ?"_s,
                            { settler.source, settler.vno, a.Source, a.Vno })) {
            if (lineNumber(row.text(0)) == lineNumber(a.RefSno))
                return true;
        }
    }
    return false;
}

std::optional<QString> settlementsMovedAway(db::Connection &company, const QString &source, const QString &vno,
                                            const QString &title, const AdjustmentSet &handed,
                                            const std::function<std::optional<SettledOn>(const QString &line)> &settledOn,
                                            bool ledgersByShortName, int decimals)
{
    // Where the books hold a pair: its ledger, the side the bill is on, and the settler's line.
    struct Stood
    {
        QString glCode;
        QString side;
        QString line;
        bool sameLedger; // as the one the save would write it on
    };
    for (const Adjustment &a : handed) {
        if (a.Amt.isZero())
            continue;
        const std::optional<SettledOn> on = settledOn(lineNumber(a.VSno));
        std::optional<Stood> stood;
        bool stays = false;
        for (const auto &[bill, saver] : { std::pair { u"Dr"_s, u"Cr"_s }, std::pair { u"Cr"_s, u"Dr"_s } }) {
            // A pair between two lines of the settler itself is left out: the engine compares
            // the two sides' Source and number as it stores them.
            for (const db::Rows::Row &row : company.select(
                     u"SELECT V.GLCode, V."_s + saver + u"SNo, V."_s + bill
                         + u"SNo, CASE WHEN V.GLCode = ? THEN 1 ELSE 0 END FROM VoucherAdjust V JOIN GeneralLedger "_s
                           u"G ON G.GLCode = V.GLCode WHERE G.DocumentAdj = '1' AND V."_s
                         + saver + u"Source = ? AND V."_s + saver + u"VNo = ? AND V."_s + bill + u"Source = ? AND V."_s
                         + bill + u"VNo = ? AND NOT (V.DrSource = V.CrSource AND V.DrVNo = V.CrVNo)"_s,
                     { on ? on->glCode : QString(), source, vno, a.Source, a.Vno })) {
                if (lineNumber(row.text(2)) != lineNumber(a.RefSno))
                    continue;
                const bool sameLedger = row.integer(3) == 1;
                if (on && sameLedger && (on->side.isEmpty() || on->side == bill))
                    stays = true;
                else if (!stood)
                    stood = Stood { row.text(0), bill, lineNumber(row.text(1)), sameLedger };
            }
        }
        if (stays || !stood)
            continue;
        // Every other document settled against the line where it stood: for a party total, its
        // line 0, against every line the settler posts the party on.
        const QString saverSide = stood->side == u"Dr" ? u"Cr"_s : u"Dr"_s;
        const bool partyTotal = lineNumber(a.VSno) == u"0";
        QStringList lines { stood->line };
        if (partyTotal) {
            lines.clear();
            for (const db::Rows::Row &row :
                 company.select(u"SELECT DISTINCT "_s + saverSide + u"SNo FROM VoucherAdjust WHERE GLCode = ? AND "_s
                                    + saverSide + u"Source = ? AND "_s + saverSide + u"VNo = ?"_s,
                                { stood->glCode, source, vno })) {
                if (!lines.contains(lineNumber(row.text(0))))
                    lines << lineNumber(row.text(0));
            }
        }
        struct Named
        {
            QString key;
            QString name;
            Amount amount;
        };
        QList<Named> named;
        Amount total;
        for (const QString &line : std::as_const(lines)) {
            for (const StandingSettlement &s : settledAgainst(company, stood->glCode, saverSide, source, vno, line)) {
                if (s.ofItself)
                    continue;
                total += s.amount;
                const auto same = std::find_if(named.begin(), named.end(),
                                               [&](const Named &n) { return n.key == s.document; });
                if (same != named.end())
                    same->amount += s.amount;
                else
                    named.append({ s.document, documentName(s.source, s.vno), s.amount });
            }
        }
        QStringList parts;
        for (const Named &n : std::as_const(named))
            parts << u"%1 (%2)"_s.arg(n.name, n.amount.toString(decimals));
        const auto ledgerName = [&](const QString &glCode) {
            const db::Rows ledger = company.select(
                u"SELECT "_s + ledgerColumn(ledgersByShortName) + u" FROM GeneralLedger WHERE GLCode = ?"_s,
                { glCode });
            return ledger.isEmpty() ? glCode.trimmed() : ledger.first().text(0).trimmed();
        };
        const QString from = ledgerName(stood->glCode);
        const QString to = !on           ? u"off "_s + from
            : stood->sameLedger          ? u"to the other side of "_s + from
                                         : u"to "_s + ledgerName(on->glCode);
        const QString where = partyTotal ? title : u"%1, line %2"_s.arg(title, lineNumber(a.VSno));
        return u"%1 (%2), in %3: %4 settled against %5 cannot move with it %6: nothing was saved."_s.arg(
            where, from, weighedIn(company), total.toString(decimals), parts.join(u", "_s), to);
    }
    return std::nullopt;
}

PartySettlements settlementsOffered(db::Connection &company, const std::optional<PartySettlements> &kept,
                                   const QString &glCode, const QString &side,
                                   const std::function<PartySettlements()> &first,
                                   const std::optional<StoredSettler> &stored)
{
    if (!kept || glCode.isEmpty() || kept->glCode != glCode) {
        PartySettlements offered = first();
        offered.away.clear();
        AdjustmentSet standing;
        for (const Adjustment &a : std::as_const(offered.chosen)) {
            if (billStandsOn(company, glCode, side, a))
                standing << a;
            else if (stored && settlementStored(company, *stored, a))
                offered.away << a;
        }
        offered.chosen = standing;
        return offered;
    }
    PartySettlements again = *kept;
    keepAdjustments(again.chosen,
                    [&](const Adjustment &a) { return billStandsOn(company, glCode, side, a); });
    return again;
}

void replaceLineAdjustments(AdjustmentSet &adjustments, const QString &vsno, const AdjustmentSet &rows)
{
    const QString line = lineNumber(vsno);
    qsizetype at = -1;
    for (qsizetype i = 0; i < adjustments.size(); ++i) {
        if (lineNumber(adjustments.at(i).VSno) == line) {
            at = i;
            break;
        }
    }
    keepAdjustments(adjustments, [&](const Adjustment &a) { return lineNumber(a.VSno) != line; });
    if (at < 0 || at > adjustments.size())
        at = adjustments.size();
    for (Adjustment row : rows) {
        row.VSno = line;
        adjustments.insert(at++, row);
    }
}

void removeLineAdjustments(AdjustmentSet &adjustments, int line)
{
    keepAdjustments(adjustments, [&](const Adjustment &a) { return lineNumber(a.VSno).toInt() != line; });
    for (Adjustment &a : adjustments) {
        const int own = lineNumber(a.VSno).toInt();
        if (own > line)
            a.VSno = QString::number(own - 1);
    }
}

DocumentTag IsDocumentTagged(db::Connection &company, const QString &vno, const QString &kind)
{
    // An order is taken up by its cycle's challans and invoices, a challan by its
    // invoices, looked at in that order.
    const DocumentKind *taken = nullptr;
    for (const DocumentKind &each : documentKinds()) {
        if (each.isTrading() && kind == each.title)
            taken = &each;
    }
    if (!taken || (taken->role != DocumentRole::Order && taken->role != DocumentRole::Challan))
        return {};
    const bool order = taken->role == DocumentRole::Order;
    const QString column = order ? u"OrderNo"_s : u"ChallanNo"_s;
    for (const DocumentKind *taker : cycleKinds(taken->cycle)) {
        const bool takesUp
            = taker->role == DocumentRole::Invoice || (order && taker->role == DocumentRole::Challan);
        if (!takesUp)
            continue;
        // The later lines name the document as numbers are one: blanks after either and
        // letter case aside, whichever way each was stored.
        const QString sql = u"SELECT 1 FROM "_s + taker->lines + u" WHERE "_s
            + masters::comparedExpression(QString(u"RTRIM("_s + column + u")"_s)) + u" = "_s + masters::comparedExpression(u"?")
            + u" LIMIT 1"_s;
        if (!company.select(sql, { masters::typedName(vno) }).isEmpty()) {
            return { true, TaggedDocumentMessage(taken->title, taker->title) };
        }
    }
    return {};
}

QString TaggedDocumentMessage(const QString &title, const QString &laterDocument)
{
    return u"Selected %1 had been taged in %2, it cannot change."_s.arg(title, laterDocument);
}

QString partyCurrency(db::Connection &company, const QString &partyName, bool byShortName)
{
    const db::Rows rows
        = company.select(u"SELECT Currency.CurrCode FROM GeneralLedger JOIN Currency "
                         u"ON GeneralLedger.GlCurrCode = Currency.CurrCode WHERE GeneralLedger."_s
                             + ledgerColumn(byShortName) + u" = ?"_s,
                         { masters::typedName(partyName) });
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

QString documentSaveFailure(const db::Error &error)
{
    if (error.kind() != db::ErrorKind::Connection)
        return error.serverText();
    return error.serverText() + QStringLiteral("\n\nThe document is still on the screen.");
}

} // namespace vantrel
