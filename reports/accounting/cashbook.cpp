/*
 * Writes three reports on one cash or bank ledger from ACTransaction: a book of single lines with
 * day totals, a summary by day, and a flow by counter ledger. buildCashBook picks the builder.
 * Each builder first calls startOf for the ledger code, currency code and opening balance, then
 * streams its own query in batches. Amounts are added unrounded and rounded as they are written
 * into a cell.
 */
#include "reports/accounting/cashbook.h"

#include "core/calendar/dates.h"
#include "core/catalogue/lookups.h"
#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reportwindow/pickfilters.h"
#include "reportwindow/reportcolumns.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;
using report::Right;

namespace cashbook {

// The widths add up to 11450, as they do in the summary and flow layouts; changing one width alone
// makes the three grids differ.
constexpr report::ReportColumns BookColumns({
    { u"Date", 1250 },
    { u"Source", 1100 },
    { u"Voucher No", 1100 },
    { u"Particulars", 4400 },
    { u"Receipt", 1200, Right },
    { u"Paymant", 1200, Right },
    { u"Balance", 1200, Right },
});
// Columns are looked up by heading text, so the spelling here must match the table's letter for
// letter. A column moved in the table moves its constant with it.
constexpr int BookDate = BookColumns[u"Date"];
constexpr int BookSource = BookColumns[u"Source"];
constexpr int BookVoucherNo = BookColumns[u"Voucher No"];
constexpr int BookParticulars = BookColumns[u"Particulars"];
constexpr int BookReceipt = BookColumns[u"Receipt"];
constexpr int BookPayment = BookColumns[u"Paymant"];
constexpr int BookBalance = BookColumns[u"Balance"];

constexpr report::ReportColumns SummaryColumns({
    { u"Date", 2450 },
    { u"Receipt Amount", 2300, Right },
    { u"Payment Amount", 2300, Right },
    { u"Balance", 4400, Right },
});

constexpr report::ReportColumns FlowColumns({
    { u"Description", 6850 },
    { u"In Flow", 2300, Right },
    { u"Out Flow", 2300, Right },
});

// What every report of the ledger starts from: its code (empty when the text names no
// ledger), the currency's code (empty for local amounts) and the balance brought
// forward: every posting of the ledger dated before the period, of any Source.
struct Start
{
    QString code;
    QString currencyCode;
    Amount opening;
};

Start startOf(const CashBookParams &p, db::Connection &company)
{
    Start s;
    // The ledger is named by its description. Where several ledgers share one, the ORDER BY makes
    // the lowest GLCode win on every run.
    const db::Rows ledger = company.select(
        u"SELECT GLCode FROM GeneralLedger WHERE GlDesc = ? ORDER BY GLCode LIMIT 1"_s, { p.ledger });
    if (!ledger.isEmpty())
        s.code = ledger.first().text(0);
    // The flow report is always in local amounts, so a currency chosen for it is not looked up and
    // its opening balance is local too.
    if (p.kind != CashBookKind::Flow && !isLocal(p.currency))
        s.currencyCode = LookupFieldValue(company, p.currency, u"Currency"_s, u"CurrCode"_s, u"CurrDesc"_s,
                                          u"CurrShortName"_s, false);
    const bool currency = !s.currencyCode.isEmpty();
    QString sql = u"SELECT "_s + company.exactSum(currency ? u"CurrDrAmt"_s : u"LocalDrAmt"_s) + u", "_s
        + company.exactSum(currency ? u"CurrCrAmt"_s : u"LocalCrAmt"_s)
        + u" FROM ACTransaction WHERE GLCode = ? AND VDate < ?"_s;
    // Values are bound by position, so the currency code comes last, as its condition does. The
    // strict < leaves the first day's postings to the period queries, whose BETWEEN includes it.
    QVariantList params { s.code, p.dateFrom };
    if (currency) {
        sql += u" AND CurrCode = ?"_s;
        params.append(s.currencyCode);
    }
    const db::Rows opening = company.select(sql, params);
    // A sum without GROUP BY returns one row even when nothing matches, so first() has a row to
    // read. Debit less credit is positive when the ledger holds money: debits of 1500 and credits
    // of 500 bring 1000 forward.
    s.opening = opening.first().amount(0) - opening.first().amount(1);
    return s;
}

// The book's three kinds of rows, each with the amounts as money paid out ("PaidOut")
// and money received ("Received"): the ledger's own postings from documents other than
// cash/bank vouchers, named by the counter cash or bank ledger of a journal voucher; the
// other lines of this ledger's cash/bank vouchers, named by their own ledgers; and this
// ledger's lines in another cash or bank ledger's vouchers, named by that ledger.
report::SqlFilter bookStatement(const Start &s, const CashBookParams &p)
{
    const bool currency = !s.currencyCode.isEmpty();
    const QString dr = currency ? u"Act.CurrDrAmt"_s : u"Act.LocalDrAmt"_s;
    const QString cr = currency ? u"Act.CurrCrAmt"_s : u"Act.LocalCrAmt"_s;
    // On this ledger's own lines a debit is money in, so a debit of 500 becomes Received 500. On a
    // counter line the sides turn round: another ledger debited 500 in this ledger's voucher means
    // 500 PaidOut. The first and third selects use exchanged, the second kept.
    const QString exchanged = cr + u" AS PaidOut, "_s + dr + u" AS Received"_s;
    const QString kept = dr + u" AS PaidOut, "_s + cr + u" AS Received"_s;
    const QString rest = u", Sl.SlDesc, Act.ChqNo, Act.ChqDate, Act.ChqMiti, Act.Narration, Act.Remarks "
                         u"FROM ACTransaction Act "_s;
    const QString subLedger = u" LEFT OUTER JOIN SubLedger Sl ON Act.SLCode = Sl.SLCode"_s;
    const QString period = u" AND Act.VDate BETWEEN ? AND ?"_s + (currency ? u" AND Act.CurrCode = ?"_s : QString());
    report::SqlFilter statement;
    // The three WHERE conditions exclude one another, so UNION ALL counts no line twice; a CB line
    // with this ledger in both GLCode and CBCode meets none of them. The left joins keep lines
    // without a matching ledger or sub-ledger, with a null name. buildBook reads the columns by
    // index, so their order must stay the same in all three selects.
    statement.sql
        = u"SELECT * FROM ("
          u"SELECT Act.Source, Act.VNo, Act.Sno, Act.VDate, Act.VMiti, Act.VTime, Act.GLCode, Gl.GlDesc, "_s
        + exchanged + rest + u"LEFT OUTER JOIN GeneralLedger Gl ON Act.CBCode = Gl.GLCode"_s + subLedger
        + u" WHERE Act.GLCode = ? AND Act.Source <> 'CB'"_s + period
        + u" UNION ALL SELECT Act.Source, Act.VNo, Act.Sno, Act.VDate, Act.VMiti, Act.VTime, Act.GLCode, Gl.GlDesc, "_s
        + kept + rest + u"LEFT OUTER JOIN GeneralLedger Gl ON Act.GLCode = Gl.GLCode"_s + subLedger
        + u" WHERE Act.Source = 'CB' AND Act.GLCode <> ? AND Act.CBCode = ?"_s + period
        + u" UNION ALL SELECT Act.Source, Act.VNo, Act.Sno, Act.VDate, Act.VMiti, Act.VTime, Act.CBCode, Gl.GlDesc, "_s
        + exchanged + rest + u"LEFT OUTER JOIN GeneralLedger Gl ON Act.CBCode = Gl.GLCode"_s + subLedger
        + u" WHERE Act.Source = 'CB' AND Act.GLCode = ? AND Act.CBCode <> ?"_s + period
        // Rows without a time come first on both engines.
        + u") T ORDER BY T.VDate, CASE WHEN T.VTime IS NULL THEN 0 ELSE 1 END, T.VTime, T.VNo, T.Source, T.Sno"_s;
    // Each select has its own placeholders, filled in the order of the text: code and period, then
    // twice code, code and period. That makes 11 values for local amounts and 14 with a currency.
    const auto periodParams = [&] {
        statement.params << p.dateFrom << p.dateTo;
        if (currency)
            statement.params << s.currencyCode;
    };
    statement.params << s.code;
    periodParams();
    statement.params << s.code << s.code;
    periodParams();
    statement.params << s.code << s.code;
    periodParams();
    return statement;
}

void buildBook(const CashBookParams &p, db::Connection &company, ReportWriter &out)
{
    const Start s = startOf(p, company);
    const QString title = isLocal(p.currency) ? p.ledger : p.ledger + u" in "_s + p.currency;
    out.titles() = { u"Cash/Bank Book"_s, title, u"Date From "_s + p.fromText + u" To "_s + p.toText, QString() };
    out.setPeriod(p.dateFrom, p.dateTo);
    out.setNoRowsMessage(u"Record not Found."_s);
    BookColumns.layOut(out, p.screenTwips);
    const QString &format = p.amountFormat;
    const auto text = [&format](Amount value) { return report::amountText(value, format); };
    const DateCells dates { p.adDates, p.dateMiti };
    Amount receipts;
    Amount payments;
    Amount dayReceipts;
    Amount dayPayments;
    // The opening balance enters the running sums on its own side, so the balance is receipts less
    // payments throughout, but it stays out of the day sums. An opening of -300 stands as 300 in
    // the payment column and starts payments at 300.
    if (!s.opening.isZero()) {
        const qsizetype row = out.addRow();
        out.formatRow(row, false, false, false, u"RIGHT"_s);
        out.setText(row, BookParticulars, u"Opening Balance..."_s);
        const ShownAmount a = shown(s.opening.abs(), format);
        out.setText(row, s.opening.sign() > 0 ? BookReceipt : BookPayment, a.text);
        (s.opening.sign() > 0 ? receipts : payments) = a.value;
    }
    // One record is kept back until the next is read: what follows a record (a day
    // total, the balance carried) depends on whether the next one is of the same day.
    struct Record
    {
        QString source, vno;
        QDate date;
        QString miti, desc;
        bool hasDesc = false;
        Amount paidOut, received;
        QString subLedger;
        bool hasSubLedger = false;
        QString chqNo, chqDate, chqMiti, narration, remarks;
    };
    std::optional<Record> pending;
    std::optional<QDate> dateKey;
    // Writes one record with its sub-rows and, after the last record of a day, the day's total and
    // the carried balance. Only the date of next is looked at; null means the end of the book.
    const auto write = [&](const Record &r, const Record *next) {
        const qsizetype row = out.addRow();
        if (!dateKey || *dateKey != r.date)
            out.setText(row, BookDate, dates.cell(r.date, r.miti));
        dateKey = r.date;
        out.setText(row, BookSource, r.source);
        out.setText(row, BookVoucherNo, r.vno);
        // Without a ledger name from the join, the row is named by its module and voucher number.
        out.setText(row, BookParticulars, r.hasDesc ? r.desc : report::GetModuleName(r.source) + u" : "_s + r.vno);
        if (!r.received.isZero()) {
            const ShownAmount a = shown(r.received.abs(), format);
            out.setText(row, BookReceipt, a.text);
            receipts += a.value;
            dayReceipts += a.value;
        }
        if (!r.paidOut.isZero()) {
            const ShownAmount a = shown(r.paidOut.abs(), format);
            out.setText(row, BookPayment, a.text);
            payments += a.value;
            dayPayments += a.value;
        }
        out.setText(row, BookBalance, text(receipts - payments));
        if (p.subLedger && r.source == u"CB"_s && r.hasSubLedger) {
            const qsizetype sub = out.addRow();
            out.formatRow(sub, false, false, false, u"RIGHT"_s, BookVoucherNo, BookVoucherNo);
            out.setText(sub, BookVoucherNo, u"Sub Ledger >"_s);
            out.setText(sub, BookParticulars, r.subLedger);
        }
        if (p.narration && !r.chqNo.isEmpty()) {
            const qsizetype cheque = out.addRow();
            out.formatRow(cheque, false, false, false, u"RIGHT"_s, BookVoucherNo, BookVoucherNo, 7);
            out.formatRow(cheque, false, false, false, u"LEFT"_s, BookParticulars, BookBalance, 7);
            out.setText(cheque, BookParticulars, u"Cheque No : "_s + r.chqNo + u' ' + (p.adDates ? r.chqDate : r.chqMiti));
        }
        // Narrations are shown for these three sources alone, while remarks and cheque numbers are
        // shown for any source when narration is on.
        static const QStringList narrated { u"CB"_s, u"CN"_s, u"DN"_s };
        if (p.narration && narrated.contains(r.source) && !r.narration.isEmpty())
            writeNoteRows(out, r.narration, u"   Narr ->>"_s, BookDate, BookVoucherNo, BookParticulars);
        if (p.narration && !r.remarks.isEmpty())
            writeNoteRows(out, r.remarks, u"   Rem ->>"_s, BookVoucherNo, BookVoucherNo, BookParticulars);
        // The next record is of the same day, so neither total nor carried balance is due yet.
        // This relies on the query sorting by VDate first.
        if (next && next->date == r.date)
            return;
        writeTotalRow(out, { { BookParticulars, u"Day Total  "_s },
                             { BookReceipt, text(dayReceipts.abs()) },
                             { BookPayment, text(dayPayments.abs()) },
                             { BookBalance, text(receipts - payments) } });
        // The balance carried: the book closes on the side that balances it, and each new
        // day opens with the balance brought forward on its own side.
        const Amount balance = receipts - payments;
        // With an opening of 1000, receipts of 500 and payments of 200, the day total shows 500
        // and 200 with a balance of 1300. If another day follows, 1300 stands in the receipt
        // column as its opening; at the end it stands in the payment column as the closing. The
        // row joins no sum, since receipts and payments already contain it.
        if (!balance.isZero()) {
            const qsizetype carried = out.addRow();
            out.formatRow(carried, false, false, false, u"RIGHT"_s);
            const bool closing = next == nullptr;
            out.setText(carried, BookParticulars, closing ? u"Closing Balance..."_s : u"Opening Balance..."_s);
            const int col = (balance.sign() > 0) == closing ? BookPayment : BookReceipt;
            out.setText(carried, col, text(balance.abs()));
        }
        // Only the day sums start afresh; receipts and payments run through the whole period.
        dayReceipts = dayPayments = Amount();
    };
    const report::SqlFilter statement = bookStatement(s, p);
    company.stream(statement.sql, statement.params, 512, [&](const db::Rows &batch) {
        for (const db::Rows::Row row : batch) {
            // The positions follow both bookStatement's select list and the order of Record's
            // members. Several neighbours are strings, so swapping two would still compile.
            // Columns 2, 5 and 6 are not read here.
            Record r { row.text(0),   row.text(1),    row.date(3),        row.text(4),   row.text(7),
                       !row.isNull(7), row.amount(8), row.amount(9),      row.text(10),  !row.isNull(10),
                       row.text(11),  FormatDateDMY(row.date(12)), row.text(13), row.text(14), row.text(15) };
            // pending lives outside the callback and so survives from one batch to the next:
            // record 512 is written when record 513 arrives. The pointer to r is used during the
            // call alone, so r can be moved afterwards.
            if (pending)
                write(*pending, &r);
            pending = std::move(r);
        }
    });
    // Without this call the last record, its day total and the closing balance would be missing.
    // With no records, an opening row stands alone.
    if (pending)
        write(*pending, nullptr);
}

void buildSummary(const CashBookParams &p, db::Connection &company, ReportWriter &out)
{
    const Start s = startOf(p, company);
    out.titles() = { u"Cash/Bank Book Summary"_s, p.ledger + u"( Summary )"_s,
                     u"Date From "_s + p.fromText + u" To "_s + p.toText, QString() };
    out.setPeriod(p.dateFrom, p.dateTo);
    out.setNoRowsMessage(u"Record not Found."_s);
    constexpr int Date = SummaryColumns[u"Date"];
    constexpr int Receipt = SummaryColumns[u"Receipt Amount"];
    constexpr int Payment = SummaryColumns[u"Payment Amount"];
    constexpr int Balance = SummaryColumns[u"Balance"];
    SummaryColumns.layOut(out, p.screenTwips);
    const QString &format = p.amountFormat;
    const DateCells dates { p.adDates, p.dateMiti };
    // Kept with its sign, unlike the book's opening: it goes into the balance column and the
    // balances below, but not into the receipt and payment totals.
    const ShownAmount opening = shown(s.opening, format);
    if (!s.opening.isZero()) {
        const qsizetype row = out.addRow();
        out.formatRow(row, true, false, false, u"RIGHT"_s);
        out.setText(row, Date, u"Opening Balance..."_s);
        out.setText(row, Balance, opening.text);
    }
    const bool currency = !s.currencyCode.isEmpty();
    // Sums this ledger's own postings of every Source, so debits are receipts and credits
    // payments; the book lists counter lines for its own vouchers instead.
    QString sql = u"SELECT "_s + company.exactSum(currency ? u"CurrDrAmt"_s : u"LocalDrAmt"_s) + u", "_s
        + company.exactSum(currency ? u"CurrCrAmt"_s : u"LocalCrAmt"_s)
        + u", VDate, VMiti FROM ACTransaction WHERE GLCode = ? AND VDate BETWEEN ? AND ?"_s;
    QVariantList params { s.code, p.dateFrom, p.dateTo };
    if (currency) {
        sql += u" AND CurrCode = ?"_s;
        params.append(s.currencyCode);
    }
    sql += u" GROUP BY VDate, VMiti ORDER BY VDate"_s;
    Amount receipts;
    Amount payments;
    bool any = !s.opening.isZero();
    company.stream(sql, params, 512, [&](const db::Rows &batch) {
        for (const db::Rows::Row r : batch) {
            any = true;
            const qsizetype row = out.addRow();
            out.setText(row, Date, dates.cell(r.date(2), r.text(3)));
            const ShownAmount dr = shown(r.amount(0), format);
            const ShownAmount cr = shown(r.amount(1), format);
            out.setText(row, Receipt, dr.text);
            out.setText(row, Payment, cr.text);
            receipts += dr.value;
            payments += cr.value;
            // After an opening of 1000, a day of 500 in and 200 out shows 1300, and a next day of
            // 300 out shows 1000; the total row repeats that 1000 beside 500 and 500.
            out.setText(row, Balance, report::amountText(opening.value + receipts - payments, format));
        }
    });
    if (!any)
        return;
    writeTotalRow(out, { { Date, u"Total "_s },
                         { Receipt, report::amountText(receipts, format) },
                         { Payment, report::amountText(payments, format) },
                         { Balance, report::amountText(opening.value + receipts - payments, format) } });
}

void buildFlow(const CashBookParams &p, db::Connection &company, ReportWriter &out)
{
    const Start s = startOf(p, company);
    out.titles() = { u"Cash/Bank Book Summary"_s, p.ledger + u"( Cash Flow )"_s,
                     u"Date From "_s + p.fromText + u" To "_s + p.toText, QString() };
    out.setPeriod(p.dateFrom, p.dateTo);
    out.setNoRowsMessage(u"Record not Found."_s);
    constexpr int Description = FlowColumns[u"Description"];
    constexpr int InFlow = FlowColumns[u"In Flow"];
    constexpr int OutFlow = FlowColumns[u"Out Flow"];
    FlowColumns.layOut(out, p.screenTwips);
    const QString &format = p.amountFormat;
    bool any = false;
    if (!s.opening.isZero()) {
        // The balance brought forward stands under "Out Flow", in neither total.
        const qsizetype row = out.addRow();
        out.formatRow(row, true, false, false, u"RIGHT"_s);
        out.setText(row, Description, u"Opening Balance..."_s);
        out.setText(row, OutFlow, report::amountText(s.opening, format));
        any = true;
    }
    // The counter lines: the rows that name this ledger as their cash or bank ledger.
    const QString sql = u"SELECT Gl.GlDesc, "_s + company.exactSum(u"Ac.LocalDrAmt"_s) + u", "_s
        + company.exactSum(u"Ac.LocalCrAmt"_s)
        + u" FROM ACTransaction Ac JOIN GeneralLedger Gl ON Gl.GLCode = Ac.GLCode "
          u"WHERE Ac.CBCode = ? AND Ac.VDate BETWEEN ? AND ? GROUP BY Gl.GlDesc ORDER BY Gl.GlDesc"_s;
    Amount in;
    Amount outFlow;
    // Grouping by GlDesc merges ledgers that share a description into one row, and the inner join
    // leaves out lines whose GLCode has no ledger.
    company.stream(sql, { s.code, p.dateFrom, p.dateTo }, 512, [&](const db::Rows &batch) {
        for (const db::Rows::Row r : batch) {
            // These are the counter ledger's amounts, so the sides turn round: a credit of 700
            // there is 700 received here, a debit of 200 is 200 paid.
            const Amount dr = r.amount(1);
            const Amount cr = r.amount(2);
            // Left out only when nothing moved either way; equal flows both ways stay.
            if (dr.isZero() && cr.isZero())
                continue;
            any = true;
            const qsizetype row = out.addRow();
            out.setText(row, Description, r.text(0));
            const ShownAmount received = shown(cr, format);
            const ShownAmount paid = shown(dr, format);
            out.setText(row, InFlow, received.text);
            out.setText(row, OutFlow, paid.text);
            in += received.value;
            outFlow += paid.value;
        }
    });
    // An opening balance alone still brings a total row, with both sums at zero.
    if (!any)
        return;
    writeTotalRow(out, { { Description, u"Total "_s }, { InFlow, report::amountText(in, format) },
                         { OutFlow, report::amountText(outFlow, format) } });
}

} // namespace cashbook

void buildCashBook(const CashBookParams &params, db::Connection &company, report::ReportWriter &out)
{
    using namespace cashbook;
    // There is no default, so a kind added to the enum needs its own case here or it writes
    // nothing.
    switch (params.kind) {
    case CashBookKind::Book:
        buildBook(params, company, out);
        return;
    case CashBookKind::Summary:
        buildSummary(params, company, out);
        return;
    case CashBookKind::Flow:
        buildFlow(params, company, out);
        return;
    }
}

} // namespace vantrel::reports
