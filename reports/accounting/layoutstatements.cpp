/*
 * Stores, refreshes and renders the row-by-row layouts of the income statement and the balance
 * sheet. A layout lives in two tables, one for its rows and one for the groups each total adds,
 * tied together by the row's key and the statement kind. Refreshing and saving both rewrite the
 * two tables whole and number the keys anew; saving also checks and renews a stamp, so that an
 * outdated grid is refused. The editing view shows the stored rows with undated sums. The printed
 * statement first refreshes the layout, then computes all its rows while temporary closing entries
 * exist, and only afterwards writes them out.
 */
#include "reports/accounting/layoutstatements.h"

#include "core/entry/recordstamps.h"
#include "platform/db/connection.h"
#include "reports/accounting/closingentries.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel::reports {

using report::ReportWriter;

namespace layoutstatements {

// One row of a stored layout.
struct LayoutRow
{
    QString code; // TCode
    QString type; // TType
    QString fontType;
    QString fontAlign;
    QString col1;
    QString col2;
    QString key; // TotKey
    QString amtType;
};

// Only the digits 0 to 9 pass, so a sign, a space or a digit of another script makes the key
// non-numeric. The empty key is refused first, because all_of is true for an empty range.
bool isNumber(const QString &key)
{
    if (key.isEmpty())
        return false;
    return std::all_of(key.begin(), key.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Orders numeric keys by their value ("2" before "10"), whatever their leading zeros.
bool keyBefore(const QString &a, const QString &b)
{
    // Stops before the last character, so "000" becomes "0" and not an empty text.
    const auto trimmed = [](const QString &key) {
        qsizetype first = 0;
        while (first + 1 < key.size() && key.at(first) == u'0')
            ++first;
        return key.mid(first);
    };
    const QString x = trimmed(a);
    const QString y = trimmed(b);
    // Without leading zeros the longer number is the larger, and equal lengths compare digit by
    // digit. "007" against "10" becomes "7" against "10": one digit against two, so it comes
    // first. Nothing is converted to an integer, so a long key cannot overflow.
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// The layout's rows whose key is a number, in key order.
std::vector<LayoutRow> readLayout(db::Connection &company, LayoutKind kind)
{
    std::vector<LayoutRow> rows;
    const db::Rows stored = company.select(u"SELECT TCode, TType, FontType, FontAlign, Col1, Col2, TotKey, AmtType "
                                           u"FROM IncomeStatementLayout WHERE MType = ?"_s,
                                           { layoutType(kind) });
    for (const db::Rows::Row r : stored) {
        LayoutRow row { r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7) };
        // A row without a numeric key is left out here, and so does not survive
        // RefreshStatementLayout, which deletes the stored rows and writes back what this
        // returned.
        if (isNumber(row.key))
            rows.push_back(std::move(row));
    }
    // The keys are texts, which a plain text order would put as "10" before "2". The stable sort
    // leaves keys of equal value, such as "1" and "01", in the order they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const LayoutRow &a, const LayoutRow &b) {
        return keyBefore(a.key, b.key);
    });
    return rows;
}

// The account groups each total adds, by the total's key, in their stored order.
QHash<QString, QStringList> readTotals(db::Connection &company, LayoutKind kind)
{
    // Filed under the key's exact text, without trimming zeros, so a lookup must use the row's key
    // as it was read.
    QHash<QString, QStringList> totals;
    const db::Rows stored
        = company.select(u"SELECT TotKey, TotOf FROM IncomeStatementLayoutTotal WHERE MType = ?"_s, { layoutType(kind) });
    for (const db::Rows::Row r : stored)
        totals[r.text(0)].append(r.text(1));
    return totals;
}

// Descriptions by upper-cased code; `sql` must select the code first and the description second.
// Callers upper-case the code they look up, which makes the match independent of case. When two
// codes differ only in case, the one read later wins.
QHash<QString, QString> names(db::Connection &company, const QString &sql)
{
    QHash<QString, QString> byCode;
    for (const db::Rows::Row r : company.select(sql))
        byCode.insert(r.text(0).toUpper(), r.text(1));
    return byCode;
}

// The layout's texts are stored as texts: an empty one as the empty text, not Null.
QVariant stored(const QVariant &value)
{
    // A default-built QString is null and would be bound as a database Null, while u""_s is empty
    // but not null. Values of other types pass through unchanged.
    return value.typeId() == QMetaType::QString && value.toString().isNull() ? QVariant(u""_s) : value;
}

// The values must come in the order of the column list below, type before code and the statement
// kind last. That differs from the field order of LayoutRow. The list is taken by value because
// its texts are normalized in place.
void insertLayoutRow(db::Connection &company, QVariantList values)
{
    for (QVariant &value : values)
        value = stored(value);
    company.execute(u"INSERT INTO IncomeStatementLayout (TType, TCode, Col1, Col2, FontType, FontAlign, TotKey, "
                    u"AmtType, MType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                    values);
}

void insertTotal(db::Connection &company, const QString &key, const QString &group, LayoutKind kind)
{
    company.execute(u"INSERT INTO IncomeStatementLayoutTotal (TotKey, TotOf, MType) VALUES (?, ?, ?)"_s,
                    { key, stored(group), layoutType(kind) });
}

// Names the record whose stamp stands for the whole layout. Reading, checking and renewing the
// stamp all go through it, so they speak of the same record.
stamps::StoredRecord storedLayout(LayoutKind kind)
{
    return { u"IncomeStatementLayout"_s, {}, layoutType(kind) };
}

// Both tables of one kind are rewritten whole: two desks rewriting one layout at once
// take turns.
void lockLayout(db::Connection &company, LayoutKind kind)
{
    // The lock comes before the deletes. After this call both tables are empty for the kind, so a
    // caller must already have read whatever it wants to write back, and must run it in the same
    // transaction as its inserts.
    company.lockRows(u"IncomeStatementLayout"_s, u"MType = ?"_s, { layoutType(kind) });
    company.execute(u"DELETE FROM IncomeStatementLayoutTotal WHERE MType = ?"_s, { layoutType(kind) });
    company.execute(u"DELETE FROM IncomeStatementLayout WHERE MType = ?"_s, { layoutType(kind) });
}

// The amount a layout shows: 0 when nothing is summed, a negative one in brackets.
QString amountCell(Amount value, const QString &amountFormat)
{
    return report::bracketText(value, amountFormat);
}

// The balance of account groups by description, on the side of `amtType`.
struct SumRequest
{
    // Placed straight after WHERE, so a condition containing OR needs its own brackets: the dates
    // are added behind it with AND.
    QString condition; // the ledgers' condition, with its values
    QVariantList params;
    // Either empty, for postings of all dates, or a text starting with " AND ".
    QString dates; // the dates' condition, with its values
    QVariantList dateParams;
};

// Adds up the local debits and credits the request selects and returns their difference. With
// debits of 500 and credits of 200, "Dr" gives 300 and any other type gives -300.
Amount sumOf(db::Connection &company, const QString &amtType, const SumRequest &request)
{
    const bool debit = amtType == u"Dr"_s;
    // Postings count only when their ledger has an account group.
    const QString sql = u"SELECT "_s + company.exactSum(u"ACTransaction.LocalDrAmt"_s) + u", "_s
        + company.exactSum(u"ACTransaction.LocalCrAmt"_s)
        + u" FROM ACTransaction JOIN GeneralLedger ON ACTransaction.GLCode = GeneralLedger.GLCode "
          u"JOIN AccountGroup ON GeneralLedger.GrpCode = AccountGroup.GrpCode WHERE "_s
        + request.condition + request.dates;
    // The values follow the question marks in the text: the ledgers' first, then the dates'. A sum
    // without GROUP BY returns one row even when no posting matches, so first() has a row to read.
    const db::Rows rows = company.select(sql, request.params + request.dateParams);
    const Amount dr = rows.first().amount(0);
    const Amount cr = rows.first().amount(1);
    return debit ? dr - cr : cr - dr;
}

// Builds one question mark for each group, so two groups give "IN (?, ?)". The list must not be
// empty, since "IN ()" is not standard SQL; buildLayoutView checks this before calling. No dates
// are set, so the sum covers the postings of all dates.
SumRequest groupsRequest(const QStringList &groups)
{
    SumRequest request;
    QStringList marks;
    for (const QString &group : groups) {
        marks.append(u"?"_s);
        request.params.append(group);
    }
    request.condition = u"AccountGroup.GrpDesc IN ("_s + marks.join(u", "_s) + u')';
    return request;
}

} // namespace layoutstatements

// The value of MType in both layout tables. It is part of the stored data: a changed text would no
// longer find the layouts already saved.
QString layoutType(LayoutKind kind)
{
    using namespace layoutstatements;
    return kind == LayoutKind::Income ? u"Income"_s : u"Balance"_s;
}

// COALESCE is needed because Null NOT IN (...) is not true in SQL, and ledgers without a category
// would drop out. The excluded categories are the same as in RefreshStatementLayout, so both list
// the same ledgers for a group.
QStringList layoutGroupLedgers(db::Connection &company, const QString &groupDescription)
{
    using namespace layoutstatements;
    QStringList ledgers;
    const db::Rows rows = company.select(
        u"SELECT Gl.GlDesc FROM GeneralLedger Gl JOIN AccountGroup Grp ON Grp.GrpCode = Gl.GrpCode "
        u"WHERE Grp.GrpDesc = ? AND COALESCE(Gl.Catagory, '') NOT IN ('Vendor', 'Customer', 'Customer/Vendor') "
        u"ORDER BY Gl.GlShortName"_s,
        { groupDescription });
    for (const db::Rows::Row r : rows)
        ledgers.append(r.text(0));
    return ledgers;
}

// Rebuilds the ledger rows under each account group from the current ledgers and renumbers the
// layout. Rows and totals are read before lockLayout empties the tables. Unlike a save, this does
// not renew the layout's stamp.
void RefreshStatementLayout(db::Connection &company, LayoutKind kind)
{
    using namespace layoutstatements;
    db::Transaction work(company, db::Transaction::Write);
    const std::vector<LayoutRow> rows = readLayout(company, kind);
    const QHash<QString, QStringList> totals = readTotals(company, kind);
    lockLayout(company, kind);
    // The next free key, counted over written rows only, so the new keys run from 0 without gaps.
    int k = 0;
    for (const LayoutRow &row : rows) {
        // Old ledger rows are dropped, since the groups below write theirs again. A ledger that
        // moved to another group therefore moves its line, and a new ledger gains one.
        if (row.type == u"Ledger"_s)
            continue;
        // A caption, a group with two ledgers and a total get the keys 0, 1, 2 and 3 for the
        // ledgers, and 4 for the total.
        const QString key = QString::number(k++);
        insertLayoutRow(company, { row.type, row.code, row.col1, row.col2, row.fontType, row.fontAlign, key,
                                   row.amtType, layoutType(kind) });
        // The groups are found under the row's old key and written under its new one. Mixing up
        // the two would detach totals from their groups whenever a ledger line was added or
        // removed above them.
        for (const QString &group : totals.value(row.key))
            insertTotal(company, key, group, kind);
        if (row.type != u"Account Group"_s)
            continue;
        const db::Rows ledgers = company.select(
            u"SELECT GLCode FROM GeneralLedger WHERE GrpCode = ? AND COALESCE(Catagory, '') NOT IN "
            u"('Vendor', 'Customer', 'Customer/Vendor') ORDER BY GLShortName"_s,
            { row.code });
        // A ledger row takes its debit or credit side from its group. Its amount columns are
        // stored empty, because the amounts are computed when the layout is shown.
        for (const db::Rows::Row ledger : ledgers)
            insertLayoutRow(company, { u"Ledger"_s, ledger.text(0), QString(), QString(), u"False"_s, u"Left"_s,
                                       QString::number(k++), row.amtType, layoutType(kind) });
    }
    work.commit();
}

// Must be read before the rows are loaded. Read afterwards, it could already belong to another
// desk's save while the grid still held the older rows, and the check in SaveStatementLayout would
// let that grid overwrite the newer layout.
QString statementLayoutStamp(db::Connection &company, LayoutKind kind)
{
    return stamps::readStamp(company, layoutstatements::storedLayout(kind));
}

// Replaces the stored layout with the grid's rows, in grid order. The stamp check, the rewrite and
// the new stamp share one transaction.
SaveOutcome SaveStatementLayout(db::Connection &company, LayoutKind kind, const QList<LayoutGridRow> &rows,
                                const QString &loadedStamp)
{
    using namespace layoutstatements;
    db::Transaction work(company, db::Transaction::Write);
    const QString what
        = kind == LayoutKind::Income ? u"Income Statement Layout"_s : u"Balance Sheet Layout"_s;
    // Checked before lockLayout deletes anything, so a refused save returns with the stored layout
    // untouched.
    if (const auto stale
        = stamps::staleRefusal(company, storedLayout(kind), loadedStamp, RecordMode::Edit, what))
        return SaveOutcome::refused(*stale);
    lockLayout(company, kind);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList cells = rows.at(r).cells;
        // Pads a short row with empty texts so that each column can be read by index. It must come
        // before the references below are taken, since resizing may move the cells.
        cells.resize(LayoutColumnCount);
        const QString &type = cells.at(LayoutType);
        const QString &text = cells.at(LayoutText);
        // Captions and totals keep their text as the code. A ledger or group whose description is
        // not found is also stored under its text, and the view then shows that text again.
        QString code = text;
        if (type == u"Ledger"_s || type == u"Account Group"_s) {
            // The grid holds descriptions while the layout stores codes, so the code is looked up
            // again. If several entries share a description, the lowest code is taken.
            const db::Rows found = type == u"Ledger"_s
                ? company.select(u"SELECT GLCode FROM GeneralLedger WHERE GlDesc = ? ORDER BY GLCode LIMIT 1"_s, { text })
                : company.select(u"SELECT GrpCode FROM AccountGroup WHERE GrpDesc = ? ORDER BY GrpCode LIMIT 1"_s,
                                 { text });
            if (!found.isEmpty())
                code = found.first().text(0);
        }
        QString col1 = cells.at(LayoutCol1);
        QString col2 = cells.at(LayoutCol2);
        // The view fills this cell with a computed balance. Stored, it would become a fixed text
        // in the layout.
        if (type == u"Ledger"_s)
            col1.clear();
        // The same holds for the sum of a total with groups. A total without groups has no
        // computed sum, so its typed text is kept.
        if (type == u"Total"_s && !cells.at(LayoutTotOf).isEmpty())
            col2.clear();
        // The row's position becomes its key; the TotKey cell of the grid is not read. Rows
        // inserted or deleted in the grid thus need no renumbering there.
        const QString key = QString::number(r);
        insertLayoutRow(company, { type, code, col1, col2, cells.at(LayoutBold), cells.at(LayoutAlign), key,
                                   cells.at(LayoutAmtType), layoutType(kind) });
        // Reverses the join in buildLayoutView: "Cash'Bank" becomes two total rows, Cash and Bank,
        // under this row's key.
        if (!cells.at(LayoutTotOf).isEmpty())
            for (const QString &group : cells.at(LayoutTotOf).split(u'\''))
                insertTotal(company, key, group, kind);
    }
    // Renewed in the same transaction as the rows, so a window that loaded the layout earlier
    // holds an outdated stamp once this commits.
    stamps::restamp(company, storedLayout(kind), RecordMode::Edit);
    work.commit();
    return SaveOutcome::savedAs(what);
}

