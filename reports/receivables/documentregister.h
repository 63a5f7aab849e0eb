#pragma once

#include "reports/receivables/registertables.h"
#include "reports/receivables/reportframe.h"

#include <optional>

// The registers of the register form: one form, nineteen menu variants, a builder chosen by
// the variant, the sort item and "Summary".
namespace vantrel::reports {

struct RegisterParams : FrameParams
{
    QString numberFilter; // "Filter Document No", "*" for any one character
    bool docAgent = false; // group by the document's agent, not the party's
    bool summary = false;
    bool itemDesc = false; // line narrations
    bool remarks = false;
    bool byClass = false; // the class row of each document
    bool batch = false; // the batch row of each line
};

// Whether a sort item groups by product ("Product", "Product Group", "Product Sub Group").
bool isProductSort(const QString &sortOn);

// The report title: the variant, the layout and the sort ("Sales Invoice Register
// Summary (Party Wise)").
QString registerSummaryTitle(const RegisterParams &params);
QString registerDetailTitle(const RegisterParams &params);

// The summary's one statement (one row per document, its basic amount and its signed line
// and bill terms, each bill term once) with its bound values. `currencyCode` empty: local.
report::SqlFilter registerSummaryStatement(const RegisterParams &params, const RegisterTables &tables,
                                           const QString &currencyCode);

// The product-wise register's one statement: a row per document line, its own terms and
// its share of the bill terms.
report::SqlFilter productRegisterStatement(const RegisterParams &params, const RegisterTables &tables,
                                           const QString &currencyCode);

// BuildRegisterSummary and BuildRegisterDetail: "Record not Found." without a document.
void buildRegisterSummary(const RegisterParams &params, db::Connection &company, report::ReportWriter &out);
void buildRegisterDetail(const RegisterParams &params, db::Connection &company, report::ReportWriter &out);
// BuildProductWiseRegister: the lines grouped by product (and group, sub group).
void buildProductWiseRegister(const RegisterParams &params, db::Connection &company,
                              report::ReportWriter &out);

// The note registers' summary statement (a row per note and its amount).
report::SqlFilter noteSummaryStatement(const RegisterParams &params, const RegisterTables &tables,
                                       const QString &currencyCode);
// BuildNoteRegisterDetail: each note with its ledger lines. (The notes' summary is
// buildRegisterSummary's one-amount layout.)
void buildNoteRegisterDetail(const RegisterParams &params, db::Connection &company,
                             report::ReportWriter &out);
// BuildReceiptPaymentRegister: the lines of the cash and bank vouchers.
void buildReceiptPaymentRegister(const RegisterParams &params, db::Connection &company,
                                 report::ReportWriter &out);

// BuildOutstandingRegister (a block per order or challan with its lines not delivered in
// full) and BuildOutstandingProductRegister (those lines by product, in detail or summed).
void buildOutstandingRegister(const RegisterParams &params, db::Connection &company,
                              report::ReportWriter &out);
void buildOutstandingProductRegister(const RegisterParams &params, db::Connection &company,
                                     report::ReportWriter &out);

// The builder the variant, its sort item and "Summary" choose; none for a variant this
// program does not know or a register it does not offer.
std::optional<report::ReportBuilder> registerBuilder(const RegisterParams &params);

// The columns of the debit and credit notes' registers, the summary and the detail alike.
inline constexpr report::ReportColumns NoteRegisterColumns({
    { u"Date", 1250 },
    { u"Document No", 1500 },
    { u"Party Name", 7400 },
    { u"Amount", 1300, report::Right },
});

} // namespace vantrel::reports
