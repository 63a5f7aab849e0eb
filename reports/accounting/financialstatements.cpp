#include "reports/accounting/financialstatements.h"

#include "platform/db/connection.h"
#include "reports/accounting/bookrows.h"
#include "reports/accounting/closingentries.h"
#include "reports/accounting/ledgersums.h"
#include "reportwindow/reportcolumns.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace financialstatements {

struct Line
{
    QString primary;
    QString group;
    QString subGroup;
    QString ledger;
    Amount opening; // debit positive
    Amount dr;
    Amount cr;
};

bool withSubGroup(BalanceLevel level)
{
    return level != BalanceLevel::GroupLedger;
}
bool withLedger(BalanceLevel level)
{
    return level != BalanceLevel::GroupSubGroup;
}

// The statement's rows, one per group and sub group or ledger of the primary groups
// asked for. Columns: PrimaryGrp, Grp, SGrp, Gl, Op, Dr, Cr.
report::SqlFilter statementRows(const StatementParams &p, const QStringList &primaryGroups,
                                const db::Connection &company)
{
    LedgerSumsRequest request { p.dateTo, {}, {}, primaryGroups };
    if (p.periodic)
        request = { {}, p.dateFrom, p.dateTo, primaryGroups };
    const report::SqlFilter sums = ledgerSums(company, request);
    const QString group = u"COALESCE(Grp.GrpDesc, 'No Group')"_s;
    const QString subGroup = u"COALESCE(SGrp.SGrpDesc, 'No Sub Group')"_s;
    QStringList keys { u"Grp.PrimaryGrp"_s, group };
    QStringList order { group };
    if (withSubGroup(p.level)) {
        keys << subGroup;
        order << subGroup;
    }
    if (withLedger(p.level)) {
        keys << u"Gl.GlDesc"_s;
        order << u"CASE WHEN Gl.GlDesc IS NULL THEN 0 ELSE 1 END, Gl.GlDesc"_s;
    }
    report::SqlFilter s;
    // Every ledger of the groups is there through a row of zeros, for the zero balances.
    s.sql = u"SELECT Grp.PrimaryGrp, "_s + group + u", "_s + (withSubGroup(p.level) ? subGroup : u"NULL"_s)
        + u", "_s + (withLedger(p.level) ? u"Gl.GlDesc"_s : u"NULL"_s) + u", "_s + company.exactSum(u"T.Op"_s)
        + u", "_s + company.exactSum(u"T.Dr"_s) + u", "_s + company.exactSum(u"T.Cr"_s) + u" FROM ("_s + sums.sql
        + u" UNION ALL SELECT GLCode, 0, 0, 0 FROM GeneralLedger) T"
          u" LEFT OUTER JOIN GeneralLedger Gl ON T.GLCode = Gl.GLCode"
          u" LEFT OUTER JOIN AccountGroup Grp ON Gl.GrpCode = Grp.GrpCode"
          u" LEFT OUTER JOIN AccountSubGroup SGrp ON Grp.GrpCode = SGrp.GrpCode AND Gl.SGrpCode = SGrp.SGrpCode"
          u" WHERE Grp.PrimaryGrp IN (?, ?) GROUP BY "_s
        + keys.join(u", "_s) + u" ORDER BY "_s + order.join(u", "_s);
    s.params = sums.params;
    s.params << primaryGroups.at(0) << primaryGroups.at(1);
    return s;
}

// A section's totals, worked from its lines' unrounded amounts.
struct Sums
{
    Amount opening;
    Amount balance;
};

// The periodic statement's lines show their opening, movement and closing, and so do its
// subtotals; the as-on statement's lines their balance, its groups' totals standing in
// their heading rows.
constexpr report::ReportColumns PeriodicColumns({
    { u"Particular", 5475 },
    { u"Opening", 2000, report::Right },
    { u"Balance", 2000, report::Right },
    { u"Closing", 2000, report::Right },
});
constexpr report::ReportColumns AsOnColumns({
    { u"Particular", 7775 },
    { u"Ledger Total", 1850, report::Right },
    { u"Group Total", 1850, report::Right },
});
constexpr int Particular = AsOnColumns[u"Particular"];
static_assert(PeriodicColumns[u"Particular"] == Particular);
constexpr int PeriodicOpening = PeriodicColumns[u"Opening"];
constexpr int PeriodicBalance = PeriodicColumns[u"Balance"];
constexpr int PeriodicClosing = PeriodicColumns[u"Closing"];
constexpr int LedgerTotal = AsOnColumns[u"Ledger Total"];
constexpr int GroupTotal = AsOnColumns[u"Group Total"];

// The opening and the movement of a section's lines, unrounded, by group and sub group.
using Totals = report::GroupTotals<2>;
enum SumOf { SumOpening, SumBalance };
enum TotalLevel { GroupLevel, SubGroupLevel };

// Writes the statement's two sections from the rows read.
class Statement
{
public:
    Statement(const StatementParams &p, ReportWriter &out)
        : m_p(p)
        , m_out(out)
        , m_pl(p.kind == StatementKind::ProfitAndLoss)
    { }

