#include "reports/accounting/daybook.h"

#include "core/catalogue/lookups.h"
#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reportwindow/lookahead.h"
#include "reportwindow/reportcolumns.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace daybook {

QString currencyCodeOf(db::Connection &company, const QString &currency)
{
    return isLocal(currency)
        ? QString()
        : LookupFieldValue(company, currency, u"Currency"_s, u"CurrCode"_s, u"CurrDesc"_s, u"CurrShortName"_s, false);
}

QString classJoins(const QString &alias)
{
    QString joins;
    for (int n = 1; n <= 4; ++n)
        joins += u" LEFT OUTER JOIN Class Cls%1 ON %2.ClassCode%1 = Cls%1.ClassCode"_s.arg(n).arg(alias);
    return joins;
}

void appendClassFilters(report::SqlFilter &statement, const DayBookParams &p)
{
    for (const report::SqlFilter &filter : p.classFilters)
        statement += filter;
}

// The postings of the day book and the register, a voucher's together and its lines in the
// order of their ledgers. Columns: Source, VNo, VDate, VMiti, GlDesc, SlDesc, Narration,
// Remarks, Dr, Cr, then what else keeps lines apart: the sub ledger's short name with sub
// ledgers, the four classes' short names with classes.
report::SqlFilter postedStatement(const DayBookParams &p, const QString &currencyCode)
{
    const bool currency = !currencyCode.isEmpty();
    report::SqlFilter s;
    s.sql = u"SELECT PU.Source, PU.VNo, PU.VDate, PU.VMiti, Gl.GlDesc, "_s
        + (p.subLedger ? u"Sl.SlDesc"_s : u"NULL"_s) + u", PU.Narration, PU.Remarks, "_s
        + (currency ? u"PU.CurrDrAmt, PU.CurrCrAmt"_s : u"PU.LocalDrAmt, PU.LocalCrAmt"_s);
    if (p.subLedger)
        s.sql += u", Sl.SlShortName"_s;
    if (p.byClass)
        s.sql += u", Cls1.ClassShortName, Cls2.ClassShortName, Cls3.ClassShortName, Cls4.ClassShortName"_s;
    s.sql += u" FROM ACTransaction PU LEFT OUTER JOIN GeneralLedger Gl ON PU.GLCode = Gl.GLCode"_s;
    if (p.byClass)
        s.sql += classJoins(u"PU"_s);
    if (p.subLedger)
        s.sql += u" LEFT OUTER JOIN SubLedger Sl ON PU.SLCode = Sl.SLCode"_s;
    s.sql += u" WHERE PU.VNo IS NOT NULL"_s;
    if (currency) {
        s.sql += u" AND PU.CurrCode = ?"_s;
        s.params.append(currencyCode);
    }
    // The register without its posting details is the journal vouchers' alone.
    if (p.kind == DayBookKind::JournalVoucher && !p.narration)
        s.sql += u" AND PU.Source = 'JV'"_s;
    s.sql += u" AND PU.VDate BETWEEN ? AND ?"_s;
    s.params << p.dateFrom << p.dateTo;
    appendClassFilters(s, p);
    s.sql += u" ORDER BY PU.VDate, PU.Source, PU.VNo, Gl.GlDesc"_s;
    return s;
}

// The opening vouchers' lines. Columns: VNo, VDate, VMiti, GlDesc, SlDesc, Narration,
// Remarks, DrAmt, CrAmt.
report::SqlFilter openingStatement(const DayBookParams &p, const QString &currencyCode)
{
    const bool currency = !currencyCode.isEmpty();
    report::SqlFilter s;
    s.sql = u"SELECT PU.VNo, PU.VDate, PU.VMiti, Gl.GlDesc, "_s + (p.subLedger ? u"Sl.SlDesc"_s : u"NULL"_s)
        + u", Det.Narration, PU.Remarks, "_s
        + (currency ? u"Det.DrCurrAmt, Det.CrCurrAmt"_s : u"Det.DrLocalAmt, Det.CrLocalAmt"_s)
        + u" FROM OpeningMaster PU LEFT OUTER JOIN OpeningDetails Det ON PU.VNo = Det.VNo"
          u" LEFT OUTER JOIN GeneralLedger Gl ON Det.GLCode = Gl.GLCode"_s;
    if (p.byClass)
        s.sql += classJoins(u"Det"_s);
    if (p.subLedger)
        s.sql += u" LEFT OUTER JOIN SubLedger Sl ON Det.SLCode = Sl.SLCode"_s;
    s.sql += u" WHERE PU.VNo IS NOT NULL"_s;
    s += report::inListFilter(u"Gl.GlDesc"_s, p.ledgers);
    if (currency) {
        s.sql += u" AND PU.CurrCode = ?"_s;
        s.params.append(currencyCode);
    }
    appendClassFilters(s, p);
    s.sql += u" ORDER BY PU.VNo, Det.SNo"_s;
    return s;
}

