/*
 * Turns the lines of the cash and bank vouchers into a register of receipts and payments.
 * buildReceiptPaymentRegister settles the currency, has statement() put the query together with
 * RegisterSql, and walks the result once, writing a row per voucher line through FrameRows with
 * its note rows below. Headings and totals come from comparing a line with its neighbours, so the
 * walk depends on the ORDER BY keeping a day, party or group together. The select list and the
 * Field enum are tied by position and have to change together.
 */
#include "platform/db/connection.h"
#include "reports/receivables/documentregister.h"
#include "reports/receivables/registersql.h"
#include "reportwindow/reportcolumns.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace receiptpayment {

constexpr report::ReportColumns Columns({
    { u"Date", 1250, report::Left },
    { u"Document No", 1500, report::Left },
    { u"Cash/Bank", 2100, report::Left },
    { u"Party Name", 4000, report::Left },
    { u"Rec Amount", 1300, report::Right },
    { u"Pay Amount", 1300, report::Right },
});
constexpr int ColDate = Columns[u"Date"];
constexpr int ColNumber = Columns[u"Document No"];
constexpr int ColCashBank = Columns[u"Cash/Bank"];
constexpr int ColParty = Columns[u"Party Name"];
constexpr int ColReceipt = Columns[u"Rec Amount"];
constexpr int ColPayment = Columns[u"Pay Amount"];
static_assert(ColPayment == ColReceipt + 1, "the total rows write the two amounts side by side");

// The sums of a party (or a day) inside its agent's or area's.
using Totals = report::GroupTotals<2>;
// Levels handed to totals.take(): the group is the outer one, the party (or day) the inner one.
constexpr int GroupLevel = 0;
constexpr int PartyLevel = 1;
// Positions in the select list of statement(), in the same order. RecAmt and PayAmt have to stay
// neighbours, since the builder reads them as RecAmt + k.
enum Field {
    VNo,
    VDate,
    VMiti,
    ChqNo,
    ChqDate,
    ChqMiti,
    RecAmt,
    PayAmt,
    Narration,
    PartyName,
    CBName,
    SlDesc,
    GroupDesc
};

// The register's statement: the party of a row is the ledger of the voucher line; the
// cash or bank book is the voucher's own.
report::SqlFilter statement(const RegisterParams &p, const RegisterSql &sql, bool currency)
{
    const QString &sort = p.sortOn;
    // A column that is not wanted is selected as an empty text, which keeps the positions of Field
    // fixed.
    report::SqlFilter s { u"SELECT PU.VNo, PU.VDate, PU.VMiti, PU.ChqNo, PU.ChqDate, PU.ChqMiti, "_s
                              + (currency ? u"Det.RecCurrAmt, Det.PayCurrAmt"_s
                                          : u"Det.RecLocalAmt, Det.PayLocalAmt"_s)
                              + u", Det.Narration, GeneralLedger.GlDesc, CB.GlDesc, "_s
                              + (p.summary ? u"SubLedger.SlDesc"_s : u"''"_s) + u", "_s + sql.groupColumn()
                              + u" FROM CashBankMaster PU INNER JOIN CashBankDetails Det ON PU.VNo = Det.VNo"
                                u" LEFT OUTER JOIN GeneralLedger ON Det.GLCode = GeneralLedger.GLCode"
                                u" LEFT OUTER JOIN GeneralLedger CB ON PU.GLCode = CB.GLCode"_s,
                          {} };
    if (p.summary)
        s.sql += u" LEFT OUTER JOIN SubLedger ON Det.SLCode = SubLedger.SLCode"_s;
    // partyJoins() cannot serve here: it reaches the party through PU.GLCode, which in this
    // statement is the cash or bank book, while the party and the document's agent are taken from
    // Det.
    if (sort == u"Agent"_s)
        s.sql += p.docAgent ? u" LEFT OUTER JOIN Agent ON Det.AgentCode = Agent.AgentCode"_s
                            : u" LEFT OUTER JOIN Agent ON GeneralLedger.AgentCode = Agent.AgentCode"_s;
    if (sort == u"Area"_s)
        s.sql += u" LEFT OUTER JOIN Area ON GeneralLedger.AreaCode = Area.AreaCode"_s;
    // The literals added after this filter hold no placeholders, so the bound values keep the
    // order of their question marks.
    s += sql.documentFilter(false);
    // A ledger marked 'Customer/Vendor' is listed in both registers; the plain Receipt/Payment one
    // adds no condition here.
    if (p.openFor == u"Customer Wise Receipt/Payment"_s)
        s.sql += u" AND GeneralLedger.Catagory IN ('Customer', 'Customer/Vendor')"_s;
    else if (p.openFor == u"Vendor Wise Receipt/Payment"_s)
        s.sql += u" AND GeneralLedger.Catagory IN ('Vendor', 'Customer/Vendor')"_s;
    // Several lines of one voucher can tie on orderBy(), so SNo decides between them.
    s.sql += sql.orderBy() + u", Det.SNo"_s;
    return s;
}

