#include "reportwindow/docprint/binder.h"

#include "core/catalogue/kinds.h"
#include "core/schema/printviews.h"
#include "platform/db/decimal.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

const db::Rows *BoundDesign::rowsOf(const QString &table) const
{
    const auto it = rows.constFind(table.toUpper());
    return it == rows.constEnd() ? nullptr : &*it;
}

namespace {

// Every column a field or a picture names must be in the rows its table got.
class ColumnCheck
{
public:
    ColumnCheck(const BoundDesign &bound)
        : m_bound(bound)
    { }

    void check(const FieldRef &ref, const QString &bandSource, int line) const
    {
        QString table;
        if (ref.kind == FieldRef::Kind::Column || ref.kind == FieldRef::Kind::Sum)
            table = ref.table;
        else if (ref.kind == FieldRef::Kind::RowColumn)
            table = bandSource;
        else
            return;
        const db::Rows *rows = m_bound.rowsOf(table);
        if (rows && rows->column(ref.column) < 0)
            throw DesignError(m_bound.design.file, line,
                              u"the table \""_s + table + u"\" has no column \""_s + ref.column + u"\""_s);
    }

    void check(const TextTemplate &text, const QString &bandSource, int line) const
    {
        for (const TextTemplate::Piece &piece : text.pieces) {
            if (!piece.field)
                continue;
            for (const FieldRef &ref : piece.field->alternatives)
                check(ref, bandSource, line);
        }
    }

    void checkAll() const
    {
        for (const Band &band : m_bound.design.bands) {
            for (const Item &item : band.items) {
                check(item.text, band.source, item.line);
                if (item.kind == Item::Kind::Image)
                    check(item.picture, band.source, item.line);
                if (item.when)
                    check(*item.when, band.source, item.line);
            }
            for (const Column &column : band.columns) {
                check(column.title, band.source, column.line);
                check(column.body, band.source, column.line);
            }
            if (band.filter)
                check(FieldRef { FieldRef::Kind::RowColumn, {}, band.filter->column }, band.source, band.line);
        }
    }

private:
    const BoundDesign &m_bound;
};

} // namespace

BoundDesign bindDesign(Design design, const DocumentData &data, PrintValues values)
{
    BoundDesign bound;
    bound.design = std::move(design);
    bound.values = std::move(values);
    const Design &d = bound.design;

    // By name: each table takes the first recordset of the kind's list with its name.
    for (const QString &table : d.tables) {
        const QString key = table.toUpper();
        for (const DocumentData::Named &named : data.named) {
            if (named.name.toUpper() == key) {
                bound.rows.insert(key, named.rows);
                break;
            }
        }
    }
    if (data.subreportRows) {
        if (const Subreport *sub = d.subreport(BillTermSubreport))
            bound.rows.insert(sub->table.toUpper(), *data.subreportRows);
    }
    // By position, whatever the tables are called.
    for (qsizetype i = 0; i < data.byPosition.size() && i < d.tables.size(); ++i)
        bound.rows.insert(d.tables.at(i).toUpper(), data.byPosition.at(i));

    ColumnCheck(bound).checkAll();
    return bound;
}

db::Rows companyRow(db::Connection &company)
{
    // The company's whole row, less the password of the tax authority's service, which no
    // printed page may show.
    return company.select(u"SELECT Initial, CompDesc, City, Address, Phone, Mobile, Email, Pan, Drive, StartDate, "
                          "EndDate, BackupPath, Logo, IRDUserName, Databaseversion, FisicalYear FROM CompanyMaster"_s);
}