// Fills the grid for editing. Its cells must match what SaveStatementLayout reads back:
// descriptions instead of codes, and a total's groups joined by apostrophes. The layout is shown
// as stored, without a refresh, and the amounts cover all dates.
void buildLayoutView(LayoutKind kind, const QString &amountFormat, db::Connection &company, ReportWriter &out)
{
    using namespace layoutstatements;
    const QString title = kind == LayoutKind::Income ? u"Income Statement"_s : u"Balance Sheet"_s;
    out.titles() = { title, title, u"As on Date"_s, QString() };
    // The layout is edited row for row: the grid holds exactly its rows, and opens even
    // for an empty layout.
    out.setOpensWithoutRows(true);
    out.setPadded(false);
    // The view keeps the listed widths on any screen.
    LayoutViewColumns.layOut(out, report::DesignScreenTwips);

    const QHash<QString, QStringList> totals = readTotals(company, kind);
    const QHash<QString, QString> ledgers = names(company, u"SELECT GLCode, GlDesc FROM GeneralLedger"_s);
    const QHash<QString, QString> groups = names(company, u"SELECT GrpCode, GrpDesc FROM AccountGroup"_s);
    for (const LayoutRow &l : readLayout(company, kind)) {
        const qsizetype row = out.addRow();
        out.setText(row, LayoutType, l.type);
        out.setText(row, LayoutAmtType, l.amtType);
        if (l.type == u"Ledger"_s) {
            // A code without a ledger is shown as the code itself, so the row stays visible and
            // can be edited.
            const QString name = ledgers.value(l.code.toUpper(), l.code);
            out.setText(row, LayoutText, name);
            SumRequest request { u"GeneralLedger.GlDesc = ?"_s, { name }, {}, {} };
            out.setText(row, LayoutCol1, amountCell(sumOf(company, l.amtType, request), amountFormat));
        } else if (l.type == u"Account Group"_s) {
            out.setText(row, LayoutText, groups.value(l.code.toUpper(), l.code));
        } else if (l.type == u"Total"_s) {
            out.setText(row, LayoutText, l.code);
            out.setText(row, LayoutTotKey, l.key);
            const QStringList of = totals.value(l.key);
            out.setText(row, LayoutTotOf, of.join(u'\''));
            if (!of.isEmpty())
                out.setText(row, LayoutCol2, amountCell(sumOf(company, l.amtType, groupsRequest(of)), amountFormat));
        } else {
            out.setText(row, LayoutText, l.code);
        }
        // The stored column texts only fill cells that are still empty, so a computed amount takes
        // precedence over them.
        if (out.text(row, LayoutCol1).isEmpty())
            out.setText(row, LayoutCol1, l.col1);
        if (out.text(row, LayoutCol2).isEmpty())
            out.setText(row, LayoutCol2, l.col2);
        out.setText(row, LayoutBold, l.fontType);
        out.setText(row, LayoutAlign, l.fontAlign);
        const bool bold = l.fontType == u"True"_s;
        // The whole row gets the layout's alignment first, then the columns from 1 on are set to
        // the right. In the reverse order the first call would undo the second.
        out.formatRow(row, bold, false, false, l.fontAlign);
        out.formatRow(row, bold, false, false, u"RIGHT"_s, 1, LayoutAmtType);
    }
}

