/*
 * Builds the modal dialog that asks for printer, page range, copies, collation and orientation,
 * and hands the answers to the engine. The boxes are filled in two steps: the constructor lists
 * the printers and sets defaults, then presetFrom overlays a job's own values. Nothing reaches the
 * printer port or the engine's shared job until print() has passed its checks, so a cancelled
 * dialog leaves both as they were. All number boxes are read through typedNumber, which turns
 * unusable text into 0, and the range checks then refuse that 0. PrintDoc reads isPrint() once the
 * dialog has closed.
 */
#include "reportwindow/printengine/forms/frmprint.h"

#include "core/kit/buttons.h"
#include "core/kit/focusreturns.h"
#include "core/entry/messages.h"
#include "reportwindow/printengine/printerror.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel::print {

namespace {

// The up-down buttons beside a number box: one up or down within 1 to 999.
QWidget *makeUpDown(QWidget *parent, const QString &objectName, QLineEdit *buddy)
{
    auto *upDown = new QWidget(parent);
    upDown->setObjectName(objectName);
    auto *layout = new QVBoxLayout(upDown);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Starts from whatever is typed, so unusable text counts as 0: up gives 1, and down gives -1,
    // clamped to 1. From 5000 either button lands on 999.
    const auto step = [buddy](int by) {
        buddy->setText(QString::number(std::clamp(typedNumber(buddy->text()) + by, 1, 999)));
    };
    for (const int by : { 1, -1 }) {
        auto *button = new QToolButton(upDown);
        button->setArrowType(by > 0 ? Qt::UpArrow : Qt::DownArrow);
        // Holding the button down repeats clicked, so the number keeps running until the clamp
        // stops it.
        button->setAutoRepeat(true);
        // The keys stay with the control that had them, so stepping a number does not move the
        // focus.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
        QObject::connect(button, &QToolButton::clicked, upDown, [step, by] { step(by); });
        layout->addWidget(button);
    }
    return upDown;
}

// The two pictures of the collate box: two copies of three pages, in two sets of 1, 2, 3
// (collated) or in three pairs of 1, 2 and 3 (not collated).
QPixmap collatePicture(bool collated)
{
    QPixmap picture(72, 34);
    // A new pixmap holds undefined pixels, so it must be filled before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont font = painter.font();
    // Sized in pixels, not points, because the sheets have fixed pixel sizes and the digits must
    // fit them at any screen resolution.
    font.setPixelSize(7);
    painter.setFont(font);
    const QList<QList<int>> stacks = collated ? QList<QList<int>> { { 1, 2, 3 }, { 1, 2, 3 } }
                                              : QList<QList<int>> { { 1, 1 }, { 2, 2 }, { 3, 3 } };
    // Two collated stacks get 36 pixels each, three uncollated ones 24 each.
    const int across = int(picture.width() / stacks.size());
    for (qsizetype s = 0; s < stacks.size(); ++s) {
        for (qsizetype i = 0; i < stacks.at(s).size(); ++i) {
            // Each further sheet lies 7 right and 5 down, over the one before, whose number in the
            // top left corner stays visible. The third collated sheet starts at 15, 11 and the
            // second uncollated one at 8, 6, so both end inside their stack's width and the 34
            // pixels of height.
            const QRect sheet(int(s) * across + 1 + int(i) * 7, 1 + int(i) * 5, 14, 20);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            painter.drawRect(sheet);
            painter.drawText(sheet.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                             QString::number(stacks.at(s).at(i)));
        }
    }
    return picture;
}

QLabel *makeLabel(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace

int typedNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    // Stopping at nine digits keeps the value within an int: "12345678901" reads as 123456789. "12
    // pages" reads as 12, while "-5" and an empty box read as 0.
    while (digits < trimmed.size() && digits < 9 && trimmed.at(digits).isDigit())
        ++digits;
    return digits == 0 ? 0 : trimmed.left(digits).toInt();
}

frmPrint::frmPrint(PrintEngine &engine, QWidget *parent)
    : QDialog(parent)
    , m_engine(engine)
{
    setObjectName(u"frmPrint"_s);
    setWindowTitle(u"Print"_s);

    m_printers = new QComboBox(this);
    m_printers->setObjectName(u"cboPrinters"_s);
    m_printers->setMinimumWidth(260);

    auto *rangeFrame = new QGroupBox(u"Print Range"_s, this);
    // The two range buttons exclude each other because they share this frame as parent; the
    // orientation pair does the same in its own frame.
    m_all = new QRadioButton(rangeFrame);
    m_all->setObjectName(u"optAll"_s);
    m_allLabel = makeLabel(rangeFrame, u"lblAll"_s, u"  All"_s);
    m_pages = new QRadioButton(rangeFrame);
    m_pages->setObjectName(u"optPages"_s);
    m_pagesLabel = makeLabel(rangeFrame, u"lblPages"_s, u" Page(s)  From:"_s);
    m_from = new QLineEdit(u"1"_s, rangeFrame);
    m_from->setObjectName(u"txtFrom"_s);
    m_to = new QLineEdit(u"1"_s, rangeFrame);
    m_to->setObjectName(u"txtTo"_s);
    for (QLineEdit *box : { m_from, m_to })
        box->setMaximumWidth(48);
    m_fromUpDown = makeUpDown(rangeFrame, u"udFrom"_s, m_from);
    m_toUpDown = makeUpDown(rangeFrame, u"udTo"_s, m_to);
    m_toLabel = makeLabel(rangeFrame, u"lblTo"_s, u"To:"_s);
    m_range = new QComboBox(rangeFrame);
    m_range->setObjectName(u"cboRange"_s);
    auto *rangeLayout = new QGridLayout(rangeFrame);
    rangeLayout->addWidget(m_all, 0, 0);
    // The label spans the six columns that the second row fills with its boxes, buttons and
    // captions.
    rangeLayout->addWidget(m_allLabel, 0, 1, 1, 6);
    rangeLayout->addWidget(m_pages, 1, 0);
    rangeLayout->addWidget(m_pagesLabel, 1, 1);
    rangeLayout->addWidget(m_from, 1, 2);
    rangeLayout->addWidget(m_fromUpDown, 1, 3);
    rangeLayout->addWidget(m_toLabel, 1, 4);
    rangeLayout->addWidget(m_to, 1, 5);
    rangeLayout->addWidget(m_toUpDown, 1, 6);
    rangeLayout->addWidget(m_range, 2, 0, 1, 7);

    auto *copiesFrame = new QGroupBox(u"Copies"_s, this);
    m_copies = new QLineEdit(u"1"_s, copiesFrame);
    m_copies->setObjectName(u"txtCopies"_s);
    m_copies->setMaximumWidth(48);
    QWidget *copiesUpDown = makeUpDown(copiesFrame, u"udCopies"_s, m_copies);
    m_collate = new QCheckBox(copiesFrame);
    m_collate->setObjectName(u"chkCollate"_s);
    m_collateLabel = makeLabel(copiesFrame, u"lblCollate"_s, u" Collate"_s);
    m_collatePicture = new QLabel(copiesFrame);
    m_collatePicture->setObjectName(u"imgCollate"_s);
    auto *copiesLayout = new QGridLayout(copiesFrame);
    copiesLayout->addWidget(m_copies, 0, 0);
    copiesLayout->addWidget(copiesUpDown, 0, 1);
    copiesLayout->addWidget(m_collatePicture, 0, 2, 2, 1);
    copiesLayout->addWidget(m_collate, 1, 0, Qt::AlignRight);
    copiesLayout->addWidget(m_collateLabel, 1, 1);

    auto *orientationFrame = new QGroupBox(u"Oriention"_s, this);
    m_portrait = new QRadioButton(u"Portrait"_s, orientationFrame);
    m_portrait->setObjectName(u"OptPortrait"_s);
    m_landscape = new QRadioButton(u"Landscape"_s, orientationFrame);
    m_landscape->setObjectName(u"OptLandscape"_s);
    m_portrait->setChecked(true);
    auto *orientationLayout = new QVBoxLayout(orientationFrame);
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);

