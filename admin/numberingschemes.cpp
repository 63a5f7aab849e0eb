#include "admin/numberingschemes.h"

#include "core/catalogue/kinds.h"
#include "core/catalogue/masternames.h"
#include "core/catalogue/shortcodes.h"
#include "core/entry/recordstamps.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel::admin {

namespace {

SchemeRecord schemeOf(const db::Rows::Row &row)
{
    SchemeRecord s;
    s.docCode = int(row.integer(u"DocCode"));
    s.module = row.text(u"Module").trimmed();
    s.description = row.text(u"DocDesc");
    s.user = row.text(u"UserName");
    s.start = row.date(u"StartDate");
    s.startMiti = row.text(u"StartMiti");
    s.end = row.date(u"ENDDate");
    s.endMiti = row.text(u"ENDMiti");
    const QString type = row.text(u"NumberingType").trimmed().toUpper();
    s.type = type == QLatin1String("A") ? u'A' : type == QLatin1String("C") ? u'C' : u'N';
    s.prefix = row.text(u"Prefix");
    s.suffix = row.text(u"Suffix");
    s.totalLength = int(row.integer(u"TotLenght"));
    s.fillZero = row.text(u"FillZero").trimmed() == QLatin1String("1");
    s.startNumber = row.integer(u"StartNumber");
    s.endNumber = row.integer(u"EndNumber");
    s.currentNumber = row.integer(u"CurrentNum");
    s.disabled = row.text(u"Enabled").trimmed() == QLatin1String("1");
    return s;
}

std::optional<SchemeRecord> first(const db::Rows &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return schemeOf(rows.first());
}

stamps::StoredRecord storedScheme(int docCode)
{
    return { u"Documentnumbering"_s, u"DocCode"_s, docCode };
}

QString flag(bool on)
{
    return on ? u"1"_s : u"0"_s;
}

} // namespace

const QList<NumberingModule> &numberingModules()
{
    static const QList<NumberingModule> modules = [] {
        QList<NumberingModule> result;
        for (const DocumentKind *kind : moduleKinds())
            result.append({ kind->moduleName(), kind->source });
        return result;
    }();
    return modules;
}

QString numberingTable(const QString &code)
{
    const DocumentKind *kind = findDocumentKind(code.trimmed());
    return kind && kind->numbered ? QString(kind->table) : QString();
}

QString documentNumber(const QString &prefix, qint64 serial, int places, const QString &suffix)
{
    return prefix + QString::number(serial).rightJustified(qMax(places, 0), u'0') + suffix;
}

QString schemeBrowseQuery()
{
    return u"SELECT * FROM Documentnumbering ORDER BY Module, DocDesc, DocCode"_s;
}

std::optional<SchemeRecord> readScheme(db::Connection &company, const QString &module,
                                       const QString &description)
{
    const QVariant docCode = company.scalar(
        u"SELECT DocCode FROM Documentnumbering WHERE DocDesc = ? AND Module = ? ORDER BY DocCode LIMIT 1"_s,
        { masters::typedName(description), module.trimmed() });
    if (!docCode.isValid() || docCode.isNull())
        return std::nullopt;
    return readScheme(company, docCode.toInt());
}

std::optional<SchemeRecord> readScheme(db::Connection &company, int docCode)
{
    // Read before the row: a save on another desk in between shows as a change at this
    // desk's save, never as what it read.
    const QString stamp = stamps::readStamp(company, storedScheme(docCode));
    std::optional<SchemeRecord> scheme
        = first(company.select(u"SELECT * FROM Documentnumbering WHERE DocCode = ?"_s, { docCode }));
    if (scheme)
        scheme->stamp = stamp;
    return scheme;
}

QString lengthRefusal(int totalLength, const QString &prefix, const QString &suffix)
{
    if (totalLength <= prefix.trimmed().size() + suffix.trimmed().size())
        return u"Document Numbering Length Cannot be Less Than Equal to Total Prefix and Suffix Length."_s;
    if (totalLength > DocumentNumberLength)
        return u"Document Numbering Length Cannot be More Than %1."_s.arg(DocumentNumberLength);
    return {};
}

QString currentNumberRefusal(qint64 current, qint64 start, qint64 end)
{
    if (current < start || current > end)
        return u"Document Numbering Current Number Must be Between Start Number and End Number."_s;
    return {};
}

SaveOutcome saveScheme(db::Connection &company, RecordMode mode, const SchemeRecord &s)
{
    db::Transaction unit(company, db::Transaction::Write);
    if (const auto stale = stamps::staleRefusal(company, storedScheme(s.docCode), s.stamp, mode,
                                                u"Document Numbering "_s + masters::typedName(s.description)))
        return SaveOutcome::refused(*stale);
    if (mode == RecordMode::Delete) {
        company.execute(u"DELETE FROM Documentnumbering WHERE DocCode = ?"_s, { s.docCode });
        stamps::restamp(company, storedScheme(s.docCode), mode);
        unit.commit();
        return SaveOutcome::savedAs(QString::number(s.docCode));
    }
    const int docCode = mode == RecordMode::New
        ? int(GetNextSerial(company, u"Documentnumbering"_s, u"DocCode"_s))
        : s.docCode;
    const QVariantList values { s.module.trimmed(),
                                masters::typedName(s.description),
                                s.user,
                                s.start,
                                s.startMiti,
                                s.end,
                                s.endMiti,
                                QString(s.type),
                                s.prefix,
                                s.suffix,
                                s.totalLength,
                                flag(s.fillZero),
                                s.startNumber,
                                s.endNumber,
                                s.currentNumber,
                                flag(s.disabled),
                                docCode };
    if (mode == RecordMode::New) {
        company.execute(
            u"INSERT INTO Documentnumbering (Module, DocDesc, UserName, StartDate, StartMiti, ENDDate, "
            u"ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
            u"CurrentNum, Enabled, DocCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            values);
    } else if (company.execute(
                   u"UPDATE Documentnumbering SET Module = ?, DocDesc = ?, UserName = ?, StartDate = ?, "
                   u"StartMiti = ?, ENDDate = ?, ENDMiti = ?, NumberingType = ?, Prefix = ?, Suffix = ?, "
                   u"TotLenght = ?, FillZero = ?, StartNumber = ?, EndNumber = ?, CurrentNum = ?, "
                   u"Enabled = ? WHERE DocCode = ?"_s,
                   values)
               == 0) {
        throw db::Error(db::ErrorKind::Other, u"Document Numbering Does Not Exists."_s);
    }
    stamps::restamp(company, storedScheme(docCode), mode);
    unit.commit();
    return SaveOutcome::savedAs(QString::number(docCode));
}

} // namespace vantrel::admin