namespace layoutstatements {

// The statement's columns, the first four shown: a layout row's text, the opening amount
// (a periodic statement's), its first and second amount columns, then the layout row
// itself. The first layout row heads them.
constexpr report::ReportColumns StatementColumns({
    { u"", 7475, report::Left, u"Description" },
    { u"", 1350, report::Left, u"Opening" },
    { u"", 1325, report::Left, u"Col1" },
    { u"", 1325, report::Left, u"Col2" },
    { u"", 0, report::Left, u"Type" },
    { u"", 0, report::Left, u"Bold" },
    { u"", 0, report::Left, u"Align" },
    { u"", 0, report::Left, u"TotKey" },
    { u"", 0, report::Left, u"TotOf" },
    { u"", 0, report::Left, u"AmtType" },
});
constexpr int StatementColumnCount = StatementColumns.count();
// Column positions are looked up by name at compile time, so they follow a change of the list.
// Description must still stay ahead of Opening, and the amounts behind it, because the formatting
// aligns everything from Opening to the last column to the right.
constexpr int Description = StatementColumns[u"Description"];
constexpr int Opening = StatementColumns[u"Opening"];
constexpr int Col1 = StatementColumns[u"Col1"];
constexpr int Col2 = StatementColumns[u"Col2"];

// The statement's rows, built whole before they are written: its first row is the grid's
// heading, and a total of several groups adds a rule row before it.
struct StatementCells
{
    // Must be resized to the full count before a cell is set by index.
    QStringList texts; // StatementColumnCount texts
    bool bold = false;
    QString align;
    bool rule = false; // the rule row before a total of several groups
    bool formatted = false; // a layout row, formatted by its font and alignment
};

// Computes the rows of one statement as finished texts and writes nothing to the report. rows() is
// the entry point: it reads the control ledgers' codes first, and the other methods depend on
// them.
class LayoutStatement
{
public:
    LayoutStatement(const LayoutStatementParams &p, db::Connection &company)
        : m_p(p)
        , m_company(company)
    { }