    m_print = makeButton(this, u"cmdPrint"_s, u"Print"_s);
    m_cancel = makeButton(this, u"cmdCancel"_s, u"Cancel"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_cancel);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_printers, 0, 0, 1, 2);
    layout->addWidget(rangeFrame, 1, 0, 1, 2);
    layout->addWidget(copiesFrame, 2, 0);
    layout->addWidget(orientationFrame, 2, 1);
    layout->addLayout(buttons, 3, 0, 1, 2);

    // Load.
    m_range->addItems({ u"all pages"_s, u"odd pages"_s, u"even pages"_s });
    // Runs after the buttons are made, since it disables m_print when there is no printer.
    fillPrinters();
    m_all->setChecked(true);
    // The signals are connected further down, so the first enabling of the boxes and the first
    // picture are done by hand.
    rangeChosen();
    showCollatePicture();

    connect(m_collate, &QCheckBox::toggled, this, [this] { showCollatePicture(); });
    // Listening to m_all is enough: switching to either button toggles it, and m_pages already has
    // its new state by then.
    connect(m_all, &QRadioButton::toggled, this, [this] { rangeChosen(); });
    connect(m_print, &QAbstractButton::clicked, this, [this] { print(); });
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { cancel(); });
    // eventFilter sees only the objects listed here, so a new clickable label or number box must
    // be added to this list as well.
    for (QObject *watched : std::initializer_list<QObject *> { m_collateLabel, m_allLabel, m_pagesLabel, m_copies,
                                                               m_from, m_to })
        watched->installEventFilter(this);
}

