/*
 * Holds the fixed tables that tie a document kind's code to its names, its designs and their
 * files. A print request's code leads through `findPrintKind` to the kind, and its design name
 * leads through `rawLayoutOf` to a text layout or through `designFile` to a file. The two kind
 * lists take their names from the document catalogue on first use and are then shared by
 * reference. Design names are plain text repeated across the tables, so a name changed in one
 * place must change in the others.
 */
#include "reportwindow/docprint/dockinds.h"

#include "core/catalogue/kinds.h"
#include "platform/db/paths.h"

#include <QtCore/QDir>
#include <QtCore/QHash>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

namespace {

// `pair(u"Journal Voucher"_s)` gives "Journal Voucher A4 Full" and "Journal Voucher A4 Half". Both
// must equal the names in `DesignFiles` letter for letter, because `designFile` compares exactly.
QStringList pair(const QString &stem)
{
    return { stem + u" A4 Full"_s, stem + u" A4 Half"_s };
}

// A page design: the kind, the name chosen in the dialog and its file.
struct DesignFile
{
    const char *openFor;
    const char *design;
    const char *file;
};

// A row is found by code and design name together, so the same design name could serve two kinds
// with different files. `designFile` takes the first match, which makes a repeated pair
// unreachable.
constexpr DesignFile DesignFiles[] = {
    { "CB", "Rec/Pay Voucher A4 Half", "cash-bank-voucher/a4-half.design" },
    { "CB", "Rec/Pay Voucher A4 Full", "cash-bank-voucher/a4-full.design" },
    { "JV", "Journal Voucher A4 Half", "journal-voucher/a4-half.design" },
    { "JV", "Journal Voucher A4 Full", "journal-voucher/a4-full.design" },
    { "DN", "DebitNote A4 Half", "debit-note/a4-half.design" },
    { "DN", "DebitNote A4 Full", "debit-note/a4-full.design" },
    { "CN", "CreditNote A4 Half", "credit-note/a4-half.design" },
    { "CN", "CreditNote A4 Full", "credit-note/a4-full.design" },
    { "PB", "Purchase Invoice A4 Half", "purchase-invoice/a4-half.design" },
    { "PB", "Purchase Invoice A4 Full", "purchase-invoice/a4-full.design" },
    { "SC", "Sales Challan A4 Half", "sales-challan/a4-half.design" },
    { "SC", "Sales Challan A4 Full", "sales-challan/a4-full.design" },
    { "SR", "Sales Return A4 Half", "sales-return/a4-half.design" },
    { "SR", "Sales Return A4 Full", "sales-return/a4-full.design" },
    { "SR", "Tax Return A4 Full", "sales-return/tax-return-a4-full.design" },
    { "SB", "Sales Invoice A4 Half", "sales-invoice/a4-half.design" },
    { "SB", "Sales Invoice A4 Full", "sales-invoice/a4-full.design" },
    { "SB", "Tax Invoice A4 Half", "sales-invoice/tax-invoice-a4-half.design" },
    { "SB", "Tax Invoice A4 Full", "sales-invoice/tax-invoice-a4-full.design" },
    { "SB", "Sales Invoice A4 Full Ticketing", "sales-invoice/a4-full-ticketing.design" },
};

// Kept apart from `DesignFiles` because no design name is looked up for it: the journal print asks
// for it directly.
constexpr const char *JournalFile = "sales-invoice/journal.design";

} // namespace

const QStringList &salesInvoiceDesigns()
{
    // The spelling "Draff" is part of the key: `rawLayoutOf` looks for it, and a name corrected
    // here alone would get no text layout and no file either. The names are also what the settings
    // offer for storing, so renaming one orphans rows already saved under it.
    static const QStringList designs { u"Sales Invoice A4 Full"_s,           u"Sales Invoice A4 Half"_s,
                                       u"Tax Invoice A4 Full"_s,             u"Tax Invoice A4 Half"_s,
                                       u"Sales Invoice Draff Letter Full"_s, u"Sales Invoice Journal"_s,
                                       u"Sales Invoice Continue"_s };
    return designs;
}

// The designs the setting offers for a kind, by its Source; none for the rest.
QStringList designsOf(const QString &source)
{
    // Keyed by the catalogue's source code, not by the description that keys the DocDesign rows.
    // SO, SB and SE share one list, so a change to the sales invoice designs reaches all three.
    static const QHash<QString, QStringList> designs {
        { u"CB"_s, pair(u"Rec/Pay Voucher"_s) },
        { u"JV"_s, pair(u"Journal Voucher"_s) },
        { u"DN"_s, pair(u"DebitNote"_s) },
        { u"CN"_s, pair(u"CreditNote"_s) },
        { u"PB"_s, pair(u"Purchase Invoice"_s) },
        { u"SO"_s, salesInvoiceDesigns() },
        { u"SC"_s, pair(u"Sales Challan"_s) },
        { u"SB"_s, salesInvoiceDesigns() },
        { u"SR"_s, pair(u"Sales Return"_s) + QStringList { u"Tax Return A4 Full"_s } },
        { u"SE"_s, salesInvoiceDesigns() },
    };
    // `value` gives an empty list for an unknown code, so a numbered kind without designs is still
    // listed in the settings.
    return designs.value(source);
}

