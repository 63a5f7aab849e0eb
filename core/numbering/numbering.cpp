#include "core/numbering/numbering.h"

#include "core/calendar/dates.h"
#include "core/catalogue/kinds.h"
#include "core/catalogue/masternames.h"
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

// What finds the highest serial of a scheme: the bounds of its range written in its shape,
// the shape as a LIKE pattern, and where its digits stand.
struct Probe
{
    QString low;
    QString high;
    QString shape;
    qint64 digitsFrom = 0;
    int width = 0;
    // The length of the scheme's numbers and the last two characters of its suffix, when the
    // suffix has two characters without case; otherwise empty, and the range alone bounds
    // the probe.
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

// The probe of `scheme` with `width` digits; none when its range holds no serial of that width.
std::optional<Probe> probeOf(const NumberingScheme &scheme, int width)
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
    Probe probe { numbered(low), numbered(high),
                  likeLiteral(scheme.Prefix) + QString(width, QLatin1Char('_')) + likeLiteral(scheme.Suffix),
                  qint64(scheme.Prefix.size() + 1), width };
    // Compared as they are stored: a tail with letters could differ in case from a saved
    // number that the case-blind pattern matches.
    const QString tail = scheme.Suffix.right(2);
    if (tail.size() == 2 && tail.toLower() == tail.toUpper()) {
        probe.length = scheme.Prefix.size() + width + scheme.Suffix.size();
        probe.tail = tail;
    }
    return probe;
}

// The highest saved number of the probe's shape, as a subquery with the probe's values.
//
// One backward probe of an index: every number of the scheme's exact shape with a serial
// in the range lies between the range's first and last number written in that shape (same
// prefix and suffix, digits of one width, so the collation orders them by their digits on
// both engines), and the first of those, read from the top, whose middle is all digits is
// the highest. With a tail, the probe reads the kind's IX_<table>_Shape index among the
// numbers of the scheme's length and ending only: last year's numbers ("/81"), which sort
// between this year's ("/82"), are not in its way. Numbers of other shapes inside the
// bounds are passed over by the shape and digit tests. Only plain digits count as a serial:
// a looser numeric test would take " 42", "4.2" or "4e1" for numbers. The pattern is cast
// so that SQLite does not derive index bounds from it (the bounds are given): a pattern
// bound as a bare value makes it prepare the statement again whenever the value is bound.
// The two tests are one CASE: PostgreSQL, taking the LIKE and the digit test for rare
// (a fraction of a percent each), planned a read of the whole range and a sort instead of
// the backward probe once it used its plan for any values of the statement.
QString highestSql(const DocumentKind &kind, const Probe &probe)
{
    return QStringLiteral("(SELECT VNo FROM ") + kind.table + QStringLiteral(" WHERE ")
        + (probe.tail.isEmpty() ? QString()
                                : QStringLiteral("length(VNo) = ? AND substr(VNo, length(VNo) - 1) = ? AND "))
        + QStringLiteral("VNo BETWEEN ? AND ? AND CASE WHEN VNo LIKE CAST(? AS TEXT) ESCAPE '!' "
                         "THEN isdigits(SUBSTR(VNo, ?, ?)) ELSE 0 END = 1 ORDER BY VNo DESC LIMIT 1)");
}

// The serial of the highest number found by `probe`; -1 when there is none.
qint64 serialOf(const QVariant &highest, const Probe &probe)
{
    if (highest.isNull())
        return -1;
    bool ok = false;
    const qint64 serial = highest.toString().mid(probe.digitsFrom - 1, probe.width).toLongLong(&ok);
    return ok ? serial : -1;
}

// The highest serial among the saved numbers of the scheme's shape inside its range; -1
// when there is none.
qint64 highestSerial(db::Connection &company, const DocumentKind &kind, const Probe &probe)
{
    return serialOf(company.scalar(QStringLiteral("SELECT ") + highestSql(kind, probe), probe.params()), probe);
}

// The probe last used for each kind's table, on any connection. The schemes of a kind are read
// together with this probe's answer, in one statement; the answer is used only when the
// scheme chosen has exactly this probe, so a scheme changed since costs a second statement
// and never a wrong number.
struct LastProbes
{
    QMutex mutex;
    QHash<QString, Probe> byTable;
};

LastProbes &lastProbes()
{
    static LastProbes probes;
    return probes;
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

// A kind's schemes, each with the answer of the probe last used for the kind (null when
// there was none or it found nothing).
struct Schemes
{
    QList<NumberingScheme> schemes;
    std::optional<Probe> probe; // the probe answered
    QVariant highest;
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
        QMutexLocker lock(&lastProbes().mutex);
        read.probe = lastProbes().byTable.value(kind.table, Probe {});
        if (read.probe->width == 0)
            read.probe.reset();
    }
    QVariantList params;
    QString sql = QStringLiteral("SELECT ") + kSchemeColumns;
    if (read.probe) {
        sql += QStringLiteral(", ") + highestSql(kind, *read.probe) + QStringLiteral(" AS Highest");
        params = read.probe->params();
    }
    params << module;
    const db::Rows rows = company.select(sql + kSchemesOf, params);
    for (const db::Rows::Row &row : rows)
        read.schemes.append(schemeOf(row));
    if (read.probe && !rows.isEmpty())
        read.highest = rows.first().value(rows.columnCount() - 1);
    return read;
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

    const std::optional<Probe> probe = probeOf(scheme, width);
    qint64 highest = -1;
    if (probe && probe == read.probe) {
        highest = serialOf(read.highest, *probe);
    } else if (probe) {
        highest = highestSerial(company, kind, *probe);
        QMutexLocker lock(&lastProbes().mutex);
        lastProbes().byTable.insert(kind.table, *probe);
    }
    // The probe reads the scheme's exact shape; a number the books hold in another spelling
    // (blanks after it, its letters in another case) is the same number all the same, as the
    // look-up of a stored number takes it, and the one after it is proposed instead.
    for (qint64 next = highest < 0 ? scheme.StartNumber : highest + 1;; ++next) {
        const QString digits = QString::number(next);
        if (next < 0 || next > scheme.EndNumber || digits.size() > width) {
            result.message = QStringLiteral("Document Numbering ") + scheme.DocDesc
                + QStringLiteral(" Has No Number Left, Please Add a New Numbering Scheme.");
            return;
        }
        const QString number = scheme.Prefix + digits.rightJustified(width, QLatin1Char('0')) + scheme.Suffix;
        if (!storedNumber(company, QString(kind.table), number)) {
            result.number = number;
            return;
        }
    }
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

std::optional<QString> storedNumber(db::Connection &company, QStringView table, const QString &typed)
{
    const QString number = masters::typedName(typed);
    if (number.isEmpty())
        return std::nullopt;
    const QString select = QStringLiteral("SELECT VNo FROM %1 WHERE ").arg(table);
    // The key itself is found by its index; only a number not found so is read through the
    // fold, which no index holds.
    db::Rows rows = company.select(select + QStringLiteral("VNo = ?"), { number });
    if (rows.isEmpty())
        rows = company.select(select + masters::comparedExpression(u"RTRIM(VNo)") + QStringLiteral(" = ")
                                  + masters::comparedExpression(u"?") + QStringLiteral(" ORDER BY VNo"),
                              { number });
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().text(0);
}

} // namespace vantrel
