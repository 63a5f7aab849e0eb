/*
 * Builds a dialog of search options and runs one search of the report grid for each press of OK.
 * The row to start from is read afresh from the report window every time, and a match becomes that
 * window's current cell through Setpost, so the next OK goes on from there. The search itself is
 * done by report::findInGrid on the window's table; the code here turns the controls into its
 * arguments.
 */
#include "reportwindow/forms/frmsearch.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/forms/reportgrid.h"
#include "reportwindow/gridfind.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmSearch::FrmSearch(FrmReportDisplay &window)
    : QDialog(&window)
    , m_frm(&window)
{
    setObjectName(u"FrmSearch"_s);
    setWindowTitle(u"Search"_s);
    setWhiteBackground(this);
    auto *layout = new QVBoxLayout(this);

    auto *frame = new QGroupBox(u"Search Position"_s, this);
    frame->setObjectName(u"Frame1"_s);
    setWhiteBackground(frame);
    auto *options = new QVBoxLayout(frame);
    m_up = new QRadioButton(u"Up Only"_s, frame);
    m_up->setObjectName(u"OptUp"_s);
    m_down = new QRadioButton(u"Down Only"_s, frame);
    m_down->setObjectName(u"OptDown"_s);
    m_all = new QRadioButton(u"All"_s, frame);
    m_all->setObjectName(u"OptAll"_s);
    for (QRadioButton *option : { m_up, m_down, m_all }) {
        setWhiteBackground(option);
        options->addWidget(option);
    }
    // Down from the current row and round from the top: every match is reached.
    m_all->setChecked(true);
    layout->addWidget(frame);

    auto *fields = new QGridLayout;
    auto *typeLabel = new QLabel(u"Search Type"_s, this);
    m_type = new QComboBox(this);
    m_type->setObjectName(u"CboCol"_s);
    // The order of the entries matters: find() takes index 1 as All and every other index as Any
    // Word.
    m_type->addItems({ u"Any Word"_s, u"All"_s });
    m_type->setCurrentIndex(0);
    auto *textLabel = new QLabel(u"Search String"_s, this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"TxtDesc"_s);
    m_text->setMinimumWidth(220);
    fields->addWidget(typeLabel, 0, 0);
    fields->addWidget(m_type, 0, 1);
    fields->addWidget(textLabel, 1, 0);
    fields->addWidget(m_text, 1, 1);
    layout->addLayout(fields);

    const OkCancel buttons = makeOkCancel(this);
    layout->addLayout(buttons.row);
    // OK is wired to find() and not to accept(), so a search does not end the dialog.
    connect(buttons.ok, &QAbstractButton::clicked, this, &FrmSearch::find);
    connect(buttons.cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    // A name searched for may hold an apostrophe: nothing here goes into a statement.
    FormConventions *keys = FormConventions::install(this, { .dropApostrophe = false });
    keys->setCancelButton(buttons.cancel);
    m_text->setFocus();
}

void FrmSearch::find()
{
    // Trimming serves this test only: findInGrid gets the text as typed, with the spaces around
    // it.
    if (m_text->text().trimmed().isEmpty()) {
        showInformation(u"Nothing to Search, Please Enter Search String"_s);
        m_text->setFocus();
        return;
    }
    // The pointer turns null by itself when the window is destroyed, and everything below goes
    // through it.
    if (!m_frm) {
        showError(u"Trere Is Some Problem, Please Note It.\nThe report window is closed."_s);
        return;
    }
    const report::SearchPosition position = m_up->isChecked() ? report::SearchPosition::UpOnly
        : m_down->isChecked()                                 ? report::SearchPosition::DownOnly
                                                              : report::SearchPosition::All;
    const report::SearchType type = m_type->currentIndex() == 1 ? report::SearchType::All : report::SearchType::AnyWord;
    const auto found = report::findInGrid(m_frm->table(), m_frm->currentRow(), m_text->text(), position, type);
    // Without a match the grid's current cell stays where it was, so another text can be tried
    // from the same row.
    if (!found) {
        showError(u"Match String Not Found."_s);
        return;
    }
    m_frm->Setpost(found->row, found->col);
}

} // namespace vantrel
