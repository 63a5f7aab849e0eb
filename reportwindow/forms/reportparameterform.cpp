/*
 * Builds a report's parameter dialog from a set of flags and turns its OK into a running report.
 * The constructor makes just the controls asked for, and the first show fills them and lets the
 * derived form add its own part. OK checks the dates, stores them, asks the derived form for a
 * builder and hands that to a ReportRun. The pointer to that run is the shared state: while it is
 * running, OK and a refill return at once, and Cancel stops the run instead of closing the form. A
 * refill skips the date boxes and works on the period last stored.
 */
#include "reportwindow/forms/reportparameterform.h"

#include "core/calendar/dates.h"
#include "core/kit/entryfields.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/keyboard.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"
#include "reportwindow/formatting.h"

#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

QLabel *caption(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// Controls whose flag is off stay null, so later code tests each pointer before use. The derived
// form's initializeReport is left to the first show, because a virtual call from here would not
// reach the derived class.
ReportParameterForm::ReportParameterForm(const QString &name, Controls controls, db::Connection &company,
                                         db::Connection &local, QWidget *parent)
    : QDialog(parent)
    , m_company(company)
    , m_local(local)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setFrameShape(QFrame::StyledPanel);
    fields = new QGridLayout(Frame1);
    layout->addWidget(Frame1);
    // `row` moves on only with the control, so a caption and its control share a row. With dates
    // and sortOn the rows are 0 for the start, 1 for the end and 2 for the sort; with asOnOnly the
    // end date takes row 0 and the sort row 1.
    int row = 0;
    if (controls.dates) {
        const auto dateBox = [this](const QString &boxName) {
            auto *box = new ui::MaskedBox(Frame1);
            box->setObjectName(boxName);
            box->setEditMask(u"99/99/9999"_s);
            return box;
        };
        if (!controls.asOnOnly) {
            TxtDateFrom = dateBox(u"TxtDateFrom"_s);
            fields->addWidget(caption(Frame1, u"Label1"_s, u"Date From"_s), row, 0);
            fields->addWidget(TxtDateFrom, row++, 1);
        }
        TxtDateTo = dateBox(u"TxtDateTo"_s);
        fields->addWidget(caption(Frame1, u"Label2"_s, controls.asOnOnly ? u"As On Date"_s : u"Date To"_s), row, 0);
        fields->addWidget(TxtDateTo, row++, 1);
    }
    if (controls.sortOn) {
        CboSortOn = new QComboBox(Frame1);
        CboSortOn->setObjectName(u"CboSortOn"_s);
        fields->addWidget(caption(Frame1, u"LblSortOn"_s, u"Sort On"_s), row, 0);
        fields->addWidget(CboSortOn, row++, 1);
    }
    if (controls.currency) {
        CboCurrency = new QComboBox(Frame1);
        CboCurrency->setObjectName(u"CboCurrency"_s);
        fields->addWidget(caption(Frame1, u"LblCurrency"_s, u"Currency"_s), row, 0);
        fields->addWidget(CboCurrency, row++, 1);
    }

    // Made before the first addOption call, which parents its box to Frame2 and places it in
    // `options`.
    Frame2 = new QGroupBox(u"Options"_s, this);
    Frame2->setObjectName(u"Frame2"_s);
    options = new QGridLayout(Frame2);
    layout->addWidget(Frame2);
    if (controls.dateMiti)
        ChkDateMiti = addOption(u"ChkDateMiti"_s, u"Miti"_s);
    if (controls.selectAll)
        ChkSelectAll = addOption(u"ChkSelectAll"_s, u"Select All"_s);
    if (controls.summary)
        ChkSummary = addOption(u"ChkSummary"_s, u"Summary"_s);

    const OkCancel buttons = makeOkCancel(this);
    Cmdok = buttons.ok;
    CmdCancel = buttons.cancel;
    layout->addLayout(buttons.row);
    connect(Cmdok, &QAbstractButton::clicked, this, &ReportParameterForm::ok);
    connect(CmdCancel, &QAbstractButton::clicked, this, &ReportParameterForm::reject);

    FormConventions *keys = FormConventions::install(this);
    keys->setCancelButton(CmdCancel);
}

ReportParameterForm::~ReportParameterForm() = default;

