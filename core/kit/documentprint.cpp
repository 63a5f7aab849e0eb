/*
 * Keeps the one installed print handler as an unowned pointer and answers the forms' questions
 * through it.
 */
#include "core/kit/documentprint.h"

namespace vantrel {

namespace {

DocumentPrinting *installed = nullptr;

} // namespace

DocumentPrinting::~DocumentPrinting() = default;

DocumentPrinting *documentPrinting()
{
    return installed;
}

DocumentPrinting *setDocumentPrinting(DocumentPrinting *printing)
{
    DocumentPrinting *previous = installed;
    installed = printing;
    return previous;
}

bool documentPrints(const QString &openFor)
{
    // With nothing installed the answer is false, and no virtual call is made.
    return installed && installed->prints(openFor);
}

} // namespace vantrel