void frmPrint::fillPrinters()
{
    const QIcon local = style()->standardIcon(QStyle::SP_ComputerIcon);
    const QIcon network = style()->standardIcon(QStyle::SP_DriveNetIcon);
    const QList<PrinterPort::Entry> printers = m_engine.printer().installedPrinters();
    if (printers.isEmpty()) {
        m_printers->addItem(local, u"Can't find any printer."_s, u"pl"_s);
        // keyPressEvent tests the same flag, so Enter cannot print either.
        m_print->setEnabled(false);
        return;
    }
    const QString current = m_engine.printer().deviceName();
    // The first entry stays chosen when the port's present printer is not in the list. Otherwise
    // the count taken just before adding is the index the entry is about to get.
    int chosen = 0;
    for (const PrinterPort::Entry &printer : printers) {
        if (printer.deviceName == current)
            chosen = m_printers->count();
        // A printer of another machine: shared by it, or named by its share (two backslashes first).
        const bool shared = printer.network || printer.deviceName.startsWith(u"\\\\"_s);
        m_printers->addItem(shared ? network : local, printer.deviceName, shared ? u"pn"_s : u"pl"_s);
    }
    m_printers->setCurrentIndex(chosen);
}

void frmPrint::presetFrom(const clsPrint &job)
{
    m_collate->setChecked(job.Collate);
    m_copies->setText(QString::number(job.Copies()));
    // The job's range is the index in the list: 0 all, 1 odd, 2 even. print() writes the index
    // back, so the order of the items must not change.
    m_range->setCurrentIndex(job.Range());
    // A 0 at either end means the whole document, which is also how print() stores it. Checking a
    // button here enables or disables the boxes through rangeChosen.
    if (job.FromPage() != 0 && job.ToPage() != 0) {
        m_pages->setChecked(true);
        m_from->setText(QString::number(job.FromPage()));
        m_to->setText(QString::number(job.ToPage()));
    } else {
        m_all->setChecked(true);
        m_from->setText(u"1"_s);
        m_to->setText(u"1"_s);
    }
    // The orientation the job prints in unless the user chooses the other.
    (job.Orientation() == Landscape ? m_landscape : m_portrait)->setChecked(true);
}

