#include "reports/accounting/ledgerstatement.h"

#include "core/calendar/dates.h"
#include "core/entry/fixedwidth.h"
#include "platform/db/connection.h"
#include "reports/accounting/statementsql.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::CellAlignment;
using report::ReportWriter;

namespace ledgerstatement {

using namespace statementsql;

// The columns of a posted line, in order, in both statements below.
enum LineField {
    FSource,
    FVNo,
    FSno,
    FVDate,
    FVMiti,
    FVTime,
    FCurrCode,
    FCurrRate,
    FCurrDr,
    FCurrCr,
    FDr,
    FCr,
    FSlDesc,
    FCBCode,
    FSLCode,
    FClass1,
    FNarration = FClass1 + 4,
    FRemarks,
    LineFieldCount,
};

// The statement of every ledger at once: whether the record is the opening, the ledger,
// the opening balance, the line's columns, then the arrangement's heading columns.
enum Field { FPart, FGlDesc, FObAmt, FLine, FKeys = FLine + int(LineFieldCount) };

// The statement of the ledgers: each ledger's code and name, its opening balance and how
// many postings make it, or whether it may have lines in the period, then its headings.
enum LedgerField { LGLCode, LGlDesc, LObAmt, LOpenings, LLines, LKeys };

// The grid's columns (DetailColumns).
constexpr int ColDate = DetailDate;
constexpr int ColSource = DetailSource;
constexpr int ColVoucherNo = DetailVoucherNo;
constexpr int ColParticulars = DetailParticulars;
constexpr int ColDr = DetailDr;
constexpr int ColCr = DetailCr;
constexpr int ColBalance = DetailBalance;

// Whether the date column shows the AD date: the calendar the dates are typed in, or the
// other one when the option asks for it.
bool showsAdDate(const LedgerStatementParams &params)
{
    return showsAdDates(params.adDates, params.otherCalendar);
}

// Whether every heading above the ledger is the ledger's own (its group, sub group, area
// or agent), so that a ledger's records come together and can be read ledger by ledger.
// Sub ledgers, and agents of each posting, cut across the ledgers.
bool readsLedgerByLedger(const LedgerStatementParams &p)
{
    const Arrangement arrangement = arrangementOf(p.sortOn);
    return p.openFor != u"Sub Ledger"_s && !isSubLedgerArrangement(arrangement)
        && !(arrangement == Arrangement::Agent && p.documentAgent);
}

QString amountOf(const QString &column)
{
    return u"COALESCE("_s + column + u", 0)"_s;
}

// The select list of a posted line (LineField's order).
QString lineColumns(const LedgerStatementParams &p)
{
    const Arrangement arrangement = arrangementOf(p.sortOn);
    const bool subLedgers = isSubLedgerArrangement(arrangement);
    const QString lineSubLedger
        = subLedgers ? SubLedgerKey : (p.subLedgerRows ? u"SubLedger.SlDesc"_s : u"NULL"_s);
    return u"PU.Source AS Source, PU.VNo AS VNo, COALESCE(PU.Sno, 0) AS Sno, PU.VDate AS VDate, "_s
        + (showsAdDate(p) ? u"NULL"_s : u"PU.VMiti"_s)
        + u" AS VMiti, PU.VTime AS VTime, PU.CurrCode AS CurrCode, PU.CurrRate AS CurrRate, "
          u"COALESCE(PU.CurrDrAmt, 0) AS CurrDr, COALESCE(PU.CurrCrAmt, 0) AS CurrCr, "_s
        + amountOf(debitColumn(p)) + u" AS Dr, "_s + amountOf(creditColumn(p)) + u" AS Cr, "_s + lineSubLedger
        + u" AS SlDesc, PU.CBCode AS CBCode, "_s
        + (subLedgers || p.subLedgerRows ? u"PU.SLCode"_s : u"NULL"_s) + u" AS SLCode, "_s
        + (p.classes ? u"PU.ClassCode1 AS Cls1, PU.ClassCode2 AS Cls2, PU.ClassCode3 AS Cls3, PU.ClassCode4 AS Cls4"_s
                     : u"NULL AS Cls1, NULL AS Cls2, NULL AS Cls3, NULL AS Cls4"_s)
        + u", PU.Narration AS Narration, PU.Remarks AS Remarks"_s;
}

// After the date and number, whatever keeps the rows of one posted line next to each other.
QString lineOrder(const LedgerStatementParams &p, bool everyColumn)
{
    const Arrangement arrangement = arrangementOf(p.sortOn);
    QString order = u"VDate, VNo, VTime, Sno, Source"_s;
    if (arrangement == Arrangement::SubLedger)
        order += u", GlDesc"_s;
    order += u", CBCode, CurrCode, CurrRate"_s;
    if (everyColumn || isSubLedgerArrangement(arrangement) || p.subLedgerRows)
        order += u", SLCode"_s;
    if (everyColumn || p.classes)
        order += u", Cls1, Cls2, Cls3, Cls4"_s;
    return order + u", Narration, Remarks"_s;
}

struct KeyParts
{
    QString select;
    QString group;
    QString order;
};

KeyParts keyParts(const LedgerStatementParams &p)
{
    KeyParts parts;
    for (const KeyColumn &key : outerKeys(p)) {
        parts.select += u", "_s + key.select + u" AS "_s + key.name;
        parts.group += key.groupBy + u", "_s;
        parts.order += key.name + u", "_s;
    }
    return parts;
}

// The statement: each ledger's (and heading's) balance before the period, then every
// posted row of the period, in the arrangement's order. Rows of one posted line that the
// books keep apart (a document's rows on one ledger with one line number, cash book,
// currency rate, sub ledger, classes, narration and remarks) come one after another, and
// the statement nets them into one line as it reads them.
report::SqlFilter detailStatement(const LedgerStatementParams &p)
{
    const Arrangement arrangement = arrangementOf(p.sortOn);
    const bool subLedgers = isSubLedgerArrangement(arrangement);
    const bool withSubLedger = subLedgers || p.subLedgerRows;
    const KeyParts keys = keyParts(p);
    const QString from = fromClause(p, withSubLedger);
    report::SqlFilter shared = sharedConditions(p);
    // The detail of the sub ledgers leaves out the postings without one.
    if (arrangement == Arrangement::SubLedger)
        shared.sql += u" AND SubLedger.SlDesc IS NOT NULL"_s;

    const QString opening = u"SELECT 0 AS Part, GeneralLedger.GlDesc AS GlDesc, SUM("_s
        + amountOf(debitColumn(p)) + u" - "_s + amountOf(creditColumn(p))
        + u") AS ObAmt, NULL AS Source, NULL AS VNo, NULL AS Sno, NULL AS VDate, NULL AS VMiti, NULL AS VTime, "
          u"NULL AS CurrCode, NULL AS CurrRate, 0 AS CurrDr, 0 AS CurrCr, 0 AS Dr, 0 AS Cr, "_s
        + (subLedgers ? SubLedgerKey : u"NULL"_s)
        + u" AS SlDesc, NULL AS CBCode, NULL AS SLCode, NULL AS Cls1, NULL AS Cls2, NULL AS Cls3, NULL AS Cls4, "
          u"NULL AS Narration, NULL AS Remarks"_s
        + keys.select + from + u" WHERE PU.VDate < ?"_s
        + shared.sql + u" GROUP BY "_s + keys.group + u"GeneralLedger.GlDesc"_s
        + (subLedgers ? u", SubLedger.SlDesc"_s : QString());

    const QString lines = u" UNION ALL SELECT 1, GeneralLedger.GlDesc, 0, "_s + lineColumns(p) + keys.select + from
        + u" WHERE PU.VDate >= ? AND PU.VDate < ?"_s + shared.sql;

    QString order = u" ORDER BY "_s + keys.order;
    if (arrangement == Arrangement::SubLedger)
        order += u"SlDesc, "_s;
    else if (arrangement == Arrangement::LedgerWise)
        order += u"GlDesc, SlDesc, "_s;
    else
        order += u"GlDesc, "_s;
    // The opening first; then the lines by date and number.
    order += u"Part, "_s + lineOrder(p, true);

    report::SqlFilter statement { opening + lines + order, { p.dateFrom } };
    statement.params += shared.params;
    statement.params += QVariantList { p.dateFrom, dayAfter(p.dateTo) };
    statement.params += shared.params;
    return statement;
}

// The ledgers of a statement read ledger by ledger, in the arrangement's order: a row for
// each ledger with postings before the period (its opening balance and how many make it),
// grouped from those postings alone, and a row for each ledger that may have lines (one
// probe of the ledger index). Postings' own conditions (the currency, the sub ledgers
// picked) are left to the lines' statement, which reads none for a ledger they all fail.
// A ledger's rows come together, by its code after its name.
report::SqlFilter ledgersOfStatement(const LedgerStatementParams &p)
{
    const KeyParts keys = keyParts(p);
    const report::SqlFilter shared = sharedConditions(p);
    LedgerStatementParams ledgerOnly = p;
    ledgerOnly.foreignCurrency = false;
    ledgerOnly.lists.subLedgers = {};
    const report::SqlFilter ownConditions = sharedConditions(ledgerOnly);

    const QString openings = u"SELECT GeneralLedger.GLCode AS GLCode, GeneralLedger.GlDesc AS GlDesc, SUM("_s
        + amountOf(debitColumn(p)) + u" - "_s + amountOf(creditColumn(p))
        + u") AS ObAmt, COUNT(*) AS Openings, 0 AS Lines"_s + keys.select + fromClause(p, p.subLedgerRows)
        + u" WHERE PU.VDate < ?"_s + shared.sql + u" GROUP BY "_s + keys.group
        + u"GeneralLedger.GLCode, GeneralLedger.GlDesc"_s;
    const QString withLines = u" UNION ALL SELECT GeneralLedger.GLCode, GeneralLedger.GlDesc, 0, 0, 1"_s
        + keys.select + u" FROM GeneralLedger"_s + ledgerJoins(p)
        + u" WHERE EXISTS (SELECT 1 FROM ACTransaction PU WHERE PU.GLCode = GeneralLedger.GLCode "
          u"AND PU.VDate >= ? AND PU.VDate < ?)"_s
        + ownConditions.sql;
    report::SqlFilter statement { openings + withLines + u" ORDER BY "_s + keys.order + u"GlDesc, GLCode, Lines"_s,
                                  { p.dateFrom } };
    statement.params += shared.params;
    statement.params += QVariantList { p.dateFrom, dayAfter(p.dateTo) };
    statement.params += ownConditions.params;
    return statement;
}

// The lines of one ledger in the period, in the ledger index's order (the ledger's code
// is bound first).
report::SqlFilter linesOfLedger(const LedgerStatementParams &p)
{
    const report::SqlFilter shared = sharedConditions(p);
    report::SqlFilter statement { u"SELECT "_s + lineColumns(p) + fromClause(p, p.subLedgerRows)
                                      + u" WHERE PU.GLCode = ? AND PU.VDate >= ? AND PU.VDate < ?"_s + shared.sql
                                      + u" ORDER BY "_s + lineOrder(p, false),
                                  { QVariant(), p.dateFrom, dayAfter(p.dateTo) } };
    statement.params += shared.params;
    return statement;
}

// One record of the statement: an opening balance, or one posted line.
struct Line
{
    bool opening = false;
    QString source;
    QString vno;
    qint64 sno = 0;
    QDate date;
    QString miti;
    bool hasCurrency = false;
    QString currCode;
    Amount currRate;
    Amount currDr;
    Amount currCr;
    Amount ob;
    Amount dr;
    Amount cr;
    QString ledger;
    QString subLedger; // the heading's, or the line's own with the sub ledger rows
    QString cbCode;
    QString slCode;
    std::array<QString, 4> classes;
    QString narration;
    QString remarks;
    QStringList keys; // the arrangement's headings, outermost first

