#pragma once

#include <QtCore/QString>
#include <optional>

namespace vantrel::db {
class Connection;
}

// The segments of the analysis classes (ClassSetup): up to four, used serially, each with
// a description and the number of characters it takes in the class code.
namespace vantrel::masters {

struct ClassSegment
{
    int number = 0;
    QString description;
    int length = 0;
};

// The segment of number n, if it is set up.
std::optional<ClassSegment> classSegment(db::Connection &company, int segment);

// The refusal of a typed length as leaving its box judges it: empty, below 1 (0 asks for
// the segment's removal and passes) or above 5. Empty when it passes.
QString segmentLengthRefusal(const QString &length);

// Whether another segment than n has the description.
bool segmentDescriptionTaken(db::Connection &company, const QString &description, int segment);

// What saving a segment came to, and which box the user is sent back to.
struct SegmentSave
{
    enum Outcome { Saved, Refused, InUse, Failed } outcome = Saved;
    QString message; // the refusal, or the server's text
    enum Box { None, Segment, Description, Length } focus = None;
};

// Saves segment n with its description and typed length in one transaction, after the
// checks of OK in their order: a description and a length are needed, the length is 1 to
// 5 or 0; a new segment needs the one before it; a length of 0 removes the segment, which
// is refused while classes of it exist or a later segment does. A removal of a segment
// that does not exist saves nothing and says nothing.
SegmentSave saveClassSegment(db::Connection &company, int segment, const QString &description,
                             const QString &length);

} // namespace vantrel::masters