    void layOut()
    {
        const QString level = balanceLevelText(m_p.level);
        QString title = m_pl ? u"Profit And Loss ( "_s : u"Balance Sheet ( "_s;
        if (m_p.periodic && m_pl)
            title = u"Periodically Profit And Loss ( "_s;
        title += level + u" Wise )"_s;
        m_out.titles() = { title, title,
                           m_p.periodic ? QString(u"Date From "_s + m_p.fromText + u" To "_s + m_p.toText)
                                        : QString(u"Date as on "_s + m_p.toText),
                           QString() };
        // The as-on statement ignores the start of the period, and yet proposes it next.
        m_out.setPeriod(m_p.dateFrom, m_p.dateTo);
        m_out.setNoRowsMessage(u"Data not found."_s);
        if (m_p.periodic)
            PeriodicColumns.layOut(m_out, m_p.screenTwips);
        else
            AsOnColumns.layOut(m_out, m_p.screenTwips);
    }

    void write(const std::vector<Line> &lines)
    {
        // Profit and loss: income credit positive, then expenditure debit positive;
        // balance sheet: liabilities credit positive, then assets debit positive.
        const QString first = m_pl ? u"Income"_s : u"Liabilities"_s;
        const QString second = m_pl ? u"Expenditure"_s : u"Assets"_s;
        sectionHeading(m_pl ? (m_p.periodic ? u"Income"_s : u"INCOME"_s)
                            : (m_p.periodic ? u"LIABITITIES"_s : u"LIABILITIES"_s));
        const Sums firstTotal = section(lines, first, !m_pl);
        sectionTotal(m_pl ? (m_p.periodic ? u"Total For Income "_s : u"Total For Income"_s)
                          : u"Total For Liabilities"_s,
                     firstTotal);
        m_out.addRow();
        sectionHeading(m_pl ? (m_p.periodic ? u"Expenditure"_s : u"EXPENDITURE"_s) : u"ASSETS"_s);
        const Sums secondTotal = section(lines, second, m_pl);
        sectionTotal(m_pl ? u"Total For Expenditure"_s
                          : (m_p.periodic ? u"Total For Asstes"_s : u"Total For ASSETS"_s),
                     secondTotal);
        const Amount firstSide = firstTotal.opening + firstTotal.balance;
        const Amount secondSide = secondTotal.opening + secondTotal.balance;
        if (m_pl)
            netResult(firstSide, secondSide);
        else if (firstSide != secondSide)
            // Books that differ say by how much, as the trial balance does.
            writeTotalRow(m_out, { { Particular, u"Difference Amount"_s },
                                   { amountCol(), text((firstSide - secondSide).abs()) } });
    }

private:
    QString text(Amount value) const { return report::amountText(value, m_p.amountFormat); }
    // Where the net result and the grand total stand.
    int amountCol() const { return m_p.periodic ? PeriodicClosing : GroupTotal; }