    bool sameLineAs(const Line &o) const
    {
        // The number and date first: they tell most lines apart.
        return !opening && !o.opening && sno == o.sno && date == o.date && vno == o.vno && source == o.source
            && ledger == o.ledger && subLedger == o.subLedger && keys == o.keys && cbCode == o.cbCode
            && currCode == o.currCode && currRate == o.currRate && slCode == o.slCode && classes == o.classes
            && narration == o.narration && remarks == o.remarks;
    }
};

// The levels summed besides the report: the group, agent or area (the ledger in "Ledger
// Wise"), the sub group, the running balance, the sub ledger. Every row feeds them all.
enum SumLevel { GroupSums, SubGroupSums, RunningSums, SubLedgerSums, SumLevels };

// The item lines of the sales and purchase invoices and returns, read on a connection of
// their own while the statement streams.
class ItemLines
{
public:
    explicit ItemLines(db::Connection &company)
        : m_company(company)
    { }

    static bool hasItems(const QString &source) { return !table(source).isEmpty(); }

    db::Rows read(const QString &source, const QString &vno)
    {
        if (!m_connection)
            m_connection = m_company.openTwin();
        return m_connection->select(u"SELECT Product.PDesc, Det.Qty, Unit.UnitShortName, Det.LocalAmt FROM "_s
                                        + table(source)
                                        + u" Det LEFT OUTER JOIN Product ON Det.PCode = Product.PCode "
                                          u"LEFT OUTER JOIN Unit ON Product.UnitCode = Unit.UnitCode "
                                          u"WHERE Det.VNo = ? ORDER BY Det.SNo"_s,
                                    { vno });
    }

private:
    static QString table(const QString &source)
    {
        if (source == u"SB"_s)
            return u"SalesInvoiceDetails"_s;
        if (source == u"SR"_s)
            return u"SalesReturnDetails"_s;
        if (source == u"PB"_s)
            return u"PurchaseInvoiceDetails"_s;
        if (source == u"PR"_s)
            return u"PurchaseReturnDetails"_s;
        return {};
    }

