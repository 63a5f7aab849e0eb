#pragma once

#include <QtCore/QChar>
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <optional>

namespace vantrel::db {
class Connection;
}

// Numbers of new vouchers and documents, proposed from the numbering schemes of their
// kind (table Documentnumbering). A number is the scheme's prefix, its serial padded
// with "0" to the digit width (the total length less prefix and suffix), and its suffix:
// prefix "SI-", suffix "/81", total length 12 give SI-000042/81 for serial 42. There is
// no counter: the next serial is one above the highest among the kind's saved numbers of
// the scheme's shape whose digits are plain digits inside the scheme's range, in whatever
// spelling the books hold them (blanks after it, letter case: the same number to
// `storedNumber`), or the range's start when there is none, so that no number proposed is
// one a document already has. One statement finds it. A range with no number left is said so
// rather than answered with a number outside it. A scheme marked disabled numbers nothing, and
// one numbers only the documents dated within its validity (StartDate to ENDDate).
namespace vantrel {

// One numbering scheme, a row of Documentnumbering. Prefix and suffix are trimmed; Null
// numbers read as 0.
struct NumberingScheme
{
    int DocCode = 0;
    QString Module;
    QString DocDesc;
    // 'A' automatic, 'N' numeric, 'C' alphanumeric; anything else numbers nothing.
    QString NumberingType;
    QString Prefix;
    QString Suffix;
    int TotalLength = 0; // the column TotLenght
    qint64 StartNumber = 0;
    qint64 EndNumber = 0;
    QDate StartDate;
    QDate ENDDate;
    QString StartMiti;
    QString ENDMiti;
    // The column Enabled holds '1' when the scheme's "Disable" box is ticked.
    bool disabled = false;

    // Whether the scheme numbers a document dated `day`: it is not disabled and the day
    // lies within its validity. An invalid day is not judged by the dates.
    bool usableOn(const QDate &day) const;
    // TotalLength less the lengths of prefix and suffix.
    int digitWidth() const { return TotalLength - int(Prefix.size() + Suffix.size()); }
};

// True for the 21 module codes that number vouchers and documents ("JV", "SB", "BOM" ...).
bool isNumberedModule(const QString &module);
// The title of the scheme chooser for `module` ("Sales Invoice Document Numbering Schem");
// the chooser's own default title for any other text.
QString numberingSchemeTitle(const QString &module);

// The schemes of `module`, in DocDesc order. Throws db::Error for a module that is not
// numbered or when the table cannot be read.
QList<NumberingScheme> NumberingSchemes(db::Connection &company, const QString &module);

// The user chooses among several schemes only when the form has no scheme chosen yet:
// a kind with one scheme, or none, never asks.
bool needsSchemeChooser(const QList<NumberingScheme> &schemes, const QString &schemeName);

// One line of the scheme chooser: description, kind of numbering ("Auto",
// "Alphanumeric", "Numeric" or empty), and the scheme's first and last dates as
// "dd/mm/yyyy" or, without `adDates`, as their stored Miti.
struct SchemeChoiceLine
{
    QString description;
    QString type;
    QString startDate;
    QString endDate;
};
SchemeChoiceLine schemeChoiceLine(const NumberingScheme &scheme, bool adDates);

// Asks the user to choose among `schemes` under `title`; gives the chosen DocDesc, or
// the empty text when the user cancelled or closed the chooser.
using SchemeChooser = std::function<QString(const QList<NumberingScheme> &schemes, const QString &title)>;

// The input mask of a number box: `prefix` and `suffix` as fixed text around `places`
// positions of `place` ('9' an optional digit, 'C' an optional character). A null
// `place` is no mask.
struct NumberMask
{
    QString prefix;
    int places = 0;
    QChar place;
    QString suffix;

    bool isNone() const { return place.isNull(); }
    bool operator==(const NumberMask &) const = default;
};

// What the number box of a new document gets.
struct DocumentNumber
{
    // The scheme used; when none applies, the name as given or as the chooser left it.
    QString schemeName;
    // False when no scheme applies: the box keeps its mask and text, and its text is
    // selected so that the user types any number.
    bool schemeApplied = false;
    // The box's new mask, set after clearing the old one, which empties its text.
    NumberMask mask;
    // Automatic schemes close the box to typing.
    bool boxEnabled = true;
    // The proposed number ('A' and 'N' schemes); empty when none is proposed.
    QString number;
    // An information message for the user: the scheme has no number left.
    QString message;
};

// Prepares the number box of a new document of `module` dated `day`. Only the schemes
// usable on that day take part (an invalid day leaves the dates out). `schemeName` is
// the scheme the form kept (the empty text after New); a kept scheme that is disabled or
// not valid on the day counts as none kept. With several schemes and no name
// `chooseScheme` is asked.
// Throws db::Error for a module that is not numbered or when the tables cannot be read.
DocumentNumber GenerateDocumentNo(db::Connection &company, const QString &module, const QString &schemeName,
                                  const SchemeChooser &chooseScheme, const QDate &day = {});

// Takes the number of a document being saved on the automatic or numeric scheme
// `schemeName` of `module`, inside the save's unit of work, which must be open: the scheme
// is locked until the unit ends (its row on PostgreSQL; on SQLite the database's write
// lock, which a unit begun as db::Transaction::Write holds from its start), then the next
// number is found as GenerateDocumentNo finds it. Two desks saving at once thus take two
// numbers: the second waits for the first to end its unit and then finds its number
// saved. Gives the number taken, or, without a number, the message saying why: the scheme
// has no number left, is disabled, or does not number documents dated `day` (an invalid
// day is not judged); no number for schemes that number nothing. Throws db::Error outside
// a unit of work, for a scheme that does not exist, or when the lock cannot be had. The
// message writes the scheme's dates as AD dates or, without `adDates`, as Miti.
DocumentNumber TakeDocumentNo(db::Connection &company, const QString &module, const QString &schemeName,
                              const QDate &day, bool adDates);

// The number of a stored voucher or document of `table` (its master table, whose key is VNo)
// that `typed` names, as the books hold it: the same text first, else a number that differs
// from it only by blanks after either or by letter case, as the engine compares names. A
// number an earlier release or an import stored with blanks after it thus loads, is edited
// and deleted under its own key, and a new number that differs from it only so is taken.
// Nothing when no stored number matches. Throws db::Error.
std::optional<QString> storedNumber(db::Connection &company, QStringView table, const QString &typed);

// The stored number of each of `typed` in `table`, as storedNumber gives it, found in one
// reading of the numbers that begin, in any spelling, as all the typed ones do: for many
// numbers at once, where a look-up of each reads the whole table for every number not stored
// as typed. Throws db::Error.
QList<std::optional<QString>> storedNumbers(db::Connection &company, QStringView table, const QStringList &typed);

} // namespace vantrel
