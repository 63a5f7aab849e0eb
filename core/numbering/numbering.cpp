#include "core/numbering/numbering.h"

#include "core/calendar/dates.h"
#include "core/catalogue/irdreplies.h"
#include "core/catalogue/kinds.h"
#include "core/catalogue/masternames.h"
#include "core/schema/widths.h"
#include "platform/db/connection.h"

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <limits>
#include <optional>

namespace vantrel {

namespace {

// The kinds numbered from the schemes; nullptr for any other module.
const DocumentKind *findKind(const QString &module)
{
    const DocumentKind *kind = findDocumentKind(module);
    return kind && kind->numbered ? kind : nullptr;
}

const DocumentKind &requireKind(const QString &module)
{
    const DocumentKind *kind = findKind(module);
    if (!kind)
        throw db::Error(db::ErrorKind::Other,
                        QStringLiteral("%1 is not a numbered document kind.").arg(module));
    return *kind;
}

// The text as a pattern of LIKE with escape character "!" that matches it literally.
QString likeLiteral(const QString &text)
{
    QString pattern;
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
            pattern += QLatin1Char('!');
        pattern += c;
    }
    return pattern;
}

// One backward probe of an index for the highest saved number of a scheme: the bounds of its
// range written in its shape, the shape as a LIKE pattern, and where its digits stand.
struct Probe
{
    QString low;
    QString high;
    QString shape;
    qint64 digitsFrom = 0;
    int width = 0;
    // The length of the numbers probed and their last two characters, when the scheme's suffix
    // ends in two characters without case; otherwise empty, and the range alone bounds the
    // probe.
    qint64 length = 0;
    QString tail = {};

    bool operator==(const Probe &) const = default;
    QVariantList params() const
    {
        if (tail.isEmpty())
            return { low, high, shape, digitsFrom, width };
        return { length, tail, low, high, shape, digitsFrom, width };
    }
};

// What finds the highest serial of a scheme among its numbers in every spelling the books hold
// them in: one probe for each place of an index where they stand.
struct Search
{
    QList<Probe> probes;