    db::Connection &m_company;
    std::unique_ptr<db::Connection> m_connection;
};


class Detail
{
public:
    Detail(const LedgerStatementParams &params, ReportWriter &out, db::Connection &company)
        : m_p(params)
        , m_out(out)
        , m_items(company)
        , m_arrangement(arrangementOf(params.sortOn))
        , m_levels(int(outerKeys(params).size()))
        , m_decimals(decimal::decimalsOfFormat(params.amountFormat))
        , m_adDate(showsAdDate(params))
    {
        m_keys.resize(m_levels);
    }

    void layOut()
    {
        const QString title = ledgerStatementTitle(m_p);
        m_out.titles() = { title, title, m_p.header, m_p.foreignCurrency ? m_p.subHeader : QString() };
        m_out.setPeriod(m_p.dateFrom, m_p.dateTo);
        m_out.setNoRowsMessage(u"Record not Found."_s);
        DetailColumns.layOut(m_out, m_p.screenTwips);
    }

    // A record of the statement of every ledger at once.
    Line read(const db::Record &row) const
    {
        Line l;
        l.opening = row.integer(FPart) == 0;
        l.ledger = row.text(FGlDesc);
        for (int level = 0; level < m_levels; ++level)
            l.keys.append(row.text(FKeys + level));
        if (l.opening) {
            l.subLedger = row.text(int(FLine) + FSlDesc);
            l.ob = row.amount(FObAmt);
            return l;
        }
        readLine(row, FLine, l);
        return l;
    }

