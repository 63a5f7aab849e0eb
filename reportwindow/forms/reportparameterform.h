#pragma once

#include "core/session/settings.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/forms/reportrun.h"
#include "reportwindow/report.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace pressel {
class TestButton;
}

namespace vantrel::db {
class Connection;
}

namespace vantrel::ui {
class MaskedBox;
}

namespace vantrel {

// The one design of the report parameter forms: a small modal dialog that collects a
// period and a few options, checks the dates as every entry date is checked and refuses a
// period that ends before it starts, lets the report's pick lists narrow it, and runs the
// report into a new report window. It hides itself once the window opens (which ends its
// modal showing) and the window keeps it; a report without rows shows its message and the
// form stays open with its values, and so does a report whose statement the server
// refused, after an error box with the server's text. The menu sets `OpenFor` before
// showing a form that serves several entries.
//
// A report's own form says which controls it has, adds its own, fills its combos by
// `OpenFor` and gives the builder of the report chosen.
class ReportParameterForm : public QDialog, public ReportCallbacks
{
    Q_OBJECT
    Q_PROPERTY(QString OpenFor READ OpenFor WRITE setOpenFor)
public:
    // The controls of the common design that a form has.
    struct Controls
    {
        bool dates = true; // TxtDateFrom and TxtDateTo
        bool asOnOnly = false; // with dates: TxtDateTo alone, captioned "As On Date"
        bool sortOn = false; // CboSortOn
        bool currency = false; // CboCurrency
        bool dateMiti = false; // ChkDateMiti
        bool selectAll = false; // ChkSelectAll
        bool summary = false; // ChkSummary
    };

    ReportParameterForm(const QString &name, Controls controls, db::Connection &company, db::Connection &local,
                        QWidget *parent = nullptr);
    ~ReportParameterForm() override;

    QString OpenFor() const { return m_openFor; }
    void setOpenFor(const QString &openFor) { m_openFor = openFor; }

    // The period the last OK accepted (an as-on form has no start).
    QDate DateFrom() const { return m_dateFrom; }
    QDate DateTo() const { return m_dateTo; }

    // "Date From <from> To <to>", the dates as typed (the first heading line of most reports).
    QString periodHeader() const;
    // "In <currency>" for a currency other than "Local", else empty.
    QString currencyHeader() const;
    // The width of the screen in twips, for the reports' column widths.
    int screenTwips() const;

    // The run of the last OK while it goes on.
    ReportRun *run() const { return m_run; }

protected:
    // The form's own part of the set-up (InitializeReportForm): caption, combos by
    // `OpenFor`, options that do not apply disabled. Runs once, when the form first shows.
    virtual void initializeReport() { }
    // After the dates were accepted: the pick lists and the builder of the report chosen;
    // nothing when the report must not run (a pick list left without a pick).
    virtual std::optional<report::ReportBuilder> prepareReport() = 0;
    // Whether OK checks the date boxes (a variant without a period does not).
    virtual bool checksDates() const { return true; }

    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void reject() override;

    db::Connection &company() const { return m_company; }
    db::Connection &local() const { return m_local; }
    // The company's settings as the form was opened with them (taken when it first shows):
    // every run of the form, its window's Refresh included, reads and shows the report by these.
    const EntrySettings &settings() const { return m_settings; }

    // The common controls (null when the form does not have them).
    ui::MaskedBox *TxtDateFrom = nullptr;
    ui::MaskedBox *TxtDateTo = nullptr;
    QComboBox *CboSortOn = nullptr;
    QComboBox *CboCurrency = nullptr;
    QCheckBox *ChkDateMiti = nullptr;
    QCheckBox *ChkSelectAll = nullptr;
    QCheckBox *ChkSummary = nullptr;
    pressel::TestButton *Cmdok = nullptr;
    pressel::TestButton *CmdCancel = nullptr;
    // Where a form adds its own fields (Frame1's grid, two columns: caption and control)
    // and its own options (Frame2 "Options").
    QFrame *Frame1 = nullptr;
    QGridLayout *fields = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGridLayout *options = nullptr;

    // Adds a check box to `Frame2` (or `Frame1` when the form has no options frame).
    QCheckBox *addOption(const QString &name, const QString &caption);
    // Adds a field to `Frame1` with its caption label: at the end, or before the field now
    // at `row`. The fields take the focus in the order they stand, before the options.
    QLabel *addField(const QString &labelName, const QString &caption, QWidget *control, int row = -1);
    // Runs the report again into `window` (a form's CallReport, the window's Refresh): the
    // builder prepareReport gives now, on the dates of the last OK.
    void runAgainInto(FrmReportDisplay &window);
    // ValidateEntryDate on a date box: its message and the focus back in the box when refused.
    bool acceptDate(ui::MaskedBox *box, QDate &day);

private:
    void ok();
    // prepareReport, a refused statement shown as its error: nothing to run then.
    std::optional<report::ReportBuilder> preparedReport();
    void running(bool running);

    db::Connection &m_company;
    db::Connection &m_local;
    EntrySettings m_settings;
    QString m_openFor;
    QDate m_dateFrom;
    QDate m_dateTo;
    QPointer<ReportRun> m_run;
    bool m_initialized = false;
    bool m_selectOnActivation = false;
    int m_optionCount = 0;
    QCheckBox *m_lastOption = nullptr;
};

} // namespace vantrel