    bool operator==(const Search &) const = default;
    QVariantList params() const
    {
        QVariantList all;
        for (const Probe &probe : probes)
            all += probe.params();
        return all;
    }
};

// The search of `scheme` with `width` digits among numbers of at most `stored` characters (the
// number column's width); none when its range holds no serial of that width.
std::optional<Search> searchOf(const NumberingScheme &scheme, int width, int stored)
{
    // The largest serial the digits hold (a 64-bit serial has at most 19 digits).
    qint64 widest = std::numeric_limits<qint64>::max();
    if (width < 19) {
        widest = 1;
        for (int i = 0; i < width; ++i)
            widest *= 10;
        widest -= 1;
    }
    const qint64 low = qMax<qint64>(scheme.StartNumber, 0);
    const qint64 high = qMin(scheme.EndNumber, widest);
    if (low > high)
        return std::nullopt;
    const auto numbered = [&](qint64 serial) -> QString {
        return scheme.Prefix + QString::number(serial).rightJustified(width, QLatin1Char('0')) + scheme.Suffix;
    };
    const Probe exact { numbered(low), numbered(high),
                        likeLiteral(scheme.Prefix) + QString(width, QLatin1Char('_')) + likeLiteral(scheme.Suffix),
                        qint64(scheme.Prefix.size() + 1), width };
    const qint64 length = scheme.Prefix.size() + width + scheme.Suffix.size();
    // The most blanks a number of the scheme can be stored with after it.
    const qint64 blanks = qMax<qint64>(0, stored - length);
    // A number stored with blanks after it sorts right after the same number without, so the
    // range's last number with as many blanks as the column holds bounds them all, and one
    // probe reads the scheme's numbers in every spelling.
    const QString tail = scheme.Suffix.right(2);
    if (tail.size() != 2 || tail.toLower() != tail.toUpper()) {
        Probe probe = exact;
        probe.high += QString(blanks, QLatin1Char(' '));
        return Search { { probe } };
    }
    // With a tail, the numbers with k blanks after them have a length and a tail of their own:
    // one probe of the index for each k. Compared as they are stored: a tail with letters could
    // differ in case from a saved number that the case-blind pattern matches.
    Search search;
    for (qint64 k = 0; k <= blanks; ++k) {
        const QString after(k, QLatin1Char(' '));
        Probe probe = exact;
        probe.low += after;
        probe.high += after;
        probe.length = length + k;
        probe.tail = QString(scheme.Suffix + after).right(2);
        search.probes.append(probe);
    }
    return search;
}

// The highest saved number found by `probe`, as a subquery with the probe's values.
//
// One backward probe of an index: every number of the scheme's exact shape with a serial
// in the range lies between the range's first and last number written in that shape (same
// prefix and suffix, digits of one width, so the collation orders them by their digits on
// both engines), and the first of those, read from the top, whose middle is all digits is
// the highest. With a tail, the probe reads the kind's IX_<table>_Shape index among the
// numbers of the probe's length and ending only: last year's numbers ("/81"), which sort
// between this year's ("/82"), are not in its way. Numbers of other shapes inside the
// bounds are passed over by the shape and digit tests. The shape is tested on the number
// without its blanks after it and folded as the books compare numbers
// (masters::comparedExpression), so that a number held in another spelling counts as the
// number itself. Only plain digits count as a serial: a looser numeric test would take " 42",
// "4.2" or "4e1" for numbers. The pattern is cast so that SQLite does not derive index bounds
// from it (the bounds are given): a pattern bound as a bare value makes it prepare the
// statement again whenever the value is bound. The two tests are one CASE: PostgreSQL, taking
// the LIKE and the digit test for rare (a fraction of a percent each), planned a read of the
// whole range and a sort instead of the backward probe once it used its plan for any values
// of the statement.
QString highestSql(const DocumentKind &kind, const Probe &probe)
{
    return QStringLiteral("(SELECT VNo FROM ") + kind.table + QStringLiteral(" WHERE ")
        + (probe.tail.isEmpty() ? QString()
                                : QStringLiteral("length(VNo) = ? AND substr(VNo, length(VNo) - 1) = ? AND "))
        + QStringLiteral("VNo BETWEEN ? AND ? AND CASE WHEN ") + masters::comparedExpression(u"RTRIM(VNo)")
        + QStringLiteral(" LIKE ") + masters::comparedExpression(u"CAST(? AS TEXT)")
        + QStringLiteral(" ESCAPE '!' THEN isdigits(SUBSTR(VNo, ?, ?)) ELSE 0 END = 1 ORDER BY VNo DESC LIMIT 1)");
}

// The search's probes as columns of a statement, each with its own name after `name`.
QString searchColumns(const DocumentKind &kind, const Search &search, const QString &name)
{
    QStringList columns;
    for (qsizetype i = 0; i < search.probes.size(); ++i)
        columns.append(highestSql(kind, search.probes.at(i)) + QStringLiteral(" AS ") + name + QString::number(i));
    return columns.join(QStringLiteral(", "));
}

// The highest serial among the numbers the probes found, each given as the probe's column of
// `row` from `first` on; -1 when there is none.
qint64 serialOf(const db::Rows::Row &row, int first, const Search &search)
{
    qint64 highest = -1;
    for (qsizetype i = 0; i < search.probes.size(); ++i) {
        const QVariant found = row.value(first + int(i));
        if (found.isNull())
            continue;
        const Probe &probe = search.probes.at(i);
        bool ok = false;
        const qint64 serial = found.toString().mid(probe.digitsFrom - 1, probe.width).toLongLong(&ok);
        if (ok)
            highest = qMax(highest, serial);
    }
    return highest;
}

// The highest serial among the saved numbers of the scheme's shape inside its range, in any
// spelling; -1 when there is none.
qint64 highestSerial(db::Connection &company, const DocumentKind &kind, const Search &search)
{
    const db::Rows rows = company.select(QStringLiteral("SELECT ") + searchColumns(kind, search, QStringLiteral("Highest")),
                                         search.params());
    return rows.isEmpty() ? -1 : serialOf(rows.first(), 0, search);
}

// The search last used for each kind's table, on any connection. The schemes of a kind are
// read together with this search's answer, in one statement; the answer is used only when the
// scheme chosen has exactly this search, so a scheme changed since costs a second statement
// and never a wrong number.
struct LastSearches
{
    QMutex mutex;
    QHash<QString, Search> byTable;
};

LastSearches &lastSearches()
{
    static LastSearches searches;
    return searches;
}

NumberingScheme schemeOf(const db::Rows::Row &row)
{
    NumberingScheme s;
    s.DocCode = int(row.integer(u"DocCode"));
    s.Module = row.text(u"Module");
    s.DocDesc = row.text(u"DocDesc");
    s.NumberingType = row.text(u"NumberingType").trimmed();
    s.Prefix = row.text(u"Prefix").trimmed();
    s.Suffix = row.text(u"Suffix").trimmed();
    s.TotalLength = int(row.integer(u"TotLenght"));
    s.StartNumber = row.integer(u"StartNumber");
    s.EndNumber = row.integer(u"EndNumber");
    s.StartDate = row.date(u"StartDate");
    s.ENDDate = row.date(u"ENDDate");
    s.StartMiti = row.text(u"StartMiti");
    s.ENDMiti = row.text(u"ENDMiti");
    s.disabled = row.text(u"Enabled").trimmed() == QLatin1String("1");
    return s;
}

// Why `scheme` numbers no document dated `day`; empty when it does.
QString unusableMessage(const NumberingScheme &scheme, const QDate &day, bool ad)
{
    if (scheme.usableOn(day))
        return {};
    if (scheme.disabled)
        return QStringLiteral("Document Numbering ") + scheme.DocDesc + QStringLiteral(" Is Disabled.");
    return QStringLiteral("Document Numbering ") + scheme.DocDesc + QStringLiteral(" Is Valid From ")
        + ShownDate(scheme.StartDate, scheme.StartMiti, ad) + QStringLiteral(" To ")
        + ShownDate(scheme.ENDDate, scheme.ENDMiti, ad) + QLatin1Char('.');
}

// A kind's schemes, with the answer of the search last used for the kind (-1 when there was
// none or it found nothing).
struct Schemes
{
    QList<NumberingScheme> schemes;
    std::optional<Search> search; // the search answered
    qint64 highest = -1;
};

const QString kSchemeColumns = QStringLiteral(
    "DocCode, Module, DocDesc, NumberingType, Prefix, Suffix, TotLenght, StartNumber, EndNumber, StartDate, "
    "ENDDate, StartMiti, ENDMiti, Enabled");
const QString kSchemesOf
    = QStringLiteral(" FROM Documentnumbering WHERE DocCode IS NOT NULL AND Module = ? ORDER BY DocDesc, DocCode");

Schemes readSchemes(db::Connection &company, const DocumentKind &kind, const QString &module)
{
    Schemes read;
    {
        QMutexLocker lock(&lastSearches().mutex);
        const auto last = lastSearches().byTable.constFind(kind.table);
        if (last != lastSearches().byTable.cend())
            read.search = *last;
    }
    QVariantList params;
    QString sql = QStringLiteral("SELECT ") + kSchemeColumns;
    if (read.search) {
        sql += QStringLiteral(", ") + searchColumns(kind, *read.search, QStringLiteral("Highest"));
        params = read.search->params();
    }
    params << module;
    const db::Rows rows = company.select(sql + kSchemesOf, params);
    for (const db::Rows::Row &row : rows)
        read.schemes.append(schemeOf(row));
    if (read.search && !rows.isEmpty())
        read.highest = serialOf(rows.first(), rows.columnCount() - int(read.search->probes.size()), *read.search);
    return read;
}

// The highest serial from `from` on of the scheme's shape among the numbers the tax
// authority's service may hold for documents of `kind`: a record of its queue accepted, or
// sent with no answer. A bill renumbered or deleted meanwhile leaves such a number with no
// document, and the service refuses a second bill under it. -1 when there is none. One read
// of the queue's index of the kind's numbers, from the number of `from` to the last of the
// scheme's range in any spelling (the column compares as the books' numbers do): as a rule
// none, the books' own numbers being below `from`. Only records ever sent are judged.
qint64 highestHeldByService(db::Connection &company, const DocumentKind &kind, const Search &search,
                            qint64 from)
{
    const QString column(kind.irdNumber);
    if (!kind.irdQueue || column.isEmpty() || search.probes.isEmpty())
        return -1;
    const Probe &probe = search.probes.first();
    QString low = probe.low;
    low.replace(probe.digitsFrom - 1, probe.width,
                QString::number(from).rightJustified(probe.width, QLatin1Char('0')));
    QString high = probe.high;
    for (const Probe &each : search.probes)
        high = qMax(high, each.high);
    const QString number = QStringLiteral("RTRIM(") + column + QLatin1Char(')');
    const db::Rows rows = company.select(
        QStringLiteral("SELECT ") + number + QStringLiteral(", PostResponse, datetimeClient FROM IRD WHERE ")
            + column
            + QStringLiteral(
                " BETWEEN ? AND ? AND datetimeClient IS NOT NULL AND (Source = ? OR COALESCE(Source, "
                "'') = '') AND CASE WHEN ")
            + masters::comparedExpression(number) + QStringLiteral(" LIKE ")
            + masters::comparedExpression(u"CAST(? AS TEXT)")
            + QStringLiteral(" ESCAPE '!' THEN isdigits(SUBSTR(") + number
            + QStringLiteral(", ?, ?)) ELSE 0 END = 1"),
        { low, high, QString(kind.source), probe.shape, probe.digitsFrom, probe.width });
    qint64 highest = -1;
    for (const db::Rows::Row &row : rows) {
        if (irdHeld(row.value(1), row.value(2)))
            highest = qMax(highest, row.text(0).mid(probe.digitsFrom - 1, probe.width).toLongLong());
    }
    return highest;
}

// Sets the mask, the box and, for 'A' and 'N' schemes, the next number of `scheme`, taking
// the probe's answer from `read` when it is the scheme's own probe.
void proposeNumber(db::Connection &company, const DocumentKind &kind, const NumberingScheme &scheme,
                   const Schemes &read, DocumentNumber &result)
{
    result.schemeApplied = true;
    const int width = qMax(0, scheme.digitWidth());
    const QString &type = scheme.NumberingType;
    const bool proposes = type == QLatin1String("A") || type == QLatin1String("N");
    if (proposes || type == QLatin1String("C"))
        result.mask = { scheme.Prefix, width, type == QLatin1String("C") ? QLatin1Char('C') : QLatin1Char('9'),
                        scheme.Suffix };
    result.boxEnabled = type != QLatin1String("A");
    if (!proposes)
        return;
    // A scheme without room for digits proposes nothing; nothing of it is used up.
    if (width == 0)
        return;

    // The probes read the scheme's numbers in every spelling the books hold them in (blanks
    // after them, their letters in another case: the same number to `storedNumber`), so the
    // number after the highest is one no document has.
    const std::optional<Search> search = searchOf(scheme, width, columnWidth(QString(kind.table), QStringLiteral("VNo")));
    qint64 highest = -1;
    if (search && search == read.search) {
        highest = read.highest;
    } else if (search) {
        highest = highestSerial(company, kind, *search);
        QMutexLocker lock(&lastSearches().mutex);
        lastSearches().byTable.insert(kind.table, *search);
    }
    qint64 next = highest < 0 ? scheme.StartNumber : highest + 1;
    // Nor is it one the tax authority holds for a document the books no longer have.
    if (search) {
        if (const qint64 held = highestHeldByService(company, kind, *search, next); held >= next)
            next = held + 1;
    }
    const QString digits = QString::number(next);
    if (next < 0 || next > scheme.EndNumber || digits.size() > width) {
        result.message = QStringLiteral("Document Numbering ") + scheme.DocDesc
            + QStringLiteral(" Has No Number Left, Please Add a New Numbering Scheme.");
        return;
    }
    result.number = scheme.Prefix + digits.rightJustified(width, QLatin1Char('0')) + scheme.Suffix;
}

} // namespace

