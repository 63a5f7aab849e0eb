#pragma once

#include "core/catalogue/catalogue.h"

#include <QtCore/QAnyStringView>
#include <QtCore/QStringView>

// Finding the kinds of the catalogue (core/catalogue/catalogue.h) by table or Source code.
// The validators, the name lookups, the short codes, the pickers, the document lists, the
// numbering and the forms take table and column names, captions and messages from the
// catalogue, and column widths from the layout (core/schema/widths.h), which is built
// from the catalogue's rows.
namespace vantrel {

// The kind of `table` (compared without regard to case); nullptr when none is described.
const MasterKind *findMasterKind(QAnyStringView table);
// The kind of `table`, which the program names itself; throws std::logic_error when
// there is none.
const MasterKind &masterKind(QAnyStringView table);

// The kind of a Source code; nullptr for any other text, the empty text included.
const DocumentKind *findDocumentKind(QStringView source);

// The kind whose postings carry the Source `source` ("OB" finds the ledger opening, which the
// lists know by none), compared without regard to case as the Source columns compare; nullptr
// for any other text.
const DocumentKind *findPostingKind(QStringView source);

} // namespace vantrel