    // A ledger of the statement read ledger by ledger: its name and headings, on which
    // its records are taken.
    Line readLedger(const db::Rows::Row &row) const
    {
        Line l;
        l.ledger = row.text(LGlDesc);
        for (int level = 0; level < m_levels; ++level)
            l.keys.append(row.text(LKeys + level));
        return l;
    }

    // The columns of a posted line from `base` on.
    void readLine(const db::Record &row, int base, Line &l) const
    {
        l.source = row.text(base + FSource);
        l.vno = row.text(base + FVNo);
        l.sno = row.integer(base + FSno);
        l.date = row.date(base + FVDate);
        if (!m_adDate)
            l.miti = row.text(base + FVMiti);
        l.hasCurrency = !row.isNull(base + FCurrCode);
        l.currRate = row.amount(base + FCurrRate);
        // The currency's amounts show only beside a line in one.
        if (l.hasCurrency) {
            l.currCode = row.text(base + FCurrCode);
            l.currDr = row.amount(base + FCurrDr);
            l.currCr = row.amount(base + FCurrCr);
        }
        l.dr = row.amount(base + FDr);
        l.cr = row.amount(base + FCr);
        l.subLedger = row.text(base + FSlDesc);
        l.cbCode = row.text(base + FCBCode);
        l.slCode = row.text(base + FSLCode);
        if (m_p.classes) {
            for (int i = 0; i < 4; ++i)
                l.classes[size_t(i)] = row.text(base + FClass1 + i);
        }
        l.narration = row.text(base + FNarration);
        l.remarks = row.text(base + FRemarks);
    }

