/*
 * Holds the filter clauses, heading texts and grid rows that the reports build on. The clause
 * functions return SQL text together with its bound values, to be added to a statement that
 * already has its WHERE. FrameRows appends rows to the writer it refers to and remembers whether
 * the first data row is still free; its row kinds all go through newRow(), which keeps that memory
 * right.
 */
#include "reports/receivables/reportframe.h"

#include "core/calendar/dates.h"
#include "core/catalogue/lookups.h"
#include "core/pick/classcodes.h"
#include "reportwindow/formatting.h"

using namespace Qt::StringLiterals;

namespace vantrel::reports {

report::SqlFilter ledgerFilterClause(const FrameParams &params, const FilterColumns &columns)
{
    using report::inListFilter;
    report::SqlFilter filter;
    // The picks hold either short names or descriptions, so the column compared has to follow the
    // way they were picked.
    filter += inListFilter(params.partiesByShortName ? columns.ledgerShortName : columns.ledger,
                           params.parties.ledgers);
    filter += inListFilter(columns.agent, params.parties.agents, report::NoAgent);
    filter += inListFilter(columns.area, params.parties.areas, report::NoArea);
    return filter;
}

report::SqlFilter productFilterClause(const FrameParams &params, const FilterColumns &columns)
{
    using report::inListFilter;
    report::SqlFilter filter;
    filter += inListFilter(columns.product, params.products.products);
    filter += inListFilter(columns.productGroup, params.products.groups, report::NoGroup);
    filter += inListFilter(columns.productSubGroup, params.products.subGroups, report::NoSubGroup);
    return filter;
}

report::SqlFilter documentNumberFilter(const QString &column, const QString &typed)
{
    if (typed.isEmpty())
        return {};
    QString pattern = typed;
    // The star becomes LIKE's one-character wildcard, and the text may stand anywhere in the
    // number: 12*4 is bound as %12_4% and finds a number containing 1234.
    pattern.replace(u'*', u'_');
    return { u" AND "_s + column + u" LIKE ?"_s, { QVariant(u'%' + pattern + u'%') } };
}

bool isLocalCurrency(const QString &currency)
{
    return isLocal(currency);
}

QString currencyCodeOf(db::Connection &company, const QString &currency)
{
    // Local amounts need no lookup; the empty code they get is what the statements test for.
    return isLocalCurrency(currency) ? QString()
                                     : LookupFieldValue(company, currency, u"Currency"_s, u"CurrCode"_s,
                                                        u"CurrDesc"_s, u"CurrShortName"_s, false);
}

QString periodHeader(const FrameParams &params)
{
    return u"Date From "_s + params.fromText + u" To "_s + params.toText;
}

QString dateCell(const FrameParams &params, const QDate &date, const QString &miti)
{
    return DateCells { params.adDates, params.dateMiti }.cell(date, miti);
}

qsizetype FrameRows::newRow(bool mayTakeFirst)
{
    // The first call settles the first data row, whatever it asks for. With mayTakeFirst false it
    // adds two rows and returns the second, leaving the first blank; later calls add one row each.
    if (m_firstRowFree) {
        m_firstRowFree = false;
        const qsizetype first = m_out.addRow();
        if (mayTakeFirst)
            return first;
    }
    return m_out.addRow();
}

qsizetype FrameRows::groupHeading(int labelCol, int descCol, const QString &dimension,
                                  const QString &description, bool mayTakeFirst)
{
    const qsizetype row = newRow(mayTakeFirst);
    m_out.setText(row, labelCol, dimension + u" ->> "_s);
    m_out.setText(row, descCol, description);
    if (labelCol == 0) {
        // A last column of 0 means the grid's last, so the first column is set apart the
        // other way round: the whole row right-aligned, then the rest left-aligned.
        m_out.formatRow(row, true, false, false, u"RIGHT"_s);
        m_out.formatRow(row, true, false, false, u"LEFT"_s, 1, 0);
        return row;
    }
    m_out.formatRow(row, true, false, false, u"LEFT"_s);
    // Has to follow the formatting of the whole row, which it overrides for the label's cell.
    m_out.formatRow(row, true, false, false, u"RIGHT"_s, labelCol, labelCol);
    return row;
}

qsizetype FrameRows::totalRow(const QList<int> &labelCols, const QString &label, int firstAmountCol,
                              const QList<Amount> &amounts, bool merge)
{
    const qsizetype row = newRow(false);
    for (int col : labelCols)
        m_out.setText(row, col, label);
    // Amounts fill neighbouring columns: two amounts from column 4 on go to 4 and 5, so the
    // caller's amount columns must be adjacent and in this order.
    for (qsizetype i = 0; i < amounts.size(); ++i)
        m_out.setText(row, firstAmountCol + int(i), report::amountText(amounts.at(i), m_amountFormat));
    if (merge)
        m_out.setMergeRow(row, true);
    m_out.formatRow(row, true, false, false, u"RIGHT"_s);
    return row;
}

void FrameRows::noteRows(const QString &text, int width, const QString &label, int firstCol, int lastCol)
{
    const QStringList pieces = report::SplitTextToRows(text, width);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const qsizetype row = newRow(false);
        m_out.setMergeRow(row, true);
        if (i == 0)
            m_out.setText(row, 0, label);
        for (int col = firstCol; col <= lastCol; ++col)
            m_out.setText(row, col, pieces.at(i));
        // The range 0 to 0 takes in the whole row, as a last column of 0 means the grid's last.
        m_out.formatRow(row, false, false, false, u"LEFT"_s, 0, 0, 7);
    }
}

void FrameRows::classRow(db::Connection &company, const std::array<QString, 4> &shortNames, int labelCol)
{
    const QString classes = pick::FormatClassCode(company, shortNames);
    // The separators are stripped from a copy, so a text of bars and blanks gets no row, while a
    // text that is written keeps its bars.
    if (QString(classes).remove(u'|').trimmed().isEmpty())
        return;
    const qsizetype row = newRow(false);
    m_out.setText(row, labelCol, u"    Rem ->>"_s);
    m_out.setText(row, labelCol + 1, classes);
    m_out.formatRow(row, false, false, false, u"RIGHT"_s, labelCol, labelCol);
}

} // namespace vantrel::reports