bool NumberingScheme::usableOn(const QDate &day) const
{
    if (disabled)
        return false;
    if (!day.isValid())
        return true;
    return !(StartDate.isValid() && day < StartDate) && !(ENDDate.isValid() && day > ENDDate);
}

bool isNumberedModule(const QString &module)
{
    return findKind(module) != nullptr;
}

QString numberingSchemeTitle(const QString &module)
{
    const DocumentKind *kind = findKind(module);
    return kind ? kind->title + QStringLiteral(" Document Numbering Schem")
                : QStringLiteral("Document Numbering Schem");
}

QList<NumberingScheme> NumberingSchemes(db::Connection &company, const QString &module)
{
    requireKind(module);
    QList<NumberingScheme> schemes;
    for (const db::Rows::Row &row : company.select(QStringLiteral("SELECT ") + kSchemeColumns + kSchemesOf, { module }))
        schemes.append(schemeOf(row));
    return schemes;
}

bool needsSchemeChooser(const QList<NumberingScheme> &schemes, const QString &schemeName)
{
    return schemes.size() > 1 && schemeName.isEmpty();
}

SchemeChoiceLine schemeChoiceLine(const NumberingScheme &scheme, bool adDates)
{
    SchemeChoiceLine line;
    line.description = scheme.DocDesc;
    if (scheme.NumberingType == QLatin1String("A"))
        line.type = QStringLiteral("Auto");
    else if (scheme.NumberingType == QLatin1String("C"))
        line.type = QStringLiteral("Alphanumeric");
    else if (scheme.NumberingType == QLatin1String("N"))
        line.type = QStringLiteral("Numeric");
    if (adDates) {
        line.startDate = FormatDateDMY(scheme.StartDate);
        line.endDate = FormatDateDMY(scheme.ENDDate);
    } else {
        line.startDate = scheme.StartMiti;
        line.endDate = scheme.ENDMiti;
    }
    return line;
}

