/*
 * Splits CSV text into a header and rows in one pass over its characters. parse gathers characters
 * into a field, endField closes the field into the record, and endRecord takes the first record as
 * the header and later ones as rows.
 */
#include "core/localsettings/csvfile.h"

#include <QtCore/QFile>

using namespace Qt::StringLiterals;

namespace vantrel::localsettings {

CsvFile CsvFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(u"%1: %2"_s.arg(path, file.errorString()));
    return parse(path, QString::fromUtf8(file.readAll()));
}

CsvFile CsvFile::parse(const QString &path, const QString &text)
{
    CsvFile csv;
    csv.path = path;
    QVariantList record;
    QString field;
    bool quoted = false; // the field was written in quotes
    bool inQuotes = false;
    int line = 1;
    int recordLine = 1;
    const auto endField = [&] {
        if (quoted)
            record.append(field.isNull() ? u""_s : field); // "" is the empty text, not Null
        else
            record.append(field.isEmpty() ? QVariant() : QVariant(field));
        field.clear();
        quoted = false;
    };
    const auto endRecord = [&] {
        endField();
        // An empty line ends as one field without a value and is skipped, also before the header.
        // A line holding only "" counts as a record.
        const bool blank = record.size() == 1 && !record.first().isValid();
        if (!blank) {
            if (csv.header.isEmpty()) {
                for (const QVariant &name : record)
                    csv.header.append(name.toString().trimmed());
            } else if (record.size() != csv.header.size()) {
                throw DataError(u"%1, line %2: %3 fields where the header has %4."_s.arg(path)
                                    .arg(recordLine)
                                    .arg(record.size())
                                    .arg(csv.header.size()));
            } else {
                csv.rows.append(record);
                csv.lines.append(recordLine);
            }
        }
        record.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            // The second quote of a pair is skipped, so "a""b" gives a"b.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at its start; in 5" it is an ordinary character.
        if (c == u'"' && field.isEmpty() && !quoted) {
            inQuotes = quoted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            endRecord();
            recordLine = ++line;
        } else if (c != u'\r') {
            field += c;
        }
    }
    if (inQuotes)
        throw DataError(u"%1, line %2: a quoted field is not closed."_s.arg(path).arg(recordLine));
    // Closes a last line without a line break; after a final break it finds a blank record, which
    // is dropped.
    endRecord();
    if (csv.header.isEmpty())
        throw DataError(u"%1: the file has no header line."_s.arg(path));
    return csv;
}

} // namespace vantrel::localsettings
