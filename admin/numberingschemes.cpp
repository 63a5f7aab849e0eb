/*
 * Reads, checks and saves the numbering schemes, and builds document numbers from a prefix, a
 * padded serial and a suffix. The refusal functions return the message to show, or an empty text
 * when the value is accepted, so callers can chain them. Reading attaches a stamp to the scheme,
 * and saving compares it before anything is written. The save applies the range rule itself,
 * against the row as stored at that moment, while the length and date checks are left to the
 * caller.
 */
#include "admin/numberingschemes.h"

#include "core/catalogue/kinds.h"
#include "core/catalogue/masternames.h"
#include "core/catalogue/shortcodes.h"
#include "core/entry/recordstamps.h"
#include "platform/db/connection.h"

using namespace Qt::StringLiterals;

namespace vantrel::admin {

namespace {

// Columns are fetched by name, so the row must come from a query that selects them all, as the
// SELECT * queries here do. Codes and flags are trimmed before they are compared, while prefix and
// suffix keep their blanks.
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
    // Any text other than A or C, an empty one included, reads as numeric; " c " is trimmed and
    // raised to C first.
    s.type = type == QLatin1String("A") ? u'A' : type == QLatin1String("C") ? u'C' : u'N';
    s.prefix = row.text(u"Prefix");
    s.suffix = row.text(u"Suffix");
    s.totalLength = int(row.integer(u"TotLenght"));
    s.fillZero = row.text(u"FillZero").trimmed() == QLatin1String("1");
    s.startNumber = row.integer(u"StartNumber");
    s.endNumber = row.integer(u"EndNumber");
    s.currentNumber = row.integer(u"CurrentNum");
    // The column's sense is the reverse of its name: "1" in Enabled marks a disabled scheme. The
    // save writes it the same way round, and both places must change together.
    s.disabled = row.text(u"Enabled").trimmed() == QLatin1String("1");
    return s;
}

std::optional<SchemeRecord> first(const db::Rows &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return schemeOf(rows.first());
}

// The stamp is tied to DocCode, so it still finds its scheme after the description or module is
// edited.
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
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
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
    // An unknown code and a kind that is not numbered both give an empty name, which callers must
    // test before putting it into SQL.
    const DocumentKind *kind = findDocumentKind(code.trimmed());
    return kind && kind->numbered ? QString(kind->table) : QString();
}

QString documentNumber(const QString &prefix, qint64 serial, int places, const QString &suffix)
{
    // A negative number of places counts as 0. Padding never cuts: "SB-", 12345, 3 and "/A" give
    // "SB-12345/A".
    return prefix + QString::number(serial).rightJustified(qMax(places, 0), u'0') + suffix;
}

QString schemeBrowseQuery()
{
    return u"SELECT * FROM Documentnumbering ORDER BY Module, DocDesc, DocCode"_s;
}

std::optional<SchemeRecord> readScheme(db::Connection &company, const QString &module,
                                       const QString &description)
{
    // Only the code is looked up here, the lowest one if the name occurs twice; the overload below
    // then reads stamp and row in their proper order.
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
    // Blanks at the ends of prefix and suffix are not counted. With "SB-" and "/80" a length of 6
    // is refused, while 7 leaves room for one digit.
    if (totalLength <= prefix.trimmed().size() + suffix.trimmed().size())
        return u"Document Numbering Length Cannot be Less Than Equal to Total Prefix and Suffix Length."_s;
    if (totalLength > DocumentNumberLength)
        return u"Document Numbering Length Cannot be More Than %1."_s.arg(DocumentNumberLength);
    return {};
}

QString startEndRefusal(qint64 start, qint64 end)
{
    // Equal limits pass and give a range of a single number.
    if (start > end)
        return u"Document Numbering Start Number Cannot be More Than End Number."_s;
    return {};
}

QString currentNumberRefusal(qint64 current, qint64 start, qint64 end)
{
    // 0 means nothing numbered yet, not a number below the start; the next number comes
    // from the documents, never from it.
    if (current != 0 && (current < start || current > end))
        return u"Document Numbering Current Number Must be Between Start Number and End Number."_s;
    return {};
}

QString rangeRefusal(const SchemeRange &toStore, const std::optional<SchemeRange> &stored)
{
    // A stored range of 100 to 50 passes while untouched, but changing its end to 60 brings it
    // under the rule, and it is refused.
    if (stored && *stored == toStore)
        return {};
    if (QString refusal = startEndRefusal(toStore.start, toStore.end); !refusal.isEmpty())
        return refusal;
    return currentNumberRefusal(toStore.current, toStore.start, toStore.end);
}

EntryDateCheck schemeDateCheck(db::Connection &local, const QString &text, bool adDates, const QString &what)
{
    EntryDateCheck check;
    const TypedDay typed = ReadTypedDay(local, text, adDates);
    // The text must first name a day, since the table check below needs a valid one. The accepted
    // mark is set only after both checks have passed.
    if (!typed.day.isValid()) {
        check.message = adDates ? u"Invalid Date."_s : u"Invalid Miti."_s;
        return check;
    }
    if (const DateTableRange range = dateTableRange(local); !range.contains(typed.day)) {
        check.message = outsideDateTableMessage(what, range);
        return check;
    }
    check.accepted = true;
    check.day = typed.day;
    check.miti = typed.miti;
    return check;
}