    // Rows of one posted line are netted as they come; a line is written once the next
    // is known, since what it closes depends on what follows it.
    void take(Line &&line)
    {
        if (m_netting && m_netting->sameLineAs(line)) {
            m_netting->currDr += line.currDr;
            m_netting->currCr += line.currCr;
            m_netting->dr += line.dr;
            m_netting->cr += line.cr;
            return;
        }
        if (m_netting)
            record(std::move(*m_netting));
        m_netting = std::move(line);
    }

    void end()
    {
        if (m_netting) {
            record(std::move(*m_netting));
            m_netting.reset();
        }
        if (!m_last)
            return;
        write(*m_last, nullptr);
        m_last.reset();
        totalRow(u"Grand Total  "_s, m_totals.grand());
    }

private:
    QString amount(Amount value) const { return value.toString(m_decimals); }
    QString balance(Amount value) const { return report::balanceText(value, m_decimals); }

    // The date column of a line: the day's text is made once for all its lines.
    const QString &dateText(const Line &r)
    {
        if (!m_adDate)
            return r.miti;
        if (r.date != m_textDay) {
            m_textDay = r.date;
            m_dayText = FormatDateDMY(r.date);
        }
        return m_dayText;
    }

    void record(Line &&line)
    {
        if (m_last)
            write(*m_last, &line);
        m_last = std::move(line);
    }

    void heading(int level, const QString &key)
    {
        static const QString labels[] = { u"A/C Group ->> "_s, u"A/C Sub Group ->> "_s };
        QString label;
        if (isGroupArrangement(m_arrangement))
            label = labels[level];
        else if (m_arrangement == Arrangement::Agent)
            label = u"Agent ->> "_s;
        else
            label = u"Area ->> "_s;
        const qsizetype row = m_out.addRow();
        m_out.setText(row, ColVoucherNo, label);
        m_out.setText(row, ColParticulars, key);
        m_out.formatRow(row, true, false, false, u"LEFT"_s);
        m_out.formatRow(row, true, false, false, u"RIGHT"_s, ColVoucherNo, ColVoucherNo);
    }

