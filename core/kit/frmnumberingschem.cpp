/*
 * Lets the user pick one of several numbering schemes from a list and hands back its description.
 * chooseNumberingScheme() sets the schemes and the title, runs the dialog and reads the answer.
 * FrmCaption carries both the title in and the choice out, so the first show uses it up as the
 * title before choose() writes over it. Closing without a choice empties it in done().
 */
#include "core/kit/frmnumberingschem.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/session/session.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

namespace {
// A heading, in Latin-1, and a width in twips. The order of the table is the order in which fill()
// gives the texts of a line.
struct Column
{
    const char *heading;
    int twips;
};
constexpr Column Columns[]
    = { { "Description", 2825 }, { "Type", 1200 }, { "Start Date", 1200 }, { "End Date", 1200 } };
} // namespace

FrmNumberingSchem::FrmNumberingSchem(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmNumberingSchem"));
    setModal(true);
    setWhiteBackground(this);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    m_list = new QTreeWidget(frame);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList headings;
    for (const Column &column : Columns)
        headings.append(QString::fromLatin1(column.heading));
    // Setting the headings creates the columns; the loop below could not size sections that do not
    // exist yet.
    m_list->setHeaderLabels(headings);
    int width = 0;
    for (int i = 0; i < int(std::size(Columns)); ++i) {
        // Each width is rounded to pixels by itself and the sum is taken from those, so the least
        // width of the list matches the columns as drawn.
        const int pixels = ui::twipsToPixelsX(Columns[i].twips, this);
        m_list->header()->resizeSection(i, pixels);
        width += pixels;
    }
    m_list->setMinimumWidth(width + 24);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(m_list);

    m_ok = makeButton(this, QStringLiteral("Cmdok"), QStringLiteral("&Ok"));
    m_cancel = makeButton(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    connect(m_ok, &QAbstractButton::clicked, this, &FrmNumberingSchem::choose);
    connect(m_cancel, &QAbstractButton::clicked, this, &FrmNumberingSchem::cancel);
    // The first click of the double click has made the line current, which is where choose()
    // looks.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &FrmNumberingSchem::choose);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    FormConventions::install(this)->setCancelButton(m_cancel);
}

void FrmNumberingSchem::showEvent(QShowEvent *event)
{
    // The list is filled at the first show only. Schemes or a title set after that have no effect
    // on what is listed.
    if (!m_filled)
        fill();
    QDialog::showEvent(event);
}

void FrmNumberingSchem::fill()
{
    m_filled = true;
    m_adDates = session().adDates();
    setWindowTitle(FrmCaption.isEmpty() ? QStringLiteral("Document Numbering Schem") : FrmCaption);
    m_list->clear();
    for (const NumberingScheme &scheme : std::as_const(RsSchem)) {
        const SchemeChoiceLine line = schemeChoiceLine(scheme, m_adDates);
        // The list given as parent owns the item and appends it, which keeps the order of RsSchem.
        new QTreeWidgetItem(m_list, { line.description, line.type, line.startDate, line.endDate });
    }
    // With the first scheme current, OK pressed at once takes it. An empty list has no current
    // line.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    placeOnMainWindow(this);
    m_list->setFocus();
}

void FrmNumberingSchem::choose()
{
    const QTreeWidgetItem *item = m_list->currentItem();
    // Column 0 is the description. With no current line the dialog is still accepted, but with an
    // empty choice.
    FrmCaption = item ? item->text(0) : QString();
    accept();
}

void FrmNumberingSchem::cancel()
{
    reject();
}

void FrmNumberingSchem::done(int result)
{
    // Cancel, Esc and the window's close box alike: the title must never come back as a
    // choice.
    if (result != QDialog::Accepted)
        FrmCaption.clear();
    QDialog::done(result);
}

QString chooseNumberingScheme(const QList<NumberingScheme> &schemes, const QString &title, QWidget *form)
{
    FrmNumberingSchem chooser(form);
    chooser.RsSchem = schemes;
    chooser.FrmCaption = title;
    // The caller gets the same empty text for a cancel as for an OK without a line, so it need
    // test only for that.
    if (runModal(chooser) != QDialog::Accepted)
        return QString();
    return chooser.FrmCaption;
}

} // namespace vantrel