    std::vector<StatementCells> rows()
    {
        const db::Rows controls = m_company.select(u"SELECT DebtorsCode, CreditorsCode FROM SystemControl"_s);
        if (!controls.isEmpty()) {
            m_debtors = controls.first().text(0).toUpper();
            m_creditors = controls.first().text(1).toUpper();
        }
        const QHash<QString, QStringList> totals = readTotals(m_company, m_p.kind);
        const QHash<QString, QString> ledgers = names(m_company, u"SELECT GLCode, GlDesc FROM GeneralLedger"_s);
        const QHash<QString, QString> groups = names(m_company, u"SELECT GrpCode, GrpDesc FROM AccountGroup"_s);
        // One grouped query for all ledgers of the layout, so that most lines can be kept or
        // dropped without a query of their own.
        const QHash<QString, Amount> own = ownBalances();
        const std::vector<LayoutRow> layout = readLayout(m_company, m_p.kind);
        // Computed before the loop because a total may need groups whose ledgers are not on the
        // layout at all.
        const QHash<QString, Amount> shownByGroup = balancesWhereShown(layout);
        std::vector<StatementCells> cells;
        for (const LayoutRow &l : layout) {
            StatementCells row;
            row.texts.resize(StatementColumnCount);
            row.texts[StatementColumns[u"Type"]] = l.type;
            row.texts[StatementColumns[u"AmtType"]] = l.amtType;
            if (l.type == u"Ledger"_s) {
                const QString code = l.code.toUpper();
                const QString name = ledgers.value(code, l.code);
                row.texts[Description] = name;
                // The empty code is ruled out first: a control code that is not set is empty too
                // and would otherwise match a ledger row without a code.
                const Control control = code.isEmpty() ? Control::None
                    : code == m_debtors                ? Control::Debtors
                    : code == m_creditors              ? Control::Creditors
                                                       : Control::None;
                // A ledger whose own postings balance to nothing up to the date is left
                // out; a control ledger stays while the parties folded into it do not.
                if (own.value(code).isZero()
                    && (control == Control::None || sumOf(m_company, l.amtType, asOn(ledgerRequest(name, control))).isZero()))
                    continue;
                ledgerAmounts(row, name, control, l.amtType);
            } else if (l.type == u"Account Group"_s) {
                row.texts[Description] = groups.value(l.code.toUpper(), l.code);
            } else if (l.type == u"Total"_s) {
                const QStringList of = totals.value(l.key);
                // A total of two or more groups is written as two rows, the rule and then the
                // total. A total of one group or none gets no rule.
                if (of.size() > 1) {
                    StatementCells rule;
                    rule.texts.resize(StatementColumnCount);
                    rule.texts[Col2] = u"__________________"_s;
                    rule.rule = true;
                    cells.push_back(std::move(rule));
                }
                row.texts[Description] = l.code;
                row.texts[StatementColumns[u"TotKey"]] = l.key;
                row.texts[StatementColumns[u"TotOf"]] = of.join(u'\'');
                // Totals are as on the end date, in a periodic statement too, and add what
                // the statement shows of their groups.
                if (!of.isEmpty())
                    row.texts[Col2] = amount(totalOf(shownByGroup, of, l.amtType));
            } else {
                row.texts[Description] = l.code;
            }
            // Stored texts fill only what was not computed. This must run before the caption test
            // below, which reads both columns.
            if (row.texts[Col1].isEmpty())
                row.texts[Col1] = l.col1;
            if (row.texts[Col2].isEmpty())
                row.texts[Col2] = l.col2;
            // A caption heading both amount columns "Amount", in any case, also heads the opening
            // column. The text is set for each kind of statement; as on a date, the column has no
            // width.
            if (l.type == u"Caption"_s && row.texts[Col1].compare(u"Amount"_s, Qt::CaseInsensitive) == 0
                && row.texts[Col2].compare(u"Amount"_s, Qt::CaseInsensitive) == 0)
                row.texts[Opening] = u"Opening"_s;
            row.texts[StatementColumns[u"Bold"]] = l.fontType;
            row.texts[StatementColumns[u"Align"]] = l.fontAlign;
            row.bold = l.fontType == u"True"_s;
            row.align = l.fontAlign;
            row.formatted = true;
            cells.push_back(std::move(row));
        }
        return cells;
    }

private:
    enum class Control { None, Debtors, Creditors };