    void boldRow(const QString &text)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, ColParticulars, text);
        m_out.formatRow(row, true, false, false, u"LEFT"_s);
    }

    void totalRow(const QString &label, const Sums &sums)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, ColParticulars, label);
        m_out.setText(row, ColDr, amount(sums[SumDebit]));
        m_out.setText(row, ColCr, amount(sums[SumCredit]));
        m_out.setText(row, ColBalance, balance(balanceOf(sums)));
        m_out.formatRow(row, true, false, false, u"RIGHT"_s);
    }

    void write(const Line &r, const Line *next)
    {
        // Headings: a change at one level starts every level inside it afresh, so a ledger
        // listed under two agents (by the agent of each posting) is headed, opened and
        // totalled under each of them.
        bool restart = false;
        for (int level = 0; level < m_levels; ++level) {
            if (restart || !m_keys[level] || *m_keys[level] != r.keys.at(level)) {
                heading(level, r.keys.at(level));
                m_keys[level] = r.keys.at(level);
                restart = true;
            }
        }
        if (m_arrangement != Arrangement::SubLedger && (restart || !m_ledger || *m_ledger != r.ledger)) {
            boldRow(r.ledger);
            m_ledger = r.ledger;
            restart = true;
        }
        if (isSubLedgerArrangement(m_arrangement)
            && (restart || !m_subLedger || *m_subLedger != r.subLedger)) {
            boldRow(m_arrangement == Arrangement::LedgerWise ? u"   "_s + r.subLedger : r.subLedger);
            m_subLedger = r.subLedger;
        }

        // Every record has a row of its own.
        const qsizetype row = m_out.addRow();
        if (r.opening) {
            m_out.setText(row, ColParticulars, u"Opening Balance..."_s);
            m_out.setText(row, ColBalance, balance(r.ob));
            m_totals.add({ r.ob, Amount(), Amount() });
        } else {
            lineRow(row, r);
            extraRows(r);
        }
        close(r, next);
    }

    void lineRow(qsizetype row, const Line &r)
    {
        m_out.setText(row, ColDate, dateText(r));
        m_out.setText(row, ColSource, r.source);
        m_out.setText(row, ColVoucherNo, r.vno);
        QString particulars = report::GetModuleName(r.source);
        if (!m_p.foreignCurrency && r.hasCurrency)
            particulars
                += u"   ("_s + r.currCode + u':' + amount(r.currDr.isZero() ? r.currCr : r.currDr) + u')';
        m_out.setText(row, ColParticulars, particulars);
        // The line's net movement, on one side; the balance and the totals run on it
        // unrounded.
        const Amount net = r.dr - r.cr;
        Amount dr;
        Amount cr;
        if (net.sign() > 0) {
            m_out.setText(row, ColDr, amount(net));
            dr = net;
        } else if (net.sign() < 0) {
            m_out.setText(row, ColCr, amount(-net));
            cr = -net;
        }
        if (net.isZero()) {
            // A line that nets to nothing still shows its zero, on the debit side in the
            // customer statement.
            m_out.setText(row, m_p.openFor == u"Customer Ledger"_s ? ColDr : ColCr, amount(Amount()));
        }
        m_totals.add({ Amount(), dr, cr });
        m_out.setText(row, ColBalance, balance(balanceOf(m_totals.level(RunningSums))));
    }

    void extraRows(const Line &r)
    {
        if (m_p.itemDetail && ItemLines::hasItems(r.source)) {
            const db::Rows items = m_items.read(r.source, r.vno);
            for (const db::Rows::Row item : items) {
                const qsizetype row = m_out.addRow();
                m_out.setText(row, ColParticulars,
                              u"     "_s + PadLeft(item.text(0), 20) + u"   Qty : "_s
                                  + PadLeft(item.quantity(1).toPlainString() + u' ' + item.text(2), 13)
                                  + u"   Amount : "_s + PadLeft(item.amount(3).toPlainString(), 10));
                report::CellStyle courier;
                courier.fontName = u"Courier New"_s;
                m_out.setCellStyle(row, ColParticulars, courier);
            }
        }
        if (m_p.subLedgerRows && !r.subLedger.isEmpty()) {
            const qsizetype row = m_out.addRow();
            m_out.setText(row, ColVoucherNo, u"Sub Ledger ->>"_s);
            m_out.setText(row, ColParticulars, r.subLedger);
            report::CellStyle toTheRight;
            toTheRight.alignment = CellAlignment::RightCentre;
            m_out.setCellStyle(row, ColVoucherNo, toTheRight);
        }
        if (m_p.remarks) {
            noteRows(u"   Narr ->>"_s, r.narration);
            noteRows(u"   Rem ->>"_s, r.remarks);
        }
    }

    // A narration or remark in rows of 50 characters, the piece spread over the source,
    // number and particulars cells, which show as one.
    void noteRows(const QString &label, const QString &text)
    {
        const QStringList pieces = report::SplitTextToRows(text, 50);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const qsizetype row = m_out.addRow();
            m_out.formatRow(row, false, false, false, u"LEFT"_s, 0, 0, 7);
            if (i == 0)
                m_out.setText(row, ColDate, label);
            m_out.setMergeRow(row, true);
            for (int col : { ColSource, ColVoucherNo, ColParticulars })
                m_out.setText(row, col, pieces.at(i));
        }
    }

    // The totals of what ends with this record, innermost first.
    void close(const Line &r, const Line *next)
    {
        const std::vector<bool> levelEnds = levelsEnding(r.keys, next ? &next->keys : nullptr);
        const bool outerEnds = m_levels > 0 && levelEnds.back();
        const bool ledgerEnds
            = m_arrangement != Arrangement::SubLedger && (!next || outerEnds || next->ledger != r.ledger);
        const bool subLedgerEnds = isSubLedgerArrangement(m_arrangement)
            && (!next || next->subLedger != r.subLedger || ledgerEnds);

        if (subLedgerEnds) {
            totalRow(u"Sub Ledger Total  "_s, m_totals.take(SubLedgerSums));
            m_totals.take(RunningSums);
            m_subLedger.reset();
        }
        if (ledgerEnds) {
            // In "Ledger Wise" the ledger's total is its whole group's, past its sub ledgers.
            const Sums ledger = m_arrangement == Arrangement::LedgerWise ? m_totals.take(GroupSums)
                                                                         : m_totals.level(RunningSums);
            totalRow(u"A/C Ledger Total  "_s, ledger);
            m_totals.take(SubLedgerSums);
            m_totals.take(RunningSums);
            m_ledger.reset();
            m_subLedger.reset();
        }
        if (m_arrangement == Arrangement::AccountSubGroup && levelEnds[1]) {
            totalRow(u"A/C Sub Group Total  "_s, m_totals.take(SubGroupSums));
            m_keys[1].reset();
        }
        if (m_levels > 0 && levelEnds[0]) {
            totalRow(outerTotalLabel(m_arrangement), m_totals.take(GroupSums));
            m_keys[0].reset();
        }
    }

    const LedgerStatementParams &m_p;
    ReportWriter &m_out;
    ItemLines m_items;
    const Arrangement m_arrangement;
    const int m_levels;
    const int m_decimals;
    const bool m_adDate;
    std::optional<Line> m_netting;
    std::optional<Line> m_last;
    // The headings in force (none before the first record and after a total).
    std::vector<std::optional<QString>> m_keys;
    std::optional<QString> m_ledger;
    std::optional<QString> m_subLedger;
    QDate m_textDay; // the day m_dayText shows
    QString m_dayText;
    Totals m_totals { SumLevels };
};

} // namespace ledgerstatement