// Options fill two columns from left to right: the third one (count 2) goes to row 1, column 0,
// the fourth to row 1, column 1. The count also decides whether Frame2 shows at all, so a box put
// into `options` without this method does not count.
QCheckBox *ReportParameterForm::addOption(const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, Frame2);
    box->setObjectName(name);
    options->addWidget(box, m_optionCount / 2, m_optionCount % 2);
    ++m_optionCount;
    if (m_lastOption)
        QWidget::setTabOrder(m_lastOption, box);
    m_lastOption = box;
    return box;
}

// A row below 0 or past the end appends. Inserting at row 1 of three rows moves rows 1 and 2 to 2
// and 3, then puts the new pair in the freed row 1.
QLabel *ReportParameterForm::addField(const QString &labelName, const QString &text, QWidget *control, int row)
{
    auto *label = caption(Frame1, labelName, text);
    control->setParent(Frame1);
    if (row < 0 || row >= fields->rowCount()) {
        row = fields->rowCount();
        // An empty grid reports one row.
        if (row == 1 && !fields->itemAtPosition(0, 0) && !fields->itemAtPosition(0, 1))
            row = 0;
    } else {
        // The fields from `row` on move down one row.
        QList<std::tuple<QLayoutItem *, int, int>> moved;
        // Runs backwards because takeAt shifts the indexes of the items after the one taken. The
        // items go back only after the loop, so that none is met twice.
        for (int i = fields->count() - 1; i >= 0; --i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            fields->getItemPosition(i, &r, &c, &rs, &cs);
            if (r >= row)
                moved.append({ fields->takeAt(i), r + 1, c });
        }
        for (const auto &[item, r, c] : moved)
            fields->addItem(item, r, c);
    }
    fields->addWidget(label, row, 0);
    fields->addWidget(control, row, 1);
    return label;
}

void ReportParameterForm::runAgainInto(FrmReportDisplay &window)
{
    if (m_run && m_run->isRunning())
        return;
    if (std::optional<report::ReportBuilder> builder = preparedReport())
        m_run = ReportRun::refill(&window, this, std::move(*builder), m_company);
}

// An empty result means either a refused statement, already reported here, or a derived form that
// chose not to run; callers just stop on both.
std::optional<report::ReportBuilder> ReportParameterForm::preparedReport()
{
    try {
        return prepareReport();
    } catch (const db::Error &error) {
        showError(error.serverText());
        return std::nullopt;
    }
}

void ReportParameterForm::showEvent(QShowEvent *event)
{
    if (!m_initialized) {
        m_initialized = true;
        // InitializeReportForm: each step goes on past a failure of its own.
        setWhiteBackground(this);
        setWhiteBackground(Frame1);
        setWhiteBackground(Frame2);
        for (QCheckBox *box : findChildren<QCheckBox *>())
            setWhiteBackground(box);
        // "Local" has to stay at index 0: currencyHeader takes that index as the case without a
        // heading.
        if (CboCurrency) {
            CboCurrency->addItem(u"Local"_s);
            try {
                const db::Rows currencies = m_company.select(u"SELECT CurrDesc FROM Currency ORDER BY CurrDesc"_s);
                for (const db::Rows::Row currency : currencies)
                    CboCurrency->addItem(currency.text(0));
            } catch (const db::Error &) {
                // Without the currencies the list offers "Local" alone.
            }
            CboCurrency->setCurrentIndex(0);
        }
        // Read before the dates are shown, since adDates picks the calendar they are written in.
        m_settings = entrySettings(session());
        // The period of the last report run, in the calendar the dates are typed in.
        const Session &s = session();
        const auto shown
            = [&](const QDate &day) { return ShownDate(m_local, day, m_settings.dates.adDates); };
        if (TxtDateFrom)
            TxtDateFrom->setText(shown(s.ReportDateFrom));
        if (TxtDateTo)
            TxtDateTo->setText(shown(s.ReportDateTo));
        if (ChkDateMiti)
            ChkDateMiti->setText(m_settings.dates.adDates ? u"Miti"_s : u"Date"_s);
        // Comes after the common controls are filled, so the derived form can change their values,
        // and before the tab order and size are worked out, so the fields it adds are counted.
        initializeReport();
        // The fields in the order they stand, then the options; OK and Cancel come last.
        QList<QWidget *> order;
        // Column 1 holds the controls; the captions in column 0 take no part in the tab order.
        for (int r = 0; r < fields->rowCount(); ++r)
            if (QLayoutItem *item = fields->itemAtPosition(r, 1); item && item->widget())
                order.append(item->widget());
        for (QCheckBox *box : Frame2->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly))
            order.append(box);
        order << Cmdok << CmdCancel;
        for (qsizetype i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order.at(i - 1), order.at(i));
        Frame2->setVisible(m_optionCount > 0);
        // The title bar shows the form's caption whole ("Customer Wise Monthly Sales").
        setMinimumWidth(std::max(minimumWidth(), titleBarWidth(windowTitle())));
        adjustSize();
        placeOnMainWindow(this);
        if (!order.isEmpty())
            order.constFirst()->setFocus();
    }
    // Set on every show, not just the first, and used up by the next activation.
    m_selectOnActivation = true;
    QDialog::showEvent(event);
}