    QString amount(Amount value) const { return amountCell(value, m_p.amountFormat); }

    // Each ledger's own balance up to the end date, the temporary rows included.
    QHash<QString, Amount> ownBalances()
    {
        // Debit less credit, used only to test for zero, so the side does not matter. Postings
        // without a date count as well. A ledger without postings has no entry, and value() then
        // yields a zero amount.
        QHash<QString, Amount> balances;
        const db::Rows rows = m_company.select(
            u"SELECT GLCode, "_s + m_company.exactSum(u"LocalDrAmt"_s) + u", "_s + m_company.exactSum(u"LocalCrAmt"_s)
                + u" FROM ACTransaction WHERE (VDate <= ? OR VDate IS NULL) AND GLCode IN (SELECT TCode FROM "
                  u"IncomeStatementLayout WHERE TType = 'Ledger' AND MType = ?) GROUP BY GLCode"_s,
            { m_p.dateTo, layoutType(m_p.kind) });
        for (const db::Rows::Row r : rows)
            balances.insert(r.text(0).toUpper(), r.amount(1) - r.amount(2));
        return balances;
    }

    // The ledger categories whose parties a control ledger gathers on its line.
    static const QStringList &partiesFoldedInto(Control control)
    {
        // "Customer/Vendor" stands only under the debtors, so such a party is not gathered by both
        // control ledgers. The lists are static because references to them are returned.
        static const QStringList debtors { u"Customer"_s, u"Customer/Vendor"_s };
        static const QStringList creditors { u"Vendor"_s };
        static const QStringList none;
        return control == Control::Debtors ? debtors : control == Control::Creditors ? creditors : none;
    }

