#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The menu variants of the register form and the tables each one reads, from the rows of
// the catalogue of kinds. Table and column names reach a statement only from this fixed
// map, never from what a user typed.
namespace vantrel::reports {

enum class RegisterGroup {
    Documents, // a register for every sales and purchase kind
    Notes, // debit and credit notes
    ReceiptsPayments, // the three receipt and payment registers
    Outstanding, // outstanding orders and challans
};

struct RegisterTables
{
    QString master;
    QString detail;
    // The document kinds' term rows and their billing terms (empty for the other groups).
    QString term;
    QString billingTerm;
    QString termType; // STType / PTType
    QString termSign; // STSign / PTSign
    QString termCode; // STCode / PTCode
    QString termDesc; // STDesc / PTDesc
    bool batches = false; // the lines carry batch and free fields (not the orders)
    // The outstanding variants: the documents that take their lines over.
    QString challanMaster;
    QString challanDetail;
    QString invoiceMaster;
    QString invoiceDetail;
};

struct RegisterVariant
{
    QString openFor; // the menu's text: "Sales Invoice", "Debit Note", ...
    RegisterGroup group = RegisterGroup::Documents;
    bool sales = true; // sales side (customers) or purchase side (vendors)
    RegisterTables tables;
};

// The nineteen variants in menu order.
const QList<RegisterVariant> &registerVariants();
// The variant of a menu text; null for a text no menu sets.
const RegisterVariant *registerVariant(const QString &openFor);

} // namespace vantrel::reports
