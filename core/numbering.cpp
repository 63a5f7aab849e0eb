#include "core/numbering.h"

#include "core/dates.h"
#include "core/kinds.h"
#include "core/session.h"
#include "platform/db/connection.h"

#include <limits>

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

// The highest serial among the saved numbers of the scheme's shape inside its range;
// -1 when there is none. Only plain digits count as a serial: a looser numeric test would
// take " 42", "4.2" or "4e1" for numbers.
//
// One backward probe of the number column's index: every number of the scheme's exact
// shape with a serial in the range lies between the range's first and last number written
// in that shape (same prefix and suffix, digits of one width, so the collation orders them
// by their digits on both engines), and the first of those, read from the top, whose middle
// is all digits is the highest. Numbers of other shapes inside the bounds are passed over
// by the shape and digit tests.
qint64 highestSerial(db::Connection &company, const DocumentKind &kind, const NumberingScheme &scheme,
                     int width)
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
        return -1;
    const auto numbered = [&](qint64 serial) -> QString {
        return scheme.Prefix + QString::number(serial).rightJustified(width, QLatin1Char('0')) + scheme.Suffix;
    };
    const QString shape
        = likeLiteral(scheme.Prefix) + QString(width, QLatin1Char('_')) + likeLiteral(scheme.Suffix);
    const QVariant highest = company.scalar(
        QStringLiteral("SELECT VNo FROM ") + kind.table
            + QStringLiteral(" WHERE VNo BETWEEN ? AND ? AND VNo LIKE ? ESCAPE '!' "
                             "AND isdigits(SUBSTR(VNo, ?, ?)) = 1 ORDER BY VNo DESC LIMIT 1"),
        { numbered(low), numbered(high), shape, qint64(scheme.Prefix.size() + 1), width });
    if (highest.isNull())
        return -1;
    bool ok = false;
    const qint64 serial = highest.toString().mid(scheme.Prefix.size(), width).toLongLong(&ok);
    return ok ? serial : -1;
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
    return s;
}

// Sets the mask, the box and, for 'A' and 'N' schemes, the next number of `scheme`.
void proposeNumber(db::Connection &company, const DocumentKind &kind, const NumberingScheme &scheme,
                   DocumentNumber &result)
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

    const qint64 highest = highestSerial(company, kind, scheme, width);
    const qint64 next = highest < 0 ? scheme.StartNumber : highest + 1;
    const QString digits = QString::number(next);
    if (next < 0 || next > scheme.EndNumber || digits.size() > width) {
        result.message = QStringLiteral("Document Numbering ") + scheme.DocDesc
            + QStringLiteral(" Has No Number Left, Please Add a New Numbering Scheme.");
        return;
    }
    result.number = scheme.Prefix + digits.rightJustified(width, QLatin1Char('0')) + scheme.Suffix;
}

} // namespace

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
    for (const db::Rows::Row &row : company.select(
             QStringLiteral("SELECT DocCode, Module, DocDesc, NumberingType, Prefix, Suffix, TotLenght, "
                            "StartNumber, EndNumber, StartDate, ENDDate, StartMiti, ENDMiti "
                            "FROM Documentnumbering WHERE DocCode IS NOT NULL AND Module = ? "
                            "ORDER BY DocDesc, DocCode"),
             { module }))
        schemes.append(schemeOf(row));
    return schemes;
}

bool needsSchemeChooser(const QList<NumberingScheme> &schemes, const QString &schemeName)
{
    return schemes.size() > 1 && schemeName.isEmpty();
}

SchemeChoiceLine schemeChoiceLine(const NumberingScheme &scheme)
{
    SchemeChoiceLine line;
    line.description = scheme.DocDesc;
    if (scheme.NumberingType == QLatin1String("A"))
        line.type = QStringLiteral("Auto");
    else if (scheme.NumberingType == QLatin1String("C"))
        line.type = QStringLiteral("Alphanumeric");
    else if (scheme.NumberingType == QLatin1String("N"))
        line.type = QStringLiteral("Numeric");
    if (session().adDates()) {
        line.startDate = FormatDateDMY(scheme.StartDate);
        line.endDate = FormatDateDMY(scheme.ENDDate);
    } else {
        line.startDate = scheme.StartMiti;
        line.endDate = scheme.ENDMiti;
    }
    return line;
}

DocumentNumber GenerateDocumentNo(db::Connection &company, const QString &module, const QString &schemeName,
                                  const SchemeChooser &chooseScheme)
{
    const DocumentKind &kind = requireKind(module);
    DocumentNumber result;
    result.schemeName = schemeName;
    const QList<NumberingScheme> schemes = NumberingSchemes(company, module);
    if (schemes.isEmpty())
        return result;
    if (schemes.size() == 1)
        result.schemeName = schemes.first().DocDesc;
    else if (needsSchemeChooser(schemes, schemeName))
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

    proposeNumber(company, kind, *scheme, result);
    return result;
}

DocumentNumber TakeDocumentNo(db::Connection &company, const QString &module, const QString &schemeName)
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
    for (const NumberingScheme &scheme : NumberingSchemes(company, module)) {
        if (scheme.DocDesc.compare(schemeName, Qt::CaseInsensitive) == 0) {
            proposeNumber(company, kind, scheme, result);
            return result;
        }
    }
    throw db::Error(db::ErrorKind::Other,
                    QStringLiteral("The document numbering %1 does not exist.").arg(schemeName));
}

} // namespace vantrel
