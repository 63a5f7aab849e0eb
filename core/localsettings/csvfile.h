#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <stdexcept>

namespace vantrel::localsettings {

// What goes wrong while the shipped data files are read: the file, line and what is
// wrong, in words the person correcting the file can act on.
class DataError : public std::runtime_error
{
public:
    explicit DataError(const QString &message)
        : std::runtime_error(message.toStdString())
    { }
};

// A comma-separated file with a header line. Fields may be put in double quotes (a
// doubled quote inside stands for one); an empty field without quotes is "no value"
// (an invalid QVariant) while "" is the empty text, so that a file can say which of the
// two a column holds.
struct CsvFile
{
    QString path;
    QStringList header;
    QList<QVariantList> rows; // each as long as the header
    QList<int> lines; // the line each row starts on, for messages

    static CsvFile read(const QString &path);
    static CsvFile parse(const QString &path, const QString &text);
};

} // namespace vantrel::localsettings