void frmPrint::showCollatePicture()
{
    m_collatePicture->setPixmap(collatePicture(m_collate->isChecked()));
    m_collatePicture->setProperty("collated", m_collate->isChecked());
}

void frmPrint::rangeChosen()
{
    // m_range is left out because odd or even pages can also be picked from the whole document.
    const bool pages = m_pages->isChecked();
    for (QWidget *control : { static_cast<QWidget *>(m_from), static_cast<QWidget *>(m_to), m_fromUpDown,
                              m_toUpDown, static_cast<QWidget *>(m_toLabel) })
        control->setEnabled(pages);
}

void frmPrint::print()
{
    // Both ends are read even when all pages are wanted, but then neither checked nor used. With
    // pages chosen, 3 to 3 passes as a single page and 5 to 3 is refused.
    const int from = typedNumber(m_from->text());
    const int to = typedNumber(m_to->text());
    const bool pages = m_pages->isChecked();
    // Pages beyond 999 are no pages a job can name.
    if (pages && (to < from || from == 0 || to == 0 || from > 999 || to > 999)) {
        showInformation(u"Invalid print range."_s);
        m_from->setFocus();
        return;
    }
    const int copies = typedNumber(m_copies->text());
    // An empty box reads as 0 and is refused here. The dialog stays open with nothing changed.
    if (copies < 1 || copies > 999) {
        showInformation(u"Copies can be between 1 and 999"_s);
        m_copies->setFocus();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // With both buttons off, a second Enter or click cannot start print() again. They are not
    // enabled again, as PrintDoc makes a new dialog for each printout.
    m_print->setEnabled(false);
    m_cancel->setEnabled(false);
    m_engine.printer().selectPrinter(m_printers->currentText());
    // Without a shared job there is nothing to write to, but the dialog still closes as accepted.
    if (const std::shared_ptr<clsPrint> job = m_engine.SharedPrintJob) {
        // PrintDoc puts the caller's orientation back over this one unless it was given a layout
        // function.
        job->setOrientation(m_portrait->isChecked() ? Portrait : Landscape);
        job->Collate = m_collate->isChecked();
        job->setCopies(copies);
        job->setRange(m_range->currentIndex());
        // Numbers left in disabled boxes must not count: with all pages chosen, 3 and 7 are stored
        // as 0 and 0.
        job->setFromPage(pages ? from : 0);
        job->setToPage(pages ? to : 0);
    }
    m_isPrint = true;
    hide();
    QApplication::restoreOverrideCursor();
    accept();
}

void frmPrint::cancel()
{
    m_print->setEnabled(false);
    m_cancel->setEnabled(false);
    // Escape closes the dialog through QDialog without coming here; m_isPrint starts as false, so
    // the answer is the same.
    m_isPrint = false;
    reject();
}

bool frmPrint::eventFilter(QObject *watched, QEvent *event)
{
    // The captions are plain labels beside buttons that have no text, so a click on one is passed
    // on here. Toggling the collate box also redraws its picture through its signal.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_collateLabel)
            m_collate->toggle();
        else if (watched == m_allLabel)
            m_all->setChecked(true);
        else if (watched == m_pagesLabel)
            m_pages->setChecked(true);
    } else if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            selectOnAFreshVisit(box);
    }
    // Nothing is swallowed: labels and boxes still handle the event themselves.
    return QDialog::eventFilter(watched, event);
}

void frmPrint::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier)
        return; // Alt+F4 does not close the dialog
    // Enter anywhere but on a button (which presses itself) prints, as the dialog's default.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // While Print is disabled the key is still consumed and does nothing. Enter on the number
        // pad counts too, but with Ctrl, Shift or Alt held it goes to QDialog.
        if (m_print->isEnabled())
            print();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vantrel::print