// One line of a voucher as the reports write it.
struct Line
{
    QString source;
    QString vno;
    QDate date;
    QString miti;
    QString ledger;
    QString subLedger;
    bool hasSubLedger = false;
    QString narration;
    QString remarks;
    Amount dr;
    Amount cr;
};

// Writes the lines of the day book or the register, each once the next one is known,
// since the total rows after a line depend on what follows it.
// The journal register leads with the voucher, the day book with the date; both write
// their cells by name, the column before the particulars carrying the labels of the rows
// under a line.
constexpr report::ReportColumns RegisterColumns({
    { u"Voucher No", 1250 },
    { u"Source", 1100 }, // left out without the posting details: every line is a journal voucher's
    { u"Date", 1500 },
    { u"Particulars", 5000 }, // with the source's room added without the posting details
    { u"Debit Amount", 1300, report::Right },
    { u"Credit Amount", 1300, report::Right },
});
constexpr report::ReportColumns DayBookColumns({
    { u"Date", 1250 },
    { u"Source", 1100 },
    { u"Voucher No", 1500 },
    { u"Particulars", 5000 },
    { u"Debit Amount", 1300, report::Right },
    { u"Credit Amount", 1300, report::Right },
});

constexpr report::ReportColumns OpeningColumns({
    { u"Opening No", 1550 },
    { u"Date", 1200 },
    { u"Particulars", 5900 },
    { u"Debit Amount", 1400, report::Right },
    { u"Credit Amount", 1400, report::Right },
});

class PostedBook
{
public:
    PostedBook(const DayBookParams &p, ReportWriter &out)
        : m_p(p)
        , m_out(out)
        , m_dates { p.adDates, p.dateMiti }
        , m_register(p.kind == DayBookKind::JournalVoucher)
        , m_columns(m_register ? RegisterColumns : DayBookColumns)
        , m_first(0)
        , m_date(m_columns.at(u"Date"))
        , m_source(m_columns.at(u"Source"))
        , m_voucherNo(m_columns.at(u"Voucher No"))
        , m_particulars(m_columns.at(u"Particulars"))
        , m_labels(m_particulars - 1)
        , m_debit(m_columns.at(u"Debit Amount"))
        , m_credit(m_columns.at(u"Credit Amount"))
    { }

    void layOut()
    {
        const bool local = isLocal(m_p.currency);
        QString title;
        if (m_register) {
            title = u"Journal Voucher"_s;
            if (!local)
                title += u" in "_s + m_p.currency;
            if (m_p.narration)
                title += u" (Include Posting Details)"_s;
        } else {
            title = u"Journal Day Book Details"_s;
            if (!local)
                title += u" in "_s + m_p.currency;
        }
        m_out.titles() = { title, title, u"Date From "_s + m_p.fromText + u" To "_s + m_p.toText, QString() };
        m_out.setPeriod(m_p.dateFrom, m_p.dateTo);
        m_out.setNoRowsMessage(u"Record not Found."_s);
        if (m_register && !m_p.narration) {
            RegisterColumns.layOut(m_out, m_p.screenTwips, [](int column, int listed) {
                if (column == RegisterColumns[u"Source"])
                    return 0;
                return column == RegisterColumns[u"Particulars"] ? 6100 : listed;
            });
        } else {
            m_columns.layOut(m_out, m_p.screenTwips);
        }
    }