    // Each account group's balance as on the end date (debit positive), by the folded
    // description, counting every ledger's balance where the statement shows it: a party
    // folded into a control ledger of the layout counts in the control ledger's group,
    // wherever it stands itself (a customer/vendor kept under the creditors shows, credit
    // and all, on the debtors' line); every other ledger in its own group. A total adds
    // these unrounded and is rounded once as it is shown.
    QHash<QString, Amount> balancesWhereShown(const std::vector<LayoutRow> &layout)
    {
        // Parties are folded only when their control ledger has a row on the layout; otherwise
        // they count in their own groups.
        bool debtorsListed = false;
        bool creditorsListed = false;
        for (const LayoutRow &l : layout) {
            if (l.type != u"Ledger"_s || l.code.isEmpty())
                continue;
            debtorsListed = debtorsListed || l.code.toUpper() == m_debtors;
            creditorsListed = creditorsListed || l.code.toUpper() == m_creditors;
        }
        // The balances as on the end date, in a periodic statement too: a line's opening
        // and its period's add up to it.
        const db::Rows rows = m_company.select(
            u"SELECT GeneralLedger.GLCode, AccountGroup.GrpDesc, GeneralLedger.Catagory, "_s
                + m_company.exactSum(u"ACTransaction.LocalDrAmt"_s) + u", "_s
                + m_company.exactSum(u"ACTransaction.LocalCrAmt"_s)
                + u" FROM ACTransaction JOIN GeneralLedger ON ACTransaction.GLCode = GeneralLedger.GLCode "
                  u"JOIN AccountGroup ON GeneralLedger.GrpCode = AccountGroup.GrpCode "
                  u"WHERE ACTransaction.VDate <= ? OR ACTransaction.VDate IS NULL "
                  u"GROUP BY GeneralLedger.GLCode, AccountGroup.GrpDesc, GeneralLedger.Catagory"_s,
            { m_p.dateTo });
        QHash<QString, QString> groupOf;
        for (const db::Rows::Row r : rows)
            groupOf.insert(r.text(0).toUpper(), r.text(1).toCaseFolded());
        // A control ledger without postings up to the date is missing from the rows above, though
        // its parties may have some, so its group is then queried. The answer is kept in groupOf,
        // and is empty when the ledger has no group.
        const auto controlGroup = [&](const QString &control) -> QString {
            if (!groupOf.contains(control)) {
                const db::Rows found = m_company.select(
                    u"SELECT AccountGroup.GrpDesc FROM GeneralLedger JOIN AccountGroup "
                    u"ON GeneralLedger.GrpCode = AccountGroup.GrpCode WHERE GeneralLedger.GLCode = ?"_s,
                    { control });
                groupOf.insert(control, found.isEmpty() ? QString() : found.first().text(0).toCaseFolded());
            }
            return groupOf.value(control);
        };
        const QString debtorsGroup = debtorsListed ? controlGroup(m_debtors) : QString();
        const QString creditorsGroup = creditorsListed ? controlGroup(m_creditors) : QString();
        // A ledger counts on its own line, a control ledger with the parties folded into it.
        QHash<QString, Amount> balances;
        // Each ledger is added exactly once, with the debtors tested first. If the debtors ledger
        // stands at 100 and a customer in another group at 50, the debtors' group receives 150 and
        // the customer's own group nothing.
        for (const db::Rows::Row r : rows) {
            const QString code = r.text(0).toUpper();
            const Amount balance = r.amount(3) - r.amount(4);
            if (debtorsListed
                && (code == m_debtors || partiesFoldedInto(Control::Debtors).contains(r.text(2), Qt::CaseInsensitive)))
                balances[debtorsGroup] += balance;
            else if (creditorsListed
                     && (code == m_creditors
                         || partiesFoldedInto(Control::Creditors).contains(r.text(2), Qt::CaseInsensitive)))
                balances[creditorsGroup] += balance;
            else
                balances[r.text(1).toCaseFolded()] += balance;
        }
        return balances;
    }