// The zero timer puts the selection off until the current event is done, when the focus has
// settled. A focus outside a date box is left alone.
bool ReportParameterForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_selectOnActivation) {
        m_selectOnActivation = false;
        // The box the form shows on takes the focus with the window, a way in that selects
        // nothing by itself; its date is selected as on every other way into a date box.
        QTimer::singleShot(0, this, [this] {
            QWidget *focused = focusWidget();
            if (focused && focused->hasFocus() && qobject_cast<ui::MaskedBox *>(focused))
                SelectAllText(focused);
        });
    }
    return QDialog::event(event);
}

QString ReportParameterForm::periodHeader() const
{
    if (!TxtDateFrom || !TxtDateTo)
        return {};
    return u"Date From "_s + TxtDateFrom->text() + u" To "_s + TxtDateTo->text();
}

// Index 0 is "Local" and -1 an empty combo; both give no heading.
QString ReportParameterForm::currencyHeader() const
{
    if (!CboCurrency || CboCurrency->currentIndex() <= 0)
        return {};
    return u"In "_s + CboCurrency->currentText();
}

int ReportParameterForm::screenTwips() const
{
    const QScreen *shown = screen();
    return shown ? ui::pixelsToTwipsX(shown->geometry().width(), this) : report::DesignScreenTwips;
}

// `day` is written only when the date is accepted, so after a refusal the caller still has its
// earlier value.
bool ReportParameterForm::acceptDate(ui::MaskedBox *box, QDate &day)
{
    EntryDateCheck check;
    try {
        check = ValidateEntryDate(m_local, box->text(), m_settings.dates);
    } catch (const db::Error &error) {
        showError(error.serverText());
        return false;
    }
    if (!check.accepted) {
        showInformation(check.message);
        box->setFocus();
        box->selectAll();
        return false;
    }
    day = check.day;
    return true;
}

// Works on copies of the period and stores them only once every check has passed. A refused date
// therefore leaves the last accepted period in place for runAgainInto.
void ReportParameterForm::ok()
{
    if (m_run && m_run->isRunning())
        return;
    if (checksDates()) {
        QDate from = m_dateFrom;
        QDate to = m_dateTo;
        if (TxtDateFrom && !acceptDate(TxtDateFrom, from))
            return;
        if (TxtDateTo && !acceptDate(TxtDateTo, to))
            return;
        // The start counts while its box is open to typing (a periodic statement, lines
        // before the start left out); an as-on variant closes it and ignores it.
        if (TxtDateFrom && TxtDateTo && TxtDateFrom->isEnabled() && TxtDateTo->isEnabled()
            && !acceptPeriod(TxtDateFrom, from, to))
            return;
        m_dateFrom = from;
        m_dateTo = to;
    }
    // Must follow the storing of the dates, because prepareReport reads the period through
    // DateFrom and DateTo.
    std::optional<report::ReportBuilder> builder = preparedReport();
    if (!builder)
        return;
    m_run = ReportRun::start(this, std::move(*builder), m_company);
    running(true);
    // The outcome is ignored: shown, without rows, failed or cancelled, the form becomes usable
    // again.
    connect(m_run, &ReportRun::finished, this, [this](ReportRun::Outcome) { running(false); });
}

// Only OK is disabled; Cancel has to stay enabled because it is the way to stop the run.
void ReportParameterForm::running(bool running)
{
    Cmdok->setEnabled(!running);
    if (running)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

// Once the run has its window, this closes the dialog as usual and leaves the run alone.
void ReportParameterForm::reject()
{
    // Cancel while the report is still being read stops it; the form stays.
    if (m_run && m_run->isRunning() && !m_run->window()) {
        // cancel() emits finished before it returns, which enables OK again through
        // running(false); a second Cancel then closes the form.
        m_run->cancel();
        return;
    }
    QDialog::reject();
}

} // namespace vantrel