const QList<SettingsKind> &settingsKinds()
{
    // The numbered kinds in the order of the catalogue, as the setting names and tags them
    // (the rows of DocDesign are keyed by the name), then the loan instalment.
    static const QList<SettingsKind> kinds = [] {
        // Built once, on the first call; the catalogue is not read again afterwards.
        QList<SettingsKind> listed;
        for (const DocumentKind &kind : documentKinds()) {
            if (kind.numbered)
                listed.append({ kind.nameIn(KindPlace::DesignSetting), kind.nameIn(KindPlace::DesignCode),
                                designsOf(kind.source) });
        }
        // Not taken from the catalogue, so its description, code and single design are written out
        // here and it stays last.
        listed.append({ u"Loan EMI"_s, u"LoanEMI"_s, { u"A4 Full Normal"_s } });
        return listed;
    }();
    return kinds;
}

const QList<PrintKind> &printKinds()
{
    // The dialog's own texts; what the setting calls the kind, and whether and where its
    // prints are counted (the documents the tax authority is told of) are its row's.
    const auto of = [](const QString &openFor, const QString &blankTemplate, const QString &listKind) {
        // The catalogue must hold each code listed below, since the result is dereferenced
        // directly; a code removed there has to go from this list too.
        const DocumentKind &kind = *findDocumentKind(openFor);
        // `irdQueue` decides both fields: a kind outside the queue gets no counting and an empty
        // table name, so the two cannot disagree.
        return PrintKind { openFor,       kind.nameIn(KindPlace::DesignSetting),
                           blankTemplate, listKind,
                           kind.irdQueue, kind.irdQueue ? QString(kind.table) : QString() };
    };
    static const QList<PrintKind> kinds {
        of(u"CB"_s, u"Cash Bank Template Cannot Left Blank."_s, u"ShowCashBankVoucherList"_s),
        of(u"JV"_s, u"Journal Template Cannot Left Blank."_s, u"ShowJournalVoucherList"_s),
        of(u"DN"_s, u"Debit Note Template Cannot Left Blank."_s, u"ShowDebitNoteList"_s),
        of(u"CN"_s, u"Credit Note Template Cannot Left Blank."_s, u"ShowCreditNoteList"_s),
        of(u"PB"_s, u"Purchase Bill Template Cannot Left Blank."_s, u"PB"_s),
        of(u"SC"_s, u"Sales Challan Template Cannot Left Blank."_s, u"SC"_s),
        of(u"SB"_s, u"Sales Bill Template Cannot Left Blank."_s, u"SB"_s),
        of(u"SR"_s, u"Sales Return Template Cannot Left Blank."_s, u"SR"_s),
    };
    return kinds;
}

// The pointer leads into the static list and stays valid after the call. Codes compare with regard
// to case, so "sb" finds nothing.
const PrintKind *findPrintKind(const QString &openFor)
{
    for (const PrintKind &kind : printKinds()) {
        if (kind.openFor == openFor)
            return &kind;
    }
    return nullptr;
}

RawLayout rawLayoutOf(const QString &designName)
{
    // The name is upper-cased once, so the texts compared with it must be in capitals. "Sales
    // Invoice Continue" becomes "SALES INVOICE CONTINUE" and gives `Continuous`; "Tax Invoice A4
    // Full" matches none and gives `None`, which sends the caller to `designFile`.
    const QString name = designName.toUpper();
    if (name == u"QUELBROOK BILLING"_s)
        return RawLayout::Customer;
    if (name == u"SALES INVOICE DRAFF LETTER FULL"_s)
        return RawLayout::Draft;
    if (name == u"SALES INVOICE CONTINUE"_s)
        return RawLayout::Continuous;
    return RawLayout::None;
}

QString designFile(const QString &openFor, const QString &designName)
{
    for (const DesignFile &file : DesignFiles) {
        // Both parts must match: "SB" with "Tax Invoice A4 Half" gives
        // "sales-invoice/tax-invoice-a4-half.design", while the same name with "SR" runs through
        // to the empty result.
        if (openFor == QLatin1String(file.openFor) && designName == QLatin1String(file.design))
            return QString::fromLatin1(file.file);
    }
    // The empty text is the signal `preparePrint` turns into a refusal naming the design.
    return {};
}

QString journalDesignFile()
{
    return QString::fromLatin1(JournalFile);
}

QStringList shippedDesignFiles()
{
    QStringList files;
    for (const DesignFile &file : DesignFiles)
        files.append(QString::fromLatin1(file.file));
    // The journal's file is not in the table, so it is added by hand; the 20 rows and this one
    // make 21 files.
    files.append(journalDesignFile());
    return files;
}

QString designsFolder()
{
    // Only joins the path; whether the folder exists is not checked here.
    return QDir(paths::programFolder()).filePath(u"designs"_s);
}

} // namespace vantrel::docprint