    // The lines of one voucher, in the statement's order; written debit lines first,
    // largest first, then the credit lines, largest first.
    void takeVoucher(std::vector<Line> &&lines)
    {
        std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
            if (a.dr != b.dr)
                return a.dr > b.dr;
            return a.cr > b.cr;
        });
        for (Line &line : lines) {
            m_records.take(std::move(line),
                           [this](const auto &record, const auto *next) { write(record, next); });
        }
    }

    void end()
    {
        if (!m_records.end([this](const auto &record, const auto *next) { write(record, next); }))
            return;
        writeTotalRow(m_out, { { m_particulars, u"Grand Total  "_s },
                               { m_debit, text(m_grandDr) },
                               { m_credit, text(m_grandCr) } });
    }

private:
    QString text(Amount value) const { return report::amountText(value, m_p.amountFormat); }

    void write(const Line &l, const Line *next)
    {
        const qsizetype row = m_out.addRow();
        const QString voucher = l.source + l.vno;
        // The register dates every line; the day book only a day's first.
        if (m_register || !m_hasDate || l.date != m_lastDate)
            m_out.setText(row, m_date, m_dates.cell(l.date, l.miti));
        if (!m_hasVoucher || voucher != m_voucher) {
            m_out.setText(row, m_voucherNo, l.vno);
            m_out.setText(row, m_source, l.source);
        }
        m_hasDate = true;
        m_lastDate = l.date;
        m_hasVoucher = true;
        m_voucher = voucher;
        m_out.setText(row, m_particulars, l.ledger);
        if (!l.dr.isZero()) {
            const ShownAmount a = shown(l.dr, m_p.amountFormat);
            m_out.setText(row, m_debit, a.text);
            m_voucherDr += a.value;
            m_dayDr += a.value;
            m_grandDr += a.value;
        }
        if (!l.cr.isZero()) {
            const ShownAmount a = shown(l.cr, m_p.amountFormat);
            m_out.setText(row, m_credit, a.text);
            m_voucherCr += a.value;
            m_dayCr += a.value;
            m_grandCr += a.value;
        }
        if (m_p.subLedger && l.hasSubLedger) {
            const qsizetype sub = m_out.addRow();
            m_out.formatRow(sub, false, false, false, u"RIGHT"_s, m_labels, m_labels);
            m_out.setText(sub, m_labels, u"Sub Ledger ->>"_s);
            m_out.setText(sub, m_particulars, l.subLedger);
        }
        if (m_p.narration && !l.narration.isEmpty())
            writeNoteRows(m_out, l.narration, u"   Narr ->>"_s, m_first, m_labels, m_particulars);
        if (m_p.remarks && !l.remarks.isEmpty())
            writeNoteRows(m_out, l.remarks, u"   Rem ->>"_s, m_labels, m_labels, m_particulars);
        if (!next || next->source + next->vno != voucher) {
            writeTotalRow(m_out, { { m_particulars, u"Total  "_s },
                                   { m_debit, text(m_voucherDr) },
                                   { m_credit, text(m_voucherCr) } });
            m_voucherDr = m_voucherCr = Amount();
        }
        if (!m_register && (!next || next->date != l.date)) {
            writeTotalRow(m_out, { { m_particulars, u"Day Total  "_s },
                                   { m_debit, text(m_dayDr) },
                                   { m_credit, text(m_dayCr) } });
            m_dayDr = m_dayCr = Amount();
        }
    }

    const DayBookParams &m_p;
    ReportWriter &m_out;
    const DateCells m_dates;
    const bool m_register;
    const report::ReportColumns<6> &m_columns;
    // The grid's columns, found once by name in the layout of the report.
    const int m_first;
    const int m_date;
    const int m_source;
    const int m_voucherNo;
    const int m_particulars;
    const int m_labels; // before the particulars: "Sub Ledger ->>", the notes' labels
    const int m_debit;
    const int m_credit;
    report::Lookahead<Line> m_records;
    bool m_hasDate = false;
    QDate m_lastDate;
    bool m_hasVoucher = false;
    QString m_voucher;
    Amount m_voucherDr, m_voucherCr, m_dayDr, m_dayCr, m_grandDr, m_grandCr;
};

