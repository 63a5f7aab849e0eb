#pragma once

#include "core/entry/recordmode.h"
#include "core/entry/saveoutcome.h"

#include <QtCore/QChar>
#include <QtCore/QDate>
#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

// The numbering schemes of the open company (Documentnumbering) as the administration
// keeps them, and the shape of a document number: the prefix, a serial padded on the
// left with "0" to a number of places (a longer serial is written whole), the suffix.
namespace vantrel::admin {

// One document kind of the module lists: the text the list shows and the Source code a
// scheme stores.
struct NumberingModule
{
    QLatin1String item;
    QLatin1String code;
};
// The 21 numbered kinds in list order, named as the catalogue's module lists name them.
const QList<NumberingModule> &numberingModules();
// The master table whose VNo holds the numbers of `code`; empty for any other text.
QString numberingTable(const QString &code);

// The longest document number VNo holds.
inline constexpr int DocumentNumberLength = 15;

// prefix + serial padded with "0" to `places` + suffix ("SB-" 7 3 "" gives "SB-007").
QString documentNumber(const QString &prefix, qint64 serial, int places, const QString &suffix);

struct SchemeRecord
{
    int docCode = 0;
    QString module;
    QString description;
    QString user;
    QDate start;
    QString startMiti;
    QDate end;
    QString endMiti;
    QChar type = u'N'; // 'A' automatic, 'C' alphanumeric, 'N' numeric
    QString prefix;
    QString suffix;
    int totalLength = 0; // TotLenght
    bool fillZero = false;
    qint64 startNumber = 0;
    qint64 endNumber = 0;
    qint64 currentNumber = 0;
    bool disabled = false; // Enabled '1'
    QString stamp {}; // read with the scheme: the stamp its last save left (core/entry/recordstamps.h)
};

// The browse list: every scheme by kind and description.
QString schemeBrowseQuery();
// The scheme of `module` named `description`, or of its DocCode, with the stamp it carries
// read before it.
std::optional<SchemeRecord> readScheme(db::Connection &company, const QString &module,
                                       const QString &description);
std::optional<SchemeRecord> readScheme(db::Connection &company, int docCode);

// The length must leave room for digits and fit the number column: "Document Numbering
// Length Cannot be Less Than Equal to Total Prefix and Suffix Length." when it does not
// exceed prefix and suffix together, "Document Numbering Length Cannot be More Than 15."
// beyond the column; empty when accepted.
QString lengthRefusal(int totalLength, const QString &prefix, const QString &suffix);
// "Document Numbering Current Number Must be Between Start Number and End Number." when
// the current number lies outside the range (either limit itself is accepted); empty when
// accepted.
QString currentNumberRefusal(qint64 current, qint64 start, qint64 end);

// Saves by mode in one unit of work: NEW gives the scheme the next DocCode (the highest
// plus 1, 1 for the first) and writes it; EDIT rewrites the scheme `docCode`; DELETE
// removes it. EDIT and DELETE of a scheme changed or deleted on another desk since it was
// read are refused with nothing written; documents taking numbers meanwhile write nothing
// to the scheme (their next number comes from the documents themselves) and are no change.
// Saved, gives the DocCode written as its number. Throws db::Error.
SaveOutcome saveScheme(db::Connection &company, RecordMode mode, const SchemeRecord &scheme);

} // namespace vantrel::admin