// The rows under a line the options ask for: its sub ledger, its cheque, its narration.
void noteRows(const RegisterParams &p, FrameRows &rows, ReportWriter &out, const db::Rows::Row &l)
{
    if (p.summary && !l.text(SlDesc).isEmpty()) {
        const qsizetype subRow = rows.newRow(false);
        out.setText(subRow, ColCashBank, u"Sub Ledger ->>"_s);
        out.setText(subRow, ColParty, l.text(SlDesc));
        out.formatRow(subRow, false, false, false, u"RIGHT"_s, ColCashBank, ColCashBank);
    }
    // A number made of blanks counts as no cheque, and then its date is not shown either.
    if (p.remarks && !l.text(ChqNo).trimmed().isEmpty()) {
        // The cheque's own date, in the calendar the rows show.
        QString cheque = l.text(ChqNo);
        if (!l.isNull(ChqDate))
            cheque += u"    "_s + dateCell(p, l.date(ChqDate), l.text(ChqMiti));
        const qsizetype chequeRow = rows.newRow(false);
        out.setText(chequeRow, ColCashBank, u"Cheque No ->>"_s);
        out.setText(chequeRow, ColParty, cheque);
        out.formatRow(chequeRow, false, false, false, u"RIGHT"_s, ColCashBank, ColCashBank);
    }
    if (p.itemDesc && !l.text(Narration).isEmpty())
        rows.noteRows(l.text(Narration), 100, u"   Narr ->>"_s, ColNumber, ColParty);
}

} // namespace receiptpayment

// The options: "Sub Ledger" (the summary box) the sub-ledger rows, "Cheque No/Date" (the
// remarks box) the cheque rows, "Narration" (the item description box) the narrations.
void buildReceiptPaymentRegister(const RegisterParams &p, db::Connection &company, ReportWriter &out)
{
    using namespace receiptpayment;
    const RegisterVariant *variant = registerVariant(p.openFor);
    if (!variant)
        return;
    // An empty code means local amounts from here on: the statement takes the local columns,
    // documentFilter() adds no currency clause and the sub header stays empty.
    const QString currencyCode = currencyCodeOf(company, p.currency);
    // The object keeps references to p and to the variant's tables; the tables belong to the
    // static list of variants and so outlive it.
    const RegisterSql sql(p, variant->tables, currencyCode);
    const QString &sort = p.sortOn;
    out.titles().title = registerSummaryTitle(p);
    out.titles().caption = out.titles().title;
    out.titles().header = periodHeader(p);
    out.titles().subHeader = currencyCode.isEmpty() ? QString() : u"In "_s + p.currency;
    out.setPeriod(p.dateFrom, p.dateTo);
    out.setNoRowsMessage(u"Record not Found."_s);
    Columns.layOut(out, p.screenTwips);

    const report::SqlFilter s = statement(p, sql, !currencyCode.isEmpty());
    const db::Rows lines = company.select(s.sql, s.params);

    FrameRows rows(out, p.amountFormat);
    // The flat sorts name the party on each row and have no headings. Agent and Area put a heading
    // over their parties. Party is neither, so it opens directly with a party row.
    const bool flat = sort == u"Date"_s || sort == u"Invoice No"_s;
    const bool grouped = sort == u"Agent"_s || sort == u"Area"_s;
    Totals totals(2);
    const auto total = [&](const QString &label, const Totals::Amounts &sums) {
        rows.totalRow({ ColParty }, label, ColReceipt, { sums[0], sums[1] });
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out.throwIfCancelled();
        const db::Rows::Row l = lines[i];
        // Whether the previous line differs in a column (the first line differs in all).
        const auto changed = [&](int field) { return i == 0 || lines[i - 1].text(field) != l.text(field); };
        const QString party = l.text(PartyName);
        const QString group = l.text(GroupDesc);
        qsizetype row = 0;
        if (flat) {
            row = rows.newRow();
        } else {
            if (grouped && changed(GroupDesc))
                rows.groupHeading(ColNumber, ColCashBank, sort, group, true);
            if (changed(PartyName)) {
                // Under Agent and Area the heading has already taken the first data row, so only
                // the Party sort may claim it here.
                row = rows.newRow(sort == u"Party"_s);
                out.setText(row, ColParty, party);
                out.formatRow(row, true, false, false, u"LEFT"_s, ColParty, ColParty);
            } else {
                row = rows.newRow(false);
            }
        }
        // Under the Date sort a day is written on its first row only; the other sorts repeat the
        // date on each row.
        if (sort != u"Date"_s || i == 0 || lines[i - 1].date(VDate) != l.date(VDate))
            out.setText(row, ColDate, dateCell(p, l.date(VDate), l.text(VMiti)));
        out.setText(row, ColNumber, l.text(VNo));
        out.setText(row, ColCashBank, l.text(CBName));
        if (flat)
            out.setText(row, ColParty, party);
        Totals::Amounts amounts {};
        for (int k = 0; k < 2; ++k) {
            // A zero amount leaves its cell blank and adds nothing. Otherwise the sums take the
            // value that shown() returns along with the cell's text, not the one read from the
            // line.
            const Amount value = l.amount(RecAmt + k);
            if (value.isZero())
                continue;
            const ShownAmount amount = shown(value, p.amountFormat);
            out.setText(row, ColReceipt + k, amount.text);
            amounts[size_t(k)] = amount.value;
        }
        totals.add(amounts);
        noteRows(p, rows, out, l);
        const bool last = i + 1 == lines.size();
        // Testing for the last line first keeps lines[i + 1] inside the result. Under the Date
        // sort this row closes a day, with the same label. Sorted by Agent, a party with 500
        // received and 200 paid and a second one with 300 received get a total row each, and the
        // agent's row then shows 800 and 200.
        if (sort != u"Invoice No"_s
            && (last
                || (sort == u"Date"_s ? lines[i + 1].date(VDate) != l.date(VDate)
                                      : lines[i + 1].text(PartyName) != party)))
            total(u"Party Total  "_s, totals.take(PartyLevel));
        // Comes after the party total, so that the inner sum closes before the outer one.
        if (grouped && (last || lines[i + 1].text(GroupDesc) != group))
            total(sort + u" Total  "_s, totals.take(GroupLevel));
    }
    // An empty result gets no total row, so the grid stays without rows.
    if (!lines.isEmpty())
        total(flat ? u"Total  "_s : u"Grand Total  "_s, totals.grand());
}

} // namespace vantrel::reports