    // The set makes a group named twice, or in differing case, count once. Names are folded as in
    // balancesWhereShown, or they would not be found. Balances of 300 and -100 give 200 for "Dr"
    // and -200 otherwise.
    static Amount totalOf(const QHash<QString, Amount> &byGroup, const QStringList &groups, const QString &amtType)
    {
        QSet<QString> of;
        for (const QString &group : groups)
            of.insert(group.toCaseFolded());
        Amount debit;
        for (const QString &group : std::as_const(of))
            debit += byGroup.value(group);
        return amtType == u"Dr"_s ? debit : -debit;
    }

    // The ledger named, or for a control ledger the ledger and the parties folded into it.
    SumRequest ledgerRequest(const QString &name, Control control) const
    {
        const QStringList &parties = partiesFoldedInto(control);
        if (parties.isEmpty())
            return { u"GeneralLedger.GlDesc = ?"_s, { name }, {}, {} };
        QVariantList params { name };
        for (const QString &category : parties)
            params << category;
        // For the debtors this gives "(GlDesc = ? OR Catagory IN (?, ?))", with the name's value
        // first and the categories after it. The outer brackets keep the dates, added with AND,
        // valid for both halves.
        return { u"(GeneralLedger.GlDesc = ? OR GeneralLedger.Catagory IN ("_s
                     + QStringList(parties.size(), u"?"_s).join(u", "_s) + u"))"_s,
                 params, {}, {} };
    }

    // Works on its own copy, so the caller's request can be used again with other dates. Postings
    // without a date count as up to the date.
    SumRequest asOn(SumRequest request) const
    {
        request.dates = u" AND (ACTransaction.VDate <= ? OR ACTransaction.VDate IS NULL)"_s;
        request.dateParams = { m_p.dateTo };
        return request;
    }