namespace {

// The kind whose view names a kind's rows are handed over under: a credit note is laid
// out by the debit note's tables.
const DocumentKind &namedAs(const DocumentKind &kind)
{
    if (kind.source == "CN"_L1)
        return *findDocumentKind(u"DN");
    return kind;
}

db::Rows readView(db::Connection &company, const tables::PrintRead &read, const QString &number)
{
    // The view's name and its order come from the catalogue's print views; the number is bound.
    QString sql = u"SELECT * FROM "_s + read.view + u" WHERE VNo = ?"_s;
    if (!read.order.isEmpty())
        sql += u" ORDER BY "_s + read.order;
    return company.select(sql, { number });
}

// The terms without those whose master leaves them out when they come to nothing.
db::Rows withoutSuppressedZeros(db::Connection &company, const tables::KindPrintReads &reads, const db::Rows &terms,
                                const QString &number)
{
    if (terms.isEmpty() || reads.zeroSuppressedTerms.isEmpty())
        return terms;
    // A row is told by its term's code, or by its line and its term's name.
    using Key = std::pair<qint64, QString>;
    const auto keyOf = [](const db::Rows::Row &row, qsizetype first, qsizetype second) {
        return Key { row.integer(first), second < 0 ? QString() : row.text(second).trimmed() };
    };
    const db::Rows marked = company.select(reads.zeroSuppressedTerms, { number });
    const bool named = reads.zeroSuppressedKey.size() > 1;
    QSet<Key> suppressed;
    for (const auto &row : marked)
        suppressed.insert(keyOf(row, 0, named ? 1 : -1));
    if (suppressed.isEmpty())
        return terms;
    const qsizetype first = terms.requireColumn(reads.zeroSuppressedKey.first());
    const qsizetype second = named ? terms.requireColumn(reads.zeroSuppressedKey.at(1)) : -1;
    const qsizetype amount = terms.requireColumn(u"CurrAmt");
    db::Rows kept(terms.columns());
    for (const auto &row : terms) {
        if (row.amount(amount).isZero() && suppressed.contains(keyOf(row, first, second)))
            continue;
        QVariantList values;
        for (qsizetype c = 0; c < terms.columnCount(); ++c)
            values.append(row.value(c));
        kept.append(std::move(values));
    }
    return kept;
}

} // namespace

std::optional<DocumentData> readDocumentData(db::Connection &company, const QString &openFor, const QString &number)
{
    const DocumentKind *kind = findDocumentKind(openFor);
    if (!kind)
        return std::nullopt;
    const tables::KindPrintReads reads = tables::printReads(*kind);
    if (reads.views.isEmpty())
        return std::nullopt;
    // The document is looked up first: a number that names none prints nothing.
    const db::Rows master = readView(company, reads.views.first(), number);
    if (master.isEmpty())
        return std::nullopt;

    DocumentData data;
    const db::Rows companyRows = companyRow(company);
    data.named.append({ u"CompanyMaster"_s, companyRows });
    QList<db::Rows> read { master };
    for (qsizetype i = 1; i < reads.views.size(); ++i)
        read.append(readView(company, reads.views.at(i), number));
    const QList<tables::PrintRead> names = tables::printReads(namedAs(*kind)).views;
    for (qsizetype i = 0; i < reads.views.size(); ++i)
        data.named.append({ names.at(i).view, read.at(i) });
    if (reads.terms)
        data.subreportRows = withoutSuppressedZeros(company, reads, readView(company, *reads.terms, number), number);
    if (kind->source == "JV"_L1) {
        // The journal voucher's design gets its tables by position too: the company, the
        // lines, the header.
        data.byPosition = { companyRows, read.at(1), read.at(0) };
    }
    return data;
}

DocumentData readSalesInvoiceJournal(db::Connection &company, const QDate &from, const QDate &to)
{
    // Summed here in exact figures rather than by the server, whose sums of REAL columns
    // are binary; one running total per day and ledger is all that is held.
    using Key = std::tuple<QDate, QString, QString>;
    QMap<Key, Amount> net;
    company.stream(u"SELECT a.VDate, a.VMiti, g.GlDesc, a.CurrDrAmt, a.CurrCrAmt FROM ACTransaction a "
                   "INNER JOIN GeneralLedger g ON a.GlCode = g.GlCode "
                   "WHERE a.Source = 'SB' AND a.VDate >= ? AND a.VDate < ?"_s,
                   { from, to.addDays(1) }, 500, [&](const db::Rows &batch) {
                       for (const auto &row : batch) {
                           Amount &sum = net[Key { row.date(0), row.text(1), row.text(2) }];
                           sum += row.amount(3) - row.amount(4);
                       }
                   });
    QList<std::pair<Key, Amount>> groups;
    for (auto it = net.cbegin(); it != net.cend(); ++it)
        groups.append({ it.key(), it.value() });
    // Largest net debit first; equal ones by day and ledger.
    std::stable_sort(groups.begin(), groups.end(), [](const auto &a, const auto &b) { return a.second > b.second; });

    db::Rows journal({ u"VDate"_s, u"VMiti"_s, u"GlDesc"_s, u"DrAmt"_s, u"CrAmt"_s });
    for (const auto &[key, amount] : groups) {
        const Amount dr = amount.sign() > 0 ? amount : Amount();
        const Amount cr = amount.sign() < 0 ? -amount : Amount();
        journal.append(
            { std::get<0>(key), std::get<1>(key), std::get<2>(key), dr.toVariant(), cr.toVariant() });
    }
    DocumentData data;
    data.byPosition = { journal, companyRow(company) };
    return data;
}

} // namespace vantrel::docprint
