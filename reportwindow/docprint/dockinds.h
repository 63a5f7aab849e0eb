#pragma once

#include <QtCore/QLatin1String>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The kinds of documents that print, described once: the design settings list them, the
// print dialog reads their designs, and a design name leads to its design file or to a
// text layout of the sales invoice.
namespace vantrel::docprint {

// A document kind of the design settings: its description, under which DocDesign,
// DocDesignOnline and DocDesignNote keep its rows, its code and the designs offered for it.
struct SettingsKind
{
    QString description; // "Sales Invoice"
    QString code; // "SB"
    QStringList designs;
};

// The 22 kinds in the order the settings list them.
const QList<SettingsKind> &settingsKinds();

// The sales invoice designs, in the order they are offered.
const QStringList &salesInvoiceDesigns();

// How a design of the sales invoice prints when it is not a page design.
enum class RawLayout {
    None,
    Continuous, // "Sales Invoice Continue": narrow continuous paper
    Customer, // "Quelbrook Billing": a customer's own bill with a government heading
    Draft, // "Sales Invoice Draff Letter Full": wide letter paper with dispatch details
};

// A kind of document the print dialog prints: the entry forms open the dialog with its
// Source code.
struct PrintKind
{
    QString openFor; // "SB"
    QString source; // "Sales Invoice": the DocDesign Source of its designs
    QString blankTemplate; // "Sales Bill Template Cannot Left Blank."
    QString listKind; // the document list of F1: a Source code, a voucher picker's name, or empty
    bool countsPrints = false; // sales invoices and returns count their prints
    QString masterTable; // where the print count is kept
};

// The eight kinds: "CB", "JV", "DN", "CN", "PB", "SC", "SB", "SR".
const QList<PrintKind> &printKinds();
// The kind of an OpenFor code, or nullptr.
const PrintKind *findPrintKind(const QString &openFor);

// The layout of a design name of the sales invoice, compared without regard to case.
RawLayout rawLayoutOf(const QString &designName);

// The file of a page design of `openFor`, relative to the designs folder; the design name
// compares exactly. Empty when the name has no file.
QString designFile(const QString &openFor, const QString &designName);
// The design of the sales invoice journal, whatever the design chosen.
QString journalDesignFile();

// Every design file the program ships, relative to the designs folder.
QStringList shippedDesignFiles();

// The folder of the design files beside the program.
QString designsFolder();

} // namespace vantrel::docprint