// The texts compare as the database's do, without regard to case.
bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A voucher's lines, netted as its postings come: the postings of one ledger (they come
// together, in the order of the ledgers) with the same Miti, narration and remarks, and,
// when asked, sub ledger and classes, make one line of their net.
class VoucherLines
{
public:
    // `keys`: the columns after Cr that keep lines apart.
    VoucherLines(qsizetype keys, const db::Rows::Row &first)
        : m_keys(keys)
    {
        add(first);
    }

    bool holds(const db::Rows::Row &row) const
    {
        return row.date(2) == m_date && sameText(row.text(0), m_source) && sameText(row.text(1), m_vno);
    }

    void add(const db::Rows::Row &row)
    {
        Netted posting;
        posting.net = row.amount(8) - row.amount(9);
        posting.noLedger = row.isNull(4);
        posting.line = { row.text(0), row.text(1), row.date(2), row.text(3), row.text(4), row.text(5),
                         !row.isNull(5), row.text(6), row.text(7), {}, {} };
        for (qsizetype column = 10; column < 10 + m_keys; ++column)
            posting.keys.append(row.text(column));
        // A Null and an empty text group apart, as the database grouped them.
        for (qsizetype column : { qsizetype(3), qsizetype(6), qsizetype(7) })
            posting.nulls = (posting.nulls << 1) | (row.isNull(column) ? 1U : 0U);
        for (qsizetype column = 10; column < 10 + m_keys; ++column)
            posting.nulls = (posting.nulls << 1) | (row.isNull(column) ? 1U : 0U);
        if (m_lines.empty()) {
            m_source = posting.line.source;
            m_vno = posting.line.vno;
            m_date = posting.line.date;
        }
        for (auto at = m_lines.rbegin(); at != m_lines.rend() && sameLedger(*at, posting); ++at) {
            if (sameLine(*at, posting)) {
                at->net += posting.net;
                return;
            }
        }
        m_lines.push_back(std::move(posting));
    }

    // The lines whose postings do not cancel out, debits positive.
    std::vector<Line> lines()
    {
        std::vector<Line> lines;
        lines.reserve(m_lines.size());
        for (Netted &n : m_lines) {
            if (n.net.isZero())
                continue;
            n.line.dr = n.net.sign() > 0 ? n.net : Amount();
            n.line.cr = n.net.sign() < 0 ? -n.net : Amount();
            lines.push_back(std::move(n.line));
        }
        return lines;
    }

private:
    struct Netted
    {
        Line line;
        QStringList keys;
        Amount net;
        unsigned nulls = 0; // which of the Miti, narration, remarks and keys are Null
        bool noLedger = false; // a posting whose ledger is gone
    };

    static bool sameLedger(const Netted &a, const Netted &b)
    {
        return a.noLedger == b.noLedger && sameText(a.line.ledger, b.line.ledger);
    }
    static bool sameLine(const Netted &a, const Netted &b)
    {
        if (a.nulls != b.nulls || a.line.hasSubLedger != b.line.hasSubLedger || !sameText(a.line.miti, b.line.miti)
            || !sameText(a.line.subLedger, b.line.subLedger) || !sameText(a.line.narration, b.line.narration)
            || !sameText(a.line.remarks, b.line.remarks))
            return false;
        for (qsizetype i = 0; i < a.keys.size(); ++i)
            if (!sameText(a.keys.at(i), b.keys.at(i)))
                return false;
        return true;
    }

    qsizetype m_keys;
    QString m_source;
    QString m_vno;
    QDate m_date;
    std::vector<Netted> m_lines;
};

void buildPosted(const DayBookParams &p, db::Connection &company, ReportWriter &out)
{
    PostedBook book(p, out);
    book.layOut();
    const report::SqlFilter statement = postedStatement(p, currencyCodeOf(company, p.currency));
    // The postings are netted here, a voucher at a time, rather than grouped by the
    // database: a grouping of the period's postings on their texts sorts them all once
    // more, where the vouchers come in order and hold a few lines each.
    const qsizetype keys = (p.subLedger ? 1 : 0) + (p.byClass ? 4 : 0);
    std::optional<VoucherLines> voucher;
    company.stream(statement.sql, statement.params, 512, [&](const db::Rows &batch) {
        for (const db::Rows::Row row : batch) {
            if (voucher && voucher->holds(row)) {
                voucher->add(row);
                continue;
            }
            if (voucher)
                book.takeVoucher(voucher->lines());
            voucher.emplace(keys, row);
        }
    });
    if (voucher)
        book.takeVoucher(voucher->lines());
    book.end();
}

