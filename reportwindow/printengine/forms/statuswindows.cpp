/*
 * Shows progress in two small top-level windows, one for pagination and one for printing.
 * PaginateStatusDisplay makes its window at the first page reported, reuses it for later pages and
 * deletes it in finished(), so the next pagination starts with a new one. The printing window is
 * given its texts from outside and acts on the job in one place, closeEvent, which calls KillDoc.
 */
#include "reportwindow/printengine/forms/statuswindows.h"

#include "core/kit/buttons.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel::print {

frmPaginateStatus::frmPaginateStatus()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(u"frmPaginateStatus"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *making = new QLabel(u"Making"_s, this);
    making->setObjectName(u"lblMaking"_s);
    m_status = new QLabel(this);
    m_status->setObjectName(u"lblStatus"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(0);
    layout->addWidget(making);
    layout->addWidget(m_status);
    // The size has to be settled before the move below, which subtracts width() and height() from
    // the screen's corner.
    adjustSize();
    // Where the clock of the task bar usually is.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - width() - 8, area.bottom() - height() - 8);
    }
}

void frmPaginateStatus::setStatus(const QString &text)
{
    m_status->setText(text);
}

PaginateStatusDisplay::~PaginateStatusDisplay()
{
    finished();
}

void PaginateStatusDisplay::showPage(int page)
{
    if (!m_window) {
        m_window = new frmPaginateStatus;
        m_window->show();
    }
    m_window->setStatus(u"Page: "_s + QString::number(page));
    // repaint() draws at once, whereas update() would wait for the event loop while pagination is
    // still busy.
    m_window->repaint();
}

void PaginateStatusDisplay::finished()
{
    // Deleting clears the QPointer, so a second call, such as the destructor's after a normal end,
    // deletes null and does nothing.
    delete m_window.data();
}

frmPrinterStatus::frmPrinterStatus(clsPrint &job)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_job(job)
{
    setObjectName(u"frmPrinterStatus"_s);
    setWindowTitle(u"Printing"_s);
    // Closing hides the window and leaves the object to its owner.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *caption = new QLabel(u"Printing on"_s, this);
    m_printer = new QLabel(this);
    m_printer->setObjectName(u"lblPrinter"_s);
    m_status = new QLabel(this);
    m_status->setObjectName(u"lblStatus"_s);
    QAbstractButton *stop = makeButton(this, u"cmdStop"_s, u"&Stop"_s);
    connect(stop, &QAbstractButton::clicked, this, &QWidget::close);
    auto *layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(m_printer, 0, 1);
    layout->addWidget(m_status, 1, 0, 1, 2);
    layout->addWidget(stop, 2, 1, Qt::AlignRight);
    setMinimumWidth(280);
}

void frmPrinterStatus::setPrinter(const QString &deviceName)
{
    m_printer->setText(deviceName);
}

void frmPrinterStatus::setStatus(const QString &text)
{
    m_status->setText(text);
}

void frmPrinterStatus::closeEvent(QCloseEvent *event)
{
    // Stop gets here too, through close(). The job is held by reference and must outlive the
    // window.
    m_job.KillDoc();
    QWidget::closeEvent(event);
}

} // namespace vantrel::print
