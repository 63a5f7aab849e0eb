#include "reportwindow/docprint/dockinds.h"

#include "platform/db/paths.h"

#include <QtCore/QDir>

using namespace Qt::StringLiterals;

namespace vantrel::docprint {

namespace {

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

constexpr const char *JournalFile = "sales-invoice/journal.design";

} // namespace

const QStringList &salesInvoiceDesigns()
{
    static const QStringList designs { u"Sales Invoice A4 Full"_s,           u"Sales Invoice A4 Half"_s,
                                       u"Tax Invoice A4 Full"_s,             u"Tax Invoice A4 Half"_s,
                                       u"Sales Invoice Draff Letter Full"_s, u"Sales Invoice Journal"_s,
                                       u"Sales Invoice Continue"_s };
    return designs;
}

const QList<SettingsKind> &settingsKinds()
{
    static const QList<SettingsKind> kinds {
        { u"Cash/Bank Book"_s, u"CB"_s, pair(u"Rec/Pay Voucher"_s) },
        { u"Journal Voucher"_s, u"JV"_s, pair(u"Journal Voucher"_s) },
        { u"Debit Note"_s, u"DN"_s, pair(u"DebitNote"_s) },
        { u"Credit Note"_s, u"CN"_s, pair(u"CreditNote"_s) },
        { u"Purchase Order"_s, u"PO"_s, {} },
        { u"Purchase Challan"_s, u"PC"_s, {} },
        { u"Purchase Invoice"_s, u"PB"_s, pair(u"Purchase Invoice"_s) },
        { u"Purchase Return"_s, u"PR"_s, {} },
        { u"Purchase Exp/Brk Return"_s, u"PE"_s, {} },
        { u"Sales Order"_s, u"SO"_s, salesInvoiceDesigns() },
        { u"Sales Challan"_s, u"SC"_s, pair(u"Sales Challan"_s) },
        { u"Sales Invoice"_s, u"SB"_s, salesInvoiceDesigns() },
        { u"Sales Return"_s, u"SR"_s, pair(u"Sales Return"_s) + QStringList { u"Tax Return A4 Full"_s } },
        { u"Sales Exp/Brk Return"_s, u"SE"_s, salesInvoiceDesigns() },
        { u"Stock Adjustment"_s, u"SA"_s, {} },
        { u"Godown Transfer"_s, u"GT"_s, {} },
        { u"BOm"_s, u"BO"_s, {} },
        { u"Material Issue"_s, u"MI"_s, {} },
        { u"Material Return"_s, u"MR"_s, {} },
        { u"Goods Receive"_s, u"FI"_s, {} },
        { u"Goods Return"_s, u"FR"_s, {} },
        { u"Loan EMI"_s, u"LoanEMI"_s, { u"A4 Full Normal"_s } },
    };
    return kinds;
}

const QList<PrintKind> &printKinds()
{
    static const QList<PrintKind> kinds {
        { u"CB"_s, u"Cash/Bank Book"_s, u"Cash Bank Template Cannot Left Blank."_s, u"ShowCashBankVoucherList"_s,
          false, {} },
        { u"JV"_s, u"Journal Voucher"_s, u"Journal Template Cannot Left Blank."_s, u"ShowJournalVoucherList"_s,
          false, {} },
        { u"DN"_s, u"Debit Note"_s, u"Debit Note Template Cannot Left Blank."_s, u"ShowDebitNoteList"_s, false,
          {} },
        { u"CN"_s, u"Credit Note"_s, u"Credit Note Template Cannot Left Blank."_s, u"ShowCreditNoteList"_s, false,
          {} },
        { u"PB"_s, u"Purchase Invoice"_s, u"Purchase Bill Template Cannot Left Blank."_s, u"PB"_s, false, {} },
        { u"SC"_s, u"Sales Challan"_s, u"Sales Challan Template Cannot Left Blank."_s, u"SC"_s, false, {} },
        { u"SB"_s, u"Sales Invoice"_s, u"Sales Bill Template Cannot Left Blank."_s, u"SB"_s, true,
          u"SalesInvoiceMaster"_s },
        // The sales return's number boxes have no list.
        { u"SR"_s, u"Sales Return"_s, u"Sales Return Template Cannot Left Blank."_s, {}, true,
          u"SalesReturnMaster"_s },
    };
    return kinds;
}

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
        if (openFor == QLatin1String(file.openFor) && designName == QLatin1String(file.design))
            return QString::fromLatin1(file.file);
    }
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
    files.append(journalDesignFile());
    return files;
}

QString designsFolder()
{
    return QDir(paths::programFolder()).filePath(u"designs"_s);
}

} // namespace vantrel::docprint
