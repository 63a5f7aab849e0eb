#pragma once

#include "masters/terms/billingterms.h"

#include <vector>

namespace vantrel::terms {

// What the term dialog works on: the terms of one line as its grid shows them, with the
// rate and amount of each row as the user leaves them. The term set itself is only
// written by writeBack (OK), so leaving the dialog any other way changes nothing.
class TermSheet
{
public:
    TermSheet(db::Connection &company, const TermDialogRequest &request);

    int size() const { return int(m_rows.size()); }
    const TermRow &term(int row) const { return m_rows[std::size_t(row)].term; }
    // The sign the grid shows: a rounding row shows "+" for "Higher", "-" for "Lower" and
    // nothing for "Near", whose direction depends on the figures.
    QString signText(int row) const;
    Amount rate(int row) const { return m_rows[std::size_t(row)].rate; }
    Amount amount(int row) const { return m_rows[std::size_t(row)].amount; }
    Amount basicAmount() const { return m_basic; }
    int decimals() const { return m_decimals; }
    // A figure as the grid shows it, in the amount format.
    QString text(Amount value) const { return value.toString(m_decimals); }

    // The amount of `row` at `rate`, from the basic amount, the quantities and the rows
    // above as they stand; nothing for a term that is typed rather than computed.
    std::optional<Amount> computeAmount(int row, Amount rate) const;
    // Takes the rate and amount the user left in `row`. When either changed, the rows
    // below are computed again in order, each from the rows above it, except an amount
    // typed over a zero rate, which stays as typed.
    void commit(int row, Amount rate, Amount amount);
    // The signed total of the rows, as the engine totals the line.
    Amount total() const;

    // OK: the line's rows of the set take the rates and amounts of the sheet, row by row.
    void writeBack(TermSet &set) const;

private:
    struct Row
    {
        TermRow term;
        Amount rate;
        Amount amount;
        // The product group whose total is this term's base, when one names it.
        std::optional<QString> group;
    };
    // The rows above `row`, each counted by the sign the grid shows.
    Amount above(int row) const;

    std::vector<Row> m_rows;
    int m_sno;
    Amount m_basic;
    Quantity m_altQty;
    Quantity m_qty;
    const QList<GroupTotal> *m_groupTotals;
    int m_decimals;
};

} // namespace vantrel::terms
