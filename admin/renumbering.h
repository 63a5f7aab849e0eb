#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vantrel::db {
class Connection;
}

// Renumbering the documents of one kind: the documents are selected by the shape of a
// numbering scheme or by a period of dates, and numbered anew from a start number in the
// text order of their present numbers. One unit of work changes the number everywhere it
// stands: the document and its lines, terms and details (which follow their master's key),
// its ledger and stock postings, the settlements made with it, the order and challan
// numbers later documents were made from, the bill of material a material issue names,
// the documents a return names, and the tax authority's queue. A reference follows however
// it spells the number (as storedNumber finds a document: blanks after it and letter case
// aside) and inside a return's list of several numbers joined by ",", where each number that
// moves is replaced and the others and the separators stay as stored. Each column holding
// the numbers moves in one statement, whatever their count; where a new number is the old
// number of another selected document, the documents first move to numbers of their own and
// then on to the new ones, so that a new number never meets an old one on its way. A list is
// rewritten once, straight to its new text. A
// document whose reference moved is stamped anew, as a moved document is. A record of the
// tax authority's queue that moves is held from any sending until the unit has ended.
namespace vantrel::admin {

struct RenumberRequest
{
    QString module; // the Source code ("SB")
    // Selected by date (both days included) instead of by the present scheme's shape.
    bool dateWise = false;
    QDate from;
    QDate to;
    // The present scheme: its prefix, its suffix and the total length of its numbers.
    QString prefix;
    QString suffix;
    int length = 0;
    // The new numbers: prefix, the counter padded to `newLength` places, suffix.
    QString newPrefix;
    QString newSuffix;
    int newLength = 0;
    qint64 startNumber = 0;
};

// The LIKE pattern (escape character "!") of the present scheme: the prefix, as many "%"
// as the length exceeds prefix and suffix together, the suffix, the two taken literally.
QString selectionPattern(const QString &prefix, const QString &suffix, int length);

struct RenumberResult
{
    // Documents whose number changed.
    int renumbered = 0;
    // Why nothing was renumbered, when the run was refused: a sales invoice or return
    // that the tax authority has accepted or whose report to it (or the report of a return
    // naming it) is under way on any desk, a new number that another document holds or
    // that is too long, a list of numbers that the new ones would make longer than its
    // column or would read as others (a number with a comma), a date-wise run on a kind
    // without dates. Nothing is changed then.
    QString refusal;
};

// Runs the renumbering in one unit of work on `company`. Throws db::Error when a
// statement fails; the unit is rolled back and no document keeps a new number.
RenumberResult renumberDocuments(db::Connection &company, const RenumberRequest &request);

} // namespace vantrel::admin
