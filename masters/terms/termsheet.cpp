/*
 * Holds the working copy of one line's terms and keeps their amounts consistent while rates are
 * edited. The constructor copies the rows, commit stores an edit and carries it downward through
 * computeAmount, and writeBack puts the results into a term set. Amounts depend on the rows above
 * them, so row order matters throughout.
 */
#include "masters/terms/termsheet.h"

using namespace Qt::StringLiterals;

namespace vantrel::terms {

TermSheet::TermSheet(db::Connection &company, const TermDialogRequest &request)
    : m_sno(request.Sno)
    , m_basic(request.BasisAmt)
    , m_altQty(request.AltQty)
    , m_qty(request.Qty)
    , m_groupTotals(request.RsProGrpTotal)
    , m_decimals(request.amountDecimals)
{
    for (const TermRow &term : request.RssTrm.rows(request.Sno)) {
        Row row { term, term.TermRate.rounded(m_decimals), term.Amount.rounded(m_decimals), {} };
        // A group is looked up only when group totals were supplied, so a row with a group implies
        // that m_groupTotals is not null; computeAmount dereferences it on that basis.
        if (m_groupTotals && term.Catagory == u"G" && term.Basis == u"V" && term.Formula.isEmpty())
            row.group = groupOfTerm(company, term.TermCode);
        m_rows.push_back(std::move(row));
    }
}

QString TermSheet::signText(int row) const
{
    const TermRow &t = term(row);
    if (!t.isRounding())
        return t.Sign;
    if (t.Rounded == u"H")
        return u"+"_s;
    if (t.Rounded == u"L")
        return u"-"_s;
    return {};
}

Amount TermSheet::above(int row) const
{
    Amount sum;
    for (int i = 0; i < row; ++i)
        sum += signText(i) == u"+" ? amount(i) : -amount(i);
    return sum;
}

std::optional<Amount> TermSheet::computeAmount(int row, Amount rate) const
{
    const Row &r = m_rows[std::size_t(row)];
    const TermRow &t = r.term;
    if (t.isRounding())
        return roundingAdjustment(t.Rounded, above(row) + m_basic, m_decimals).value.rounded(m_decimals);
    if (t.Catagory != u"G")
        return std::nullopt;
    // The result is a magnitude, since the sign is applied separately: a rate of -2 on a quantity
    // of 5 gives 10.
    if (t.Basis == u"Q")
        return (t.UnitType == u"A" ? rate * m_altQty : rate * m_qty).abs().rounded(m_decimals);
    if (t.Basis != u"V")
        return std::nullopt;
    if (t.Formula.isEmpty()) {
        if (r.group)
            return percentOf(rate, groupAmount(*m_groupTotals, *r.group), m_decimals).abs();
        return percentOf(rate, above(row) + m_basic, m_decimals).abs();
    }
    const auto value = formulaValue(
        t.Formula, rate, m_basic,
        [this](int code) -> std::optional<Amount> {
            for (int i = 0; i < size(); ++i) {
                if (term(i).TermCode == code)
                    return signText(i) == u"+" ? amount(i) : -amount(i);
            }
            return std::nullopt;
        },
        m_decimals);
    if (!value)
        return std::nullopt;
    return value->abs().rounded(m_decimals);
}

void TermSheet::commit(int row, Amount rate, Amount amount)
{
    Row &r = m_rows[std::size_t(row)];
    const bool changed = r.rate != rate || r.amount != amount;
    r.rate = rate;
    r.amount = amount;
    if (!changed)
        return;
    // Ascending order matters, because each row's base reads amounts already refreshed above it.
    // With a basic amount of 1000, raising a "+" first row from 100 to 200 moves the second row's
    // base from 1100 to 1200.
    for (int i = row + 1; i < size(); ++i) {
        Row &below = m_rows[std::size_t(i)];
        if (!below.term.isRounding() && below.rate.isZero() && !below.amount.isZero())
            continue;
        // A row without a computed value keeps its present amount.
        if (const auto computed = computeAmount(i, below.rate))
            below.amount = *computed;
    }
}

Amount TermSheet::total() const
{
    Amount running;
    for (int i = 0; i < size(); ++i) {
        const TermRow &t = term(i);
        // Rounding is worked out afresh on the running total plus the basic amount, but only the
        // change is added, so the result excludes the basic amount.
        if (t.isRounding())
            running += roundingAdjustment(t.Rounded, running + m_basic, m_decimals).change;
        else
            running += t.adds() ? amount(i) : -amount(i);
    }
    return running;
}

void TermSheet::writeBack(TermSet &set) const
{
    QList<TermRow> rows = set.rows(m_sno);
    // Rows are matched by position, not by term code, so the set must still hold them in the order
    // the constructor read.
    for (int i = 0; i < size() && i < rows.size(); ++i) {
        rows[i].TermRate = rate(i);
        rows[i].Amount = amount(i);
    }
    set.setRows(m_sno, std::move(rows));
}

} // namespace vantrel::terms