SaveOutcome saveScheme(db::Connection &company, RecordMode mode, const SchemeRecord &s, SchemeKept kept)
{
    db::Transaction unit(company, db::Transaction::Write);
    if (const auto stale = stamps::staleRefusal(company, storedScheme(s.docCode), s.stamp, mode,
                                                u"Document Numbering "_s + masters::typedName(s.description)))
        return SaveOutcome::refused(*stale);
    // Deletion is finished before the range rule is reached, so a scheme with an unacceptable
    // range can still be removed.
    if (mode == RecordMode::Delete) {
        company.execute(u"DELETE FROM Documentnumbering WHERE DocCode = ?"_s, { s.docCode });
        stamps::restamp(company, storedScheme(s.docCode), mode);
        unit.commit();
        return SaveOutcome::savedAs(QString::number(s.docCode));
    }
    // The range is weighed as it will be stored, a kept current number as it is stored now.
    std::optional<SchemeRange> stored;
    SchemeRange range { s.startNumber, s.endNumber, s.currentNumber };
    if (mode == RecordMode::Edit) {
        const db::Rows rows = company.select(
            u"SELECT StartNumber, EndNumber, CurrentNum FROM Documentnumbering WHERE DocCode = ?"_s,
            { s.docCode });
        // If the row is gone, the range is judged like a new scheme's, and the UPDATE further down
        // then fails for want of a row.
        if (!rows.isEmpty()) {
            const db::Rows::Row &row = rows.first();
            stored = SchemeRange { row.integer(0), row.integer(1), row.integer(2) };
            // The stored current number replaces the one in the record: with 40 stored and kept, a
            // new range of 1 to 30 is refused even if the record says 0.
            if (kept.currentNumber)
                range.current = stored->current;
        }
    }
    if (const QString refusal = rangeRefusal(range, stored); !refusal.isEmpty())
        return SaveOutcome::refused(refusal);
    // The next code is taken inside the same unit of work as the insert that uses it.
    const int docCode = mode == RecordMode::New
        ? int(GetNextSerial(company, u"Documentnumbering"_s, u"DocCode"_s))
        : s.docCode;
    // The columns in the order the insert writes them, each with whether an EDIT leaves it.
    const struct
    {
        QLatin1String column;
        QVariant value;
        bool keptInEdit;
    } columns[] = {
        { QLatin1String("Module"), s.module.trimmed(), false },
        { QLatin1String("DocDesc"), masters::typedName(s.description), false },
        { QLatin1String("UserName"), s.user, false },
        { QLatin1String("StartDate"), s.start, kept.start },
        { QLatin1String("StartMiti"), s.startMiti, kept.start },
        { QLatin1String("ENDDate"), s.end, kept.end },
        { QLatin1String("ENDMiti"), s.endMiti, kept.end },
        { QLatin1String("NumberingType"), QString(s.type), false },
        { QLatin1String("Prefix"), s.prefix, false },
        { QLatin1String("Suffix"), s.suffix, false },
        { QLatin1String("TotLenght"), s.totalLength, false },
        { QLatin1String("FillZero"), flag(s.fillZero), false },
        { QLatin1String("StartNumber"), s.startNumber, false },
        { QLatin1String("EndNumber"), s.endNumber, false },
        { QLatin1String("CurrentNum"), s.currentNumber, kept.currentNumber },
        { QLatin1String("Enabled"), flag(s.disabled), false },
    };
    QStringList names;
    QVariantList values;
    for (const auto &c : columns) {
        // The kept marks count only for an EDIT; a NEW writes every column whatever they say.
        if (mode == RecordMode::Edit && c.keptInEdit)
            continue;
        names << QString(c.column);
        values << c.value;
    }
    // The code goes last because it fills the final placeholder in both statements: the DocCode
    // column of the INSERT and the WHERE of the UPDATE.
    values << docCode;
    // The INSERT takes its placeholders from the values, code included, so 16 columns give 17
    // marks. In the UPDATE, joining with " = ?, " leaves the last name without its mark, which the
    // fixed " = ?" in the text supplies.
    if (mode == RecordMode::New) {
        company.execute(u"INSERT INTO Documentnumbering (%1, DocCode) VALUES (%2)"_s.arg(
                            names.join(u", "_s), QStringList(values.size(), u"?"_s).join(u", "_s)),
                        values);
    } else if (company.execute(
                   u"UPDATE Documentnumbering SET %1 = ? WHERE DocCode = ?"_s.arg(names.join(u" = ?, "_s)),
                   values)
               == 0) {
        // No row was matched, so the scheme does not exist. Throwing here skips both the stamp and
        // the commit.
        throw db::Error(db::ErrorKind::Other, u"Document Numbering Does Not Exists."_s);
    }
    // The new stamp is written before the commit, so scheme and stamp are stored together.
    stamps::restamp(company, storedScheme(docCode), mode);
    unit.commit();
    return SaveOutcome::savedAs(QString::number(docCode));
}

} // namespace vantrel::admin