    void sectionHeading(const QString &label)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, Particular, label);
        m_out.formatRow(row, true, false, false, u"CENTER"_s, 0, 0, 10);
    }

    void sectionTotal(const QString &label, const Sums &total)
    {
        if (m_p.periodic)
            writeTotalRow(m_out, { { Particular, label },
                                   { PeriodicOpening, text(total.opening) },
                                   { PeriodicBalance, text(total.balance) },
                                   { PeriodicClosing, text(total.opening + total.balance) } });
        else
            writeTotalRow(m_out, { { Particular, label }, { GroupTotal, text(total.balance) } });
    }

    // The amount a line shows: its own side positive.
    Amount signedAmount(Amount debitPositive, bool negated) const
    {
        const Amount creditPositive = -debitPositive;
        const Amount natural = m_pl ? creditPositive : debitPositive;
        return negated ? -natural : natural;
    }

    void heading(const QString &label, bool amountsRight)
    {
        const qsizetype row = m_out.addRow();
        m_out.setText(row, Particular, label);
        m_out.formatRow(row, true, false, false, u"LEFT"_s);
        if (amountsRight)
            m_out.formatRow(row, true, false, false, u"RIGHT"_s, Particular + 1);
        m_groupRow = row;
    }

    // A periodic statement's group or sub group total.
    void subTotal(const QString &label, const Totals::Amounts &sums)
    {
        writeTotalRow(m_out, { { Particular, label },
                               { PeriodicOpening, text(sums[SumOpening]) },
                               { PeriodicBalance, text(sums[SumBalance]) },
                               { PeriodicClosing, text(sums[SumOpening] + sums[SumBalance]) } });
    }

    // The rows of one primary group; gives the section's totals. Every closing and total
    // is worked from the unrounded amounts and rounded once as it is shown, so a closing
    // may differ by a unit of the last place from its shown opening and movement added.
    Sums section(const std::vector<Line> &all, const QString &primary, bool negated)
    {
        std::vector<const Line *> lines;
        for (const Line &line : all)
            if (line.primary.compare(primary, Qt::CaseInsensitive) == 0)
                lines.push_back(&line);
        // The amounts, and each group's total of them (the as-on statement writes it into
        // the group's heading row, before its lines).
        std::vector<Amount> openings;
        std::vector<Amount> amounts;
        std::vector<Amount> groupTotals;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line &l = *lines[i];
            openings.push_back(m_p.periodic ? signedAmount(l.opening, negated) : Amount());
            amounts.push_back(signedAmount(l.dr - l.cr, negated));
            if (i == 0 || l.group != lines[i - 1]->group)
                groupTotals.emplace_back();
            groupTotals.back() += amounts.back();
        }
        Totals totals(2);
        size_t group = 0;
        bool hasSubGroup = false;
        QString subGroup;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line &l = *lines[i];
            const Line *next = i + 1 < lines.size() ? lines[i + 1] : nullptr;
            if (i == 0 || l.group != lines[i - 1]->group) {
                heading(l.group, true);
                if (!m_p.periodic)
                    m_out.setText(m_groupRow, GroupTotal, text(groupTotals[group]));
                ++group;
                hasSubGroup = false;
            }
            if (m_p.level == BalanceLevel::GroupSubGroupLedger && (!hasSubGroup || l.subGroup != subGroup)) {
                heading(u"  Sub Group : "_s + l.subGroup, false);
                hasSubGroup = true;
                subGroup = l.subGroup;
            }
            const qsizetype row = m_out.addRow();
            switch (m_p.level) {
            case BalanceLevel::GroupSubGroup:
                m_out.setText(row, Particular, u"   Sub Group : "_s + l.subGroup);
                break;
            case BalanceLevel::GroupSubGroupLedger:
                m_out.setText(row, Particular, u"      Gl : "_s + l.ledger);
                break;
            default:
                m_out.setText(row, Particular, u"   Gl : "_s + l.ledger);
                break;
            }
            if (m_p.periodic) {
                m_out.setText(row, PeriodicOpening, text(openings[i]));
                m_out.setText(row, PeriodicBalance, text(amounts[i]));
                m_out.setText(row, PeriodicClosing, text(openings[i] + amounts[i]));
            } else {
                m_out.setText(row, LedgerTotal, text(amounts[i]));
            }
            totals.add({ openings[i], amounts[i] });
            if (!m_p.periodic)
                continue;
            const bool groupEnds = !next || next->group != l.group;
            if (m_p.level == BalanceLevel::GroupSubGroupLedger && (groupEnds || next->subGroup != l.subGroup))
                subTotal(l.subGroup + u" Total "_s, totals.take(SubGroupLevel));
            if (groupEnds)
                subTotal(l.group + u" Total "_s, totals.take(GroupLevel));
        }
        const Totals::Amounts &section = totals.grand();
        // The as-on statement shows no openings.
        return { m_p.periodic ? section[SumOpening] : Amount(), section[SumBalance] };
    }

    void netResult(Amount income, Amount expenditure)
    {
        const int col = amountCol();
        const QString to = m_p.periodic ? u" To B/S"_s : u" To BS"_s;
        // The result is the difference of the unrounded sides; it is nil when it shows as nil.
        if ((income - expenditure).rounded(decimal::decimalsOfFormat(m_p.amountFormat)).isZero()) {
            writeTotalRow(m_out, { { Particular, u"Net Loss And Loss"_s + to }, { col, u"Nill"_s } });
            return;
        }
        const bool profit = income > expenditure;
        writeTotalRow(m_out, { { Particular, (profit ? u"Net Profit"_s : u"Net Loss"_s) + to },
                               { col, text((income - expenditure).abs()) } });
        if (m_p.periodic)
            writeTotalRow(m_out, { { Particular, u"Grand Total"_s }, { col, text(profit ? expenditure : income) } });
    }

    const StatementParams &m_p;
    ReportWriter &m_out;
    const bool m_pl;
    qsizetype m_groupRow = -1;
};

} // namespace financialstatements

void buildStatement(const StatementParams &params, db::Connection &company, report::ReportWriter &out)
{
    using namespace financialstatements;
    const bool pl = params.kind == StatementKind::ProfitAndLoss;
    const QStringList primaryGroups = pl ? QStringList { u"Income"_s, u"Expenditure"_s }
                                         : QStringList { u"Liabilities"_s, u"Assets"_s };
    std::vector<Line> lines;
    {
        // The rows are read whole while the temporary entries stand, and the transaction
        // is rolled back before a single one is written.
        TemporaryClosingEntries entries(company,
                                        { params.dateTo, params.toMiti, params.closingStock, !pl, params.amountFormat });
        const report::SqlFilter s = statementRows(params, primaryGroups, company);
        const db::Rows rows = company.select(s.sql, s.params);
        entries.end();
        for (const db::Rows::Row r : rows) {
            Line l { r.text(0), r.text(1), r.text(2), r.text(3), r.amount(4), r.amount(5), r.amount(6) };
            if (!params.includeZero && (l.opening + l.dr - l.cr).isZero())
                continue;
            lines.push_back(std::move(l));
        }
    }
    Statement statement(params, out);
    statement.layOut();
    if (lines.empty())
        return;
    statement.write(lines);
}

} // namespace vantrel::reports
