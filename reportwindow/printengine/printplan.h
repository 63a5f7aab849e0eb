#pragma once

#include <QtCore/QList>

namespace vantrel::print {

class clsPrint;

// What a print of a job sends: the printer's copy count and, for each pass, the pages in the
// order they are printed. Collated copies are passes of their own with a copy count of 1;
// otherwise one pass and the printer makes the copies.
struct PrintPlan
{
    int printerCopies = 1;
    QList<QList<int>> passes;
    bool invalidRange = false; // "Invalid print range.": nothing is printed
};

// The plan for the job's Copies, Collate, Range, FromPage and ToPage over `pageCount` pages.
// A from-page of 0 counts as page 1.
PrintPlan planPrint(const clsPrint &job, int pageCount);

} // namespace vantrel::print
