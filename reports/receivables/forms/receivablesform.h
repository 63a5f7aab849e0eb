#pragma once

#include "reports/receivables/reportframe.h"
#include "reportwindow/forms/reportparameterform.h"

namespace vantrel {

// The parameter form of the receivables, payables and stock reports: the report form's
// common design, plus what these reports share. The menu's variant (`OpenFor`) chooses the
// sort items and options; the handlers of the sort list and of "Summary" keep the options
// that apply enabled, and run once at set-up so the first item's state shows; OK asks for
// the parties and products of the sort (none with "Select All") and hands the builder the
// frame's values.
class ReceivablesReportForm : public ReportParameterForm
{
    Q_OBJECT
public:
    ReceivablesReportForm(const QString &name, Controls controls, db::Connection &company,
                          db::Connection &local, QWidget *parent = nullptr);

protected:
    // The variant's own set-up: sort items, captions, options that do not apply.
    virtual void initializeVariant() = 0;
    // The click handlers of `CboSortOn` and `ChkSummary`; `atSetUp` when run by the set-up.
    virtual void sortChanged() { }
    virtual void summaryChanged(bool atSetUp) { Q_UNUSED(atSetUp); }

    // F3 picks the class filters (one clause per class segment) for every later run.
    void offerClassFilters();
    // Disables and clears a check box, or enables it.
    static void setOption(QCheckBox *box, bool enabled);

    // The values of the frame: variant, sort, period and its texts, currency, calendar,
    // class clauses and the session's formats.
    void fillFrame(reports::FrameParams &params) const;
    // The pick lists of the sort dimension: the party side as `parties` asks, then, when
    // `products`, the product side. False when a list was left without a pick.
    bool pickFilters(reports::FrameParams &params, report::LedgerFilterRequest parties, bool products);

private:
    void initializeReport() final;
};

} // namespace vantrel
