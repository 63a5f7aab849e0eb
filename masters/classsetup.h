#pragma once

#include "core/entry/saveoutcome.h"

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
    QString stamp {}; // the stamp it carried when read (core/entry/recordstamps.h)
};

// The segment of number n, if it is set up; its stamp is read before it.
std::optional<ClassSegment> classSegment(db::Connection &company, int segment);

// The refusal of a typed length as leaving its box judges it: empty, below 1 (0 asks for
// the segment's removal and passes) or above 5. Empty when it passes.
QString segmentLengthRefusal(const QString &length);

// Whether another segment than n has the description.
bool segmentDescriptionTaken(db::Connection &company, const QString &description, int segment);

// Saves segment n with its description and typed length in one transaction, after the
// checks of OK in their order: a description and a length are needed, the length is 1 to
// 5 or 0; a new segment needs the one before it; a length of 0 removes the segment, which
// is refused while classes of it exist or a later segment does. A removal of a segment
// that does not exist saves nothing and says nothing. A refusal names the box to mend
// (Segment, Description or Length); a description another segment holds is refused as
// "Class Already In Used.". `shown` is the segment as the form showed it (none when it was
// not set up then): one changed, removed or set up on another desk since is refused with
// nothing written.
SaveOutcome saveClassSegment(db::Connection &company, int segment, const QString &description,
                             const QString &length, const std::optional<ClassSegment> &shown);

} // namespace vantrel::masters
