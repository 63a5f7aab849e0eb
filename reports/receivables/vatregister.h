#pragma once

#include "reports/receivables/reportframe.h"

#include <optional>

// The four VAT registers: a row per invoice or return of the period with its total, the
// tax-free and the taxable part and the VAT, found from the document's line terms.
namespace vantrel::reports {

// The tables a register reads, fixed by its menu variant. Table and column names reach a
// statement only from here.
struct VatVariant
{
    QString openFor; // "Sales Vat Register", ...
    bool sales = true; // "Sales" or "Purchase" headings, the side's billing terms
    QString master;
    QString detail;
    QString term;
    QString billingTerm;
    QString termSign;
    QString termCode;
    QString termDesc;
};

// The four variants in menu order, and the one of a menu text (null for any other text).
const QList<VatVariant> &vatVariants();
const VatVariant *vatVariant(const QString &openFor);

struct VatRegisterParams : FrameParams
{
    // The description of the billing term that is the VAT; empty: no term is the VAT.
    QString vatTerm;
};

// The register's one statement: per document its total before VAT, its taxable part and
// its VAT, from the lines and the line-level term rows (a bill term's shares on the lines
// included, the bill-level rows left out). Terms of a lower code than the VAT's on a line
// that carries the VAT are applied before it and count in the taxable part.
report::SqlFilter vatRegisterStatement(const VatRegisterParams &params, const VatVariant &variant);

// BuildVatRegister: "Record not Found." without a document in the period.
void buildVatRegister(const VatRegisterParams &params, db::Connection &company, report::ReportWriter &out);

// The builder of the variant; none for a text no menu sets.
std::optional<report::ReportBuilder> vatRegisterBuilder(const VatRegisterParams &params);

} // namespace vantrel::reports