    // As on a date, only Col1 is filled. A periodic statement splits the same balance: an opening
    // of 100 and a period of 40 stand beside a total that counts 140 for this ledger.
    void ledgerAmounts(StatementCells &row, const QString &name, Control control, const QString &amtType)
    {
        const SumRequest request = ledgerRequest(name, control);
        if (!m_p.periodic) {
            row.texts[Col1] = amount(sumOf(m_company, amtType, asOn(request)));
            return;
        }
        SumRequest opening = request;
        // Strictly before the first day, while BETWEEN below includes both ends, so a posting on
        // the first day counts once. Undated postings belong to the opening alone.
        opening.dates = u" AND (ACTransaction.VDate < ? OR ACTransaction.VDate IS NULL)"_s;
        opening.dateParams = { m_p.dateFrom };
        row.texts[Opening] = amount(sumOf(m_company, amtType, opening));
        SumRequest period = request;
        period.dates = u" AND ACTransaction.VDate BETWEEN ? AND ?"_s;
        period.dateParams = { m_p.dateFrom, m_p.dateTo };
        row.texts[Col1] = amount(sumOf(m_company, amtType, period));
    }

    // Held by reference, so the parameters must outlive this object.
    const LayoutStatementParams &m_p;
    db::Connection &m_company;
    // Both codes are upper-cased, as are the codes compared with them, and stay empty until rows()
    // reads them.
    QString m_debtors;
    QString m_creditors;
};

} // namespace layoutstatements

// Produces the finished statement. Its steps depend on their order: refresh the layout, compute
// the rows with the closing entries in place, end the entries, then write the report.
void buildLayoutStatement(const LayoutStatementParams &params, db::Connection &company, ReportWriter &out)
{
    using namespace layoutstatements;
    // Run first so that ledgers added since the last save have a row; without one, a ledger's
    // balance could be part of a total but have no line.
    RefreshStatementLayout(company, params.kind);
    const QString title = params.kind == LayoutKind::Income ? u"Income Statement"_s : u"Balance Sheet"_s;
    out.titles() = { title, title, u"Date as on "_s + params.toText, u"Amount in Nrs"_s };
    out.setPeriod(params.dateFrom, params.dateTo);
    out.setOpensWithoutRows(true);
    // A statement as on a date has no opening column, and wider amount columns.
    StatementColumns.layOut(out, params.screenTwips, [&](int column, int listed) {
        if (params.periodic)
            return listed;
        // Opening shrinks from 1350 to 0 and the two amount columns grow from 1325 to 2000 each;
        // the others keep their listed width.
        return column == Opening ? 0 : column == Col1 || column == Col2 ? 2000 : listed;
    });

    // Declared outside the block below, so the texts remain after the temporary entries have
    // ended.
    std::vector<StatementCells> cells;
    {
        TemporaryClosingEntries entries(
            company,
            { params.dateTo, params.toMiti, true, params.kind == LayoutKind::Balance, params.amountFormat });
        // Every sum is taken here, between the creation of the entries and end(). Moved behind
        // end(), it would no longer include them.
        cells = LayoutStatement(params, company).rows();
        entries.end();
    }
    // The first row is the grid's heading row.
    for (size_t i = 0; i < cells.size(); ++i) {
        const StatementCells &c = cells[i];
        // Styles heading cells from `first` to `last`, both included. The alignment is compared
        // without regard to case, and a text other than LEFT or RIGHT is centred.
        const auto style = [&](int first, int last, bool bold, const QString &align) {
            const QString side = align.toUpper();
            const report::CellAlignment alignment = side == u"LEFT"_s ? report::CellAlignment::LeftCentre
                : side == u"RIGHT"_s                                 ? report::CellAlignment::RightCentre
                                                                     : report::CellAlignment::CentreCentre;
            for (int col = first; col <= last; ++col) {
                report::CellStyle cell;
                cell.bold = bold;
                if (bold)
                    cell.back = report::BoldBack;
                cell.alignment = alignment;
                out.layout().setHeadingStyle(0, col, cell);
            }
        };
        if (i == 0) {
            // A caption row heads each amount column on its own, even with the same text.
            out.layout().setMergesHeadings(false);
            out.layout().setHeadings(c.texts);
            if (c.rule) {
                style(0, StatementColumnCount - 1, false, u"RIGHT"_s);
            } else {
                style(0, StatementColumnCount - 1, c.bold, c.align);
                // Overrides the call before it from Opening on, so that the headings stand to the
                // right like the amounts beneath them.
                style(Opening, StatementColumnCount - 1, c.bold, u"RIGHT"_s);
            }
            // The heading row is not added as data, so five computed rows give four grid rows.
            // With no rows at all the loop does not run and the report opens empty.
            continue;
        }
        const qsizetype row = out.addRow();
        for (int col = 0; col < StatementColumnCount; ++col)
            out.setText(row, col, c.texts.at(col));
        if (c.rule) {
            // Aligned to the right so that the line stands directly above the total's amount.
            out.formatRow(row, false, false, false, u"RIGHT"_s);
        } else {
            out.formatRow(row, c.bold, false, false, c.align);
            out.formatRow(row, c.bold, false, false, u"RIGHT"_s, Opening, StatementColumnCount - 1);
        }
    }
}

} // namespace vantrel::reports