void buildOpening(const DayBookParams &p, db::Connection &company, ReportWriter &out)
{
    const bool local = isLocal(p.currency);
    const QString title = local ? u"Opening Balance Details"_s : u"Opening Balance Details in "_s + p.currency;
    // The opening vouchers have no period: the heading line stays empty and the period
    // the next report form proposes is left as it is.
    out.titles() = { title, title, QString(), QString() };
    out.setNoRowsMessage(u"Record not Found."_s);
    constexpr int OpeningNo = OpeningColumns[u"Opening No"];
    constexpr int Date = OpeningColumns[u"Date"];
    constexpr int Particulars = OpeningColumns[u"Particulars"];
    constexpr int Debit = OpeningColumns[u"Debit Amount"];
    constexpr int Credit = OpeningColumns[u"Credit Amount"];
    OpeningColumns.layOut(out, p.screenTwips);
    const DateCells dates { p.adDates, p.dateMiti };
    const report::SqlFilter statement = openingStatement(p, currencyCodeOf(company, p.currency));
    // The debits and credits of each voucher (level 0) and of the report.
    report::GroupTotals<2> totals(1);
    std::optional<QString> voucherKey;
    bool any = false;
    const auto totalRow = [&](const QString &label, const report::GroupTotals<2>::Amounts &sums) {
        writeTotalRow(out, { { Particulars, label },
                             { Debit, report::amountText(sums[0], p.amountFormat) },
                             { Credit, report::amountText(sums[1], p.amountFormat) } });
    };
    company.stream(statement.sql, statement.params, 512, [&](const db::Rows &batch) {
        for (const db::Rows::Row r : batch) {
            const QString vno = r.text(0);
            if (voucherKey && *voucherKey != vno)
                totalRow(u"Total  "_s, totals.take(0));
            voucherKey = vno;
            any = true;
            const qsizetype row = out.addRow();
            out.setText(row, OpeningNo, vno);
            out.setText(row, Date, dates.cell(r.date(1), r.text(2)));
            out.setText(row, Particulars, r.text(3));
            report::GroupTotals<2>::Amounts line {};
            if (const Amount dr = r.amount(7); !dr.isZero()) {
                const ShownAmount a = shown(dr, p.amountFormat);
                out.setText(row, Debit, a.text);
                line[0] = a.value;
            }
            if (const Amount cr = r.amount(8); !cr.isZero()) {
                const ShownAmount a = shown(cr, p.amountFormat);
                out.setText(row, Credit, a.text);
                line[1] = a.value;
            }
            totals.add(line);
            if (p.subLedger && !r.isNull(4)) {
                const qsizetype sub = out.addRow();
                out.formatRow(sub, false, false, false, u"RIGHT"_s, Date, Date);
                out.setText(sub, Date, u"Sub Ledger ->>"_s);
                out.setText(sub, Particulars, r.text(4));
            }
            if (p.narration && !r.text(5).isEmpty())
                writeNoteRows(out, r.text(5), u"   Narr ->>"_s, Date, Date, Particulars);
            // The remarks are the voucher's: they show under each of its lines.
            if (p.remarks && !r.text(6).isEmpty())
                writeNoteRows(out, r.text(6), u"   Rem ->>"_s, Date, Date, Particulars);
        }
    });
    if (!any)
        return;
    totalRow(u"Total  "_s, totals.take(0));
    totalRow(u"Grand Total  "_s, totals.grand());
}

} // namespace daybook

void buildDayBook(const DayBookParams &params, db::Connection &company, report::ReportWriter &out)
{
    using namespace daybook;
    if (params.kind == DayBookKind::OpeningDetail)
        buildOpening(params, company, out);
    else
        buildPosted(params, company, out);
}

} // namespace vantrel::reports
