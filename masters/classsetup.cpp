/*
 * Reads and writes the rows of ClassSetup, one for each segment number. A caller first takes a
 * segment from classSegment together with its stamp, and later hands the same value back to
 * saveClassSegment as the state it showed. The save judges the typed texts first, then opens a
 * write transaction in which it compares stamps, checks the order of segments and replaces the
 * row. A length of 0 travels the same path as a removal.
 */
#include "masters/classsetup.h"

#include "core/catalogue/masternames.h"
#include "core/entry/recordstamps.h"
#include "masters/accountmasters.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace vantrel::masters {

namespace {

// Shared by both breaks in the order: a new segment without its predecessor, and a removal with a
// later segment still set up.
const QString Serially = QStringLiteral("Class Segment Must be Use Serially");

// A typed length: its value, or nothing for a text that is no whole number.
std::optional<int> lengthOf(const QString &text)
{
    // " 4 " gives 4, while "3.5", "abc" and a number too large for an int give nothing.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The statement takes exactly one placeholder. The value is a QVariant because ClassSetup is asked
// with a number and Class with a digit as text.
bool exists(db::Connection &company, const QString &sql, const QVariant &segment)
{
    return !company.select(sql, { segment }).isEmpty();
}

stamps::StoredRecord stampedSegment(int segment)
{
    return { QStringLiteral("ClassSetup"), QStringLiteral("Segment"), segment };
}

// Whether segment n is still as the form showed it, asked under its lock: the refusal's
// words when another desk changed or removed it since, or set it up while the form showed
// none.
std::optional<QString> staleSegment(db::Connection &company, int segment,
                                    const std::optional<ClassSegment> &shown, bool removal)
{
    const QString what = QStringLiteral("Class Segment ") + segmentName(segment);
    const stamps::StoredRecord record = stampedSegment(segment);
    if (shown)
        return stamps::staleRefusal(company, record, shown->stamp,
                                    removal ? RecordMode::Delete : RecordMode::Edit, what);
    // With nothing shown, a segment still absent is just what the form saw, so the save may go on.
    if (stamps::storedState(company, record, QString()) == stamps::StoredState::Deleted)
        return std::nullopt;
    return stamps::staleMessage(what, stamps::StoredState::Changed, RecordMode::Edit);
}

} // namespace

std::optional<ClassSegment> classSegment(db::Connection &company, int segment)
{
    // Read before the row: a save on another desk between the two reads then leaves an old stamp
    // with the newer row, and this desk's save is refused instead of overwriting it.
    const QString stamp = stamps::readStamp(company, stampedSegment(segment));
    const db::Rows rows = company.select(
        QStringLiteral("SELECT Segment, ClassSegDesc, Lenght FROM ClassSetup WHERE Segment = ?"), { segment });
    if (rows.isEmpty())
        return std::nullopt;
    return ClassSegment { segment, rows.first().text(1), int(rows.first().integer(2)), stamp };
}

QString segmentLengthRefusal(const QString &length)
{
    if (length.trimmed().isEmpty())
        return QStringLiteral("Class Lenght Cannot Left Blank.");
    // Unreadable text becomes -1 and so shares the refusal of negative lengths, while 0 passes as
    // a removal.
    const int value = lengthOf(length).value_or(-1);
    if (value < 1 && value != 0)
        return QStringLiteral("Class Lenght Cannot Less Than One");
    if (value > 5)
        return QStringLiteral("Class Lenght Cannot Greater Than Five");
    return {};
}

bool segmentDescriptionTaken(db::Connection &company, const QString &description, int segment)
{
    // The description goes through typedName, as it does when stored, so both sides compare in the
    // same form.
    return !company
                .select(QStringLiteral("SELECT Segment FROM ClassSetup WHERE ClassSegDesc = ? AND Segment <> ?"),
                        { typedName(description), segment })
                .isEmpty();
}

SaveOutcome saveClassSegment(db::Connection &company, int segment, const QString &description,
                             const QString &length, const std::optional<ClassSegment> &shown)
{
    using F = SaveFocus;
    if (description.trimmed().isEmpty())
        return SaveOutcome::refused(QStringLiteral("Desctiption Cannot Left Blank."), F::Description);
    if (length.trimmed().isEmpty())
        return SaveOutcome::refused(QStringLiteral("Lenght Cannot Left Blank."), F::Length);
    const QString lengthRefusal = segmentLengthRefusal(length);
    if (!lengthRefusal.isEmpty())
        return SaveOutcome::refused(lengthRefusal, F::Length);
    // Holds a value here, from 0 to 5: segmentLengthRefusal has turned away unreadable text as -1.
    const int value = *lengthOf(length);
    try {
        db::Transaction transaction(company, db::Transaction::Write);
        if (const std::optional<QString> stale = staleSegment(company, segment, shown, value == 0))
            return SaveOutcome::refused(*stale);
        // A segment already set up skips the predecessor check; a new 3 needs 2, and 1 needs none.
        const bool known
            = exists(company, QStringLiteral("SELECT Segment FROM ClassSetup WHERE Segment = ?"), segment);
        // Segments are used one after another: a new one needs the one before it.
        if (segment >= 2 && !known
            && !exists(company, QStringLiteral("SELECT Segment FROM ClassSetup WHERE Segment = ?"), segment - 1))
            return SaveOutcome::refused(Serially, F::Segment);
        if (value == 0) {
            // The classes keep their segment as its digit.
            if (known && exists(company, QStringLiteral("SELECT ClassCode FROM Class WHERE Segment = ?"),
                                QString::number(segment)))
                return SaveOutcome::refused(
                    QStringLiteral("You Cannot Delete This Segment, Class of This Segemt if Already Defined."),
                    F::Length);
            // With 1, 2 and 3 set up, removing 2 finds 3 and is refused; only the last can go,
            // which keeps the numbers without gaps.
            if (exists(company, QStringLiteral("SELECT Segment FROM ClassSetup WHERE Segment > ?"), segment))
                return SaveOutcome::refused(Serially, F::Segment);
        }
        // One delete serves all cases: it clears the old row before an insert, does nothing for a
        // new segment, and is the whole work of a removal.
        company.execute(QStringLiteral("DELETE FROM ClassSetup WHERE Segment = ?"), { segment });
        if (value > 0)
            company.execute(QStringLiteral("INSERT INTO ClassSetup (Segment, ClassSegDesc, Lenght) VALUES (?, ?, ?)"),
                            { segment, typedName(description), value });
        // Stamped inside the transaction, so the row and its new stamp are committed together.
        stamps::restamp(company, stampedSegment(segment), value == 0 ? RecordMode::Delete : RecordMode::Edit);
        transaction.commit();
        return {};
    } catch (const db::Error &error) {
        if (error.isIntegrityViolation())
            return SaveOutcome::refused(QStringLiteral("Class Already In Used."));
        return SaveOutcome::failed(error.serverText());
    }
}

} // namespace vantrel::masters