DocumentNumber GenerateDocumentNo(db::Connection &company, const QString &module, const QString &schemeName,
                                  const SchemeChooser &chooseScheme, const QDate &day)
{
    const DocumentKind &kind = requireKind(module);
    DocumentNumber result;
    result.schemeName = schemeName;
    const Schemes read = readSchemes(company, kind, module);
    // A disabled scheme, or one whose validity the day lies outside, is not offered.
    // A kept scheme that is no longer usable counts as none kept; a name no scheme has any
    // more comes back as it went in.
    QList<NumberingScheme> schemes;
    bool keptUnusable = false;
    for (const NumberingScheme &scheme : read.schemes) {
        const bool kept = scheme.DocDesc.compare(schemeName, Qt::CaseInsensitive) == 0;
        if (scheme.usableOn(day))
            schemes.append(scheme);
        else if (kept)
            keptUnusable = true;
    }
    if (keptUnusable)
        result.schemeName.clear();
    if (schemes.isEmpty())
        return result;
    if (schemes.size() == 1)
        result.schemeName = schemes.first().DocDesc;
    else if (needsSchemeChooser(schemes, result.schemeName))
        result.schemeName = chooseScheme ? chooseScheme(schemes, numberingSchemeTitle(module)) : QString();

    const NumberingScheme *scheme = nullptr;
    for (const NumberingScheme &candidate : schemes) {
        if (candidate.DocDesc.compare(result.schemeName, Qt::CaseInsensitive) == 0) {
            scheme = &candidate;
            break;
        }
    }
    if (!scheme)
        return result;

    proposeNumber(company, kind, *scheme, read, result);
    return result;
}

