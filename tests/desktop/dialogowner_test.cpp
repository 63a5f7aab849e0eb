// Dialogs on a real desk belong to the window they serve: the window manager keeps them above
// it, and once they close the keys go back to it, not to whichever form of the main window
// takes the focus first. The window system decides where the keys go after a dialog closes,
// which the offscreen platform cannot show.
#include "core/kit/messagebox.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/forms/reportgrid.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "tests/desktop/deskfixture.h"
#include "tests/desktop/desktop.h"
#include "tests/support/guiwait.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMessageBox>

using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

class DialogsOnTheDesk : public DesktopFocusTest
{
};

// A sales invoice in NEW with a typed line, a Trial Balance in front of it. The report's Print
// (Alt+P) to "Print to File", Esc in the file dialog: the print dialog and the file dialog
// belong to the report, and once the file dialog has closed the keys are the report's again,
// its window still in front. A second Esc closes the report; the invoice, never brought
// forward, asks nothing and keeps its line.
TEST_P(DialogsOnTheDesk, EscInPrintToFileGivesTheKeysBackToTheReport)
{
    ChildWindows desk;
    ASSERT_TRUE(desk.ready());
    auto &area = *qobject_cast<QMdiArea *>(desk.window().centralWidget());
    QMdiSubWindow *invoiceWindow = typedInvoiceIn(area);
    ASSERT_FALSE(HasFailure());
    const QPointer<TradingDocumentForm> invoice = shown;

    const QPointer<FrmReportDisplay> report = reportOver(area, *invoiceWindow);
    QMdiSubWindow *reportWindow = area.activeSubWindow();
    ASSERT_TRUE(waitFor([&] { return report->grid()->hasFocus(); }));
    ASSERT_TRUE(holdsTheKeyboard(*report));

    WindowMessages real;
    ScopedMessageService boxes(&real);
    BoxAnswers answers(u"alt+n"_s);
    // The user's part in each dialog once it has the keyboard: "Print to File" and Enter in the
    // print dialog, Esc in the file dialog.
    QStringList opened;
    QList<const QWidget *> owners;
    QPointer<QWidget> seen;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == seen || qobject_cast<QMessageBox *>(dialog) || !dialog->isActiveWindow()
            || !keysGoTo(*dialog))
            return;
        seen = dialog;
        opened << dialog->objectName();
        owners << dialog->parentWidget();
        if (dialog->objectName() == u"frmPrint"_s) {
            auto *printers = dialog->findChild<QComboBox *>(u"cboPrinters"_s);
            printers->setCurrentIndex(printers->findText(print::QtPrinterPort::PdfFileEntry));
            pressKeys({ u"Return"_s });
        } else {
            pressKeys({ u"Escape"_s });
        }
    });
    user.start(50);
    ASSERT_TRUE(pressKeys({ u"alt+p"_s }));
    EXPECT_TRUE(waitFor([&] { return opened.size() == 2 && !QApplication::activeModalWidget(); }))
        << opened.join(u" | "_s).toStdString();
    user.stop();
    EXPECT_EQ(opened, (QStringList { u"frmPrint"_s, u"DlgPrintToFile"_s }));
    EXPECT_EQ(owners, (QList<const QWidget *> { report, report }));
    EXPECT_TRUE(waitFor([&] {
        return report && area.activeSubWindow() == reportWindow
            && report->isAncestorOf(QApplication::focusWidget()) && keysGoTo(*report);
    })) << "the keys are not the report's again; the focus on "
        << describe(QApplication::focusWidget()).toStdString();

    ASSERT_TRUE(pressKeys({ u"Escape"_s }));
    EXPECT_TRUE(waitFor([&] { return !report; })) << "the report window is still open";
    EXPECT_TRUE(everythingTypedArrived()) << "a question would have come by now";
    answers.stop();
    EXPECT_EQ(answers.texts, QStringList());
    ASSERT_TRUE(invoice) << "the invoice was closed";
    EXPECT_EQ(invoice->tag(), u"NEW"_s);
    EXPECT_EQ(invoice->cell(1, 1), u"Product One"_s);
}

VANTREL_ON_BOTH_ENGINES(DialogsOnTheDesk);

} // namespace
} // namespace vantrel::test