void buildLedgerStatement(const LedgerStatementParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace ledgerstatement;
    Detail detail(params, out, company);
    detail.layOut();
    if (!readsLedgerByLedger(params)) {
        const report::SqlFilter statement = detailStatement(params);
        company.readRecords(statement.sql, statement.params,
                            [&detail](const db::Record &row) { detail.take(detail.read(row)); });
        detail.end();
        return;
    }
    // Each ledger's opening from one grouped pass, then its lines read through the ledger
    // index in date order, so that no sort of the whole statement waits before the first
    // row.
    const report::SqlFilter ledgers = ledgersOfStatement(params);
    const db::Rows found = company.select(ledgers.sql, ledgers.params);
    report::SqlFilter lines = linesOfLedger(params);
    for (qsizetype at = 0; at < found.size();) {
        const db::Rows::Row ledger = found[at];
        const QString code = ledger.text(LGLCode);
        // Its opening row first, if any, then whether it may have lines.
        bool mayHaveLines = false;
        for (; at < found.size() && found[at].text(LGLCode) == code; ++at)
            mayHaveLines = mayHaveLines || found[at].integer(LLines) > 0;
        const Line heading = detail.readLedger(ledger);
        if (ledger.integer(LOpenings) > 0) {
            Line opening = heading;
            opening.opening = true;
            opening.ob = ledger.amount(LObAmt);
            detail.take(std::move(opening));
        }
        if (!mayHaveLines)
            continue;
        lines.params[0] = code;
        company.readRecords(lines.sql, lines.params, [&detail, &heading](const db::Record &row) {
            Line line = heading;
            detail.readLine(row, 0, line);
            detail.take(std::move(line));
        });
    }
    detail.end();
}

} // namespace vantrel::reports