DocumentNumber TakeDocumentNo(db::Connection &company, const QString &module, const QString &schemeName,
                              const QDate &day, bool adDates)
{
    const DocumentKind &kind = requireKind(module);
    if (!company.inTransaction())
        throw db::Error(db::ErrorKind::Other,
                        QStringLiteral("A document number is taken only inside the save of the document."));
    // Another desk taking a number of the scheme waits here until this save ends.
    company.lockRows(QStringLiteral("Documentnumbering"),
                     QStringLiteral("DocCode IS NOT NULL AND Module = ? AND DocDesc = ?"), { module, schemeName });
    DocumentNumber result;
    result.schemeName = schemeName;
    const Schemes read = readSchemes(company, kind, module);
    for (const NumberingScheme &scheme : read.schemes) {
        if (scheme.DocDesc.compare(schemeName, Qt::CaseInsensitive) == 0) {
            result.message = unusableMessage(scheme, day, adDates);
            if (result.message.isEmpty())
                proposeNumber(company, kind, scheme, read, result);
            return result;
        }
    }
    throw db::Error(db::ErrorKind::Other,
                    QStringLiteral("The document numbering %1 does not exist.").arg(schemeName));
}

namespace {

std::optional<QString> firstNumber(const db::Rows &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().text(0);
}

} // namespace

