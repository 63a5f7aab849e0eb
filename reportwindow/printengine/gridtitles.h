#pragma once

#include <QtCore/QString>

namespace vantrel::print {

// The report window's title block, as a printout of its grid takes it: company name and
// address, the report's title and its two heading lines. The printout leaves out the second
// heading line.
struct GridTitles
{
    QString LblCmpName;
    QString LblCmpAddress;
    QString LblReportTitle;
    QString LblHeader;
    QString LblSubHeader;
};

} // namespace vantrel::print