std::optional<QString> storedNumber(db::Connection &company, QStringView table, const QString &typed)
{
    const QString number = masters::typedName(typed);
    if (number.isEmpty())
        return std::nullopt;
    const QString select = QStringLiteral("SELECT VNo FROM %1 WHERE ").arg(table);
    // Every spelling of the number sorts, as the key compares, between it and it with as many
    // blanks after it as the column holds, the number itself first: one read of the key's index
    // finds it, folded as the books compare numbers.
    const QString fold = masters::comparedExpression(u"RTRIM(VNo)") + QStringLiteral(" = ")
        + masters::comparedExpression(u"?") + QStringLiteral(" ORDER BY VNo");
    const qsizetype blanks = columnWidth(table.toString(), QStringLiteral("VNo")) - number.size();
    if (blanks > 0)
        return firstNumber(company.select(select + QStringLiteral("VNo BETWEEN ? AND ? AND ") + fold
                                              + QStringLiteral(" LIMIT 1"),
                                          { number, QString(number + QString(blanks, QLatin1Char(' '))), number }));
    // A number that fills the column, or a table not described: the key itself by its index, else
    // through the fold, which no index holds.
    db::Rows rows = company.select(select + QStringLiteral("VNo = ?"), { number });
    if (rows.isEmpty())
        rows = company.select(select + fold, { number });
    return firstNumber(rows);
}

QList<std::optional<QString>> storedNumbers(db::Connection &company, QStringView table, const QStringList &typed)
{
    QList<std::optional<QString>> found(typed.size());
    QStringList keys;
    for (const QString &text : typed)
        keys.append(masters::typedName(text));
    const QStringList folded = masters::foldedTexts(company, keys);
    // The start the folded numbers share narrows the reading.
    std::optional<QString> shared;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys.at(i).isEmpty())
            continue;
        if (!shared) {
            shared = folded.at(i);
            continue;
        }
        qsizetype same = 0;
        while (same < shared->size() && same < folded.at(i).size() && shared->at(same) == folded.at(i).at(same))
            ++same;
        shared->truncate(same);
    }
    if (!shared)
        return found;
    // In the order of the key, the first of each folded number is the one the look-up of a
    // single number gives: the number without blanks after it, else the one with fewest.
    const QString stored = masters::comparedExpression(u"RTRIM(VNo)");
    const QString sql = QStringLiteral("SELECT VNo, ") + stored + QStringLiteral(" FROM %1 WHERE ").arg(table) + stored
        + QStringLiteral(" LIKE ") + masters::comparedExpression(u"CAST(? AS TEXT)")
        + QStringLiteral(" ESCAPE '!' ORDER BY VNo");
    const db::Rows rows = company.select(sql, { QString(likeLiteral(*shared) + QLatin1Char('%')) });
    QHash<QString, QString> firstOf;
    for (const db::Rows::Row &row : rows)
        if (const QString key = row.text(1); !firstOf.contains(key))
            firstOf.insert(key, row.text(0));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys.at(i).isEmpty())
            continue;
        const auto it = firstOf.constFind(folded.at(i));
        if (it != firstOf.cend())
            found[i] = *it;
    }
    return found;
}

} // namespace vantrel
