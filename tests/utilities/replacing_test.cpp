// Every dialog of the program that writes a file, given the name of a file that exists: the
// question over replacing it, answered No, returns to the dialog with the name selected, so that
// the next key typed starts another name.

#include "core/kit/messagebox.h"
#include "reportwindow/docprint/forms/documentoutput.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "tests/support/dialogscript.h"
#include "tests/utilities/utilitiestest.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

class ReplacingAFile : public test::UtilitiesTest
{ };

// Each dialog opened from where the program opens it: the Backup from the Utilites menu, the
// report's Export and Print (to "Print to File") from its window, a document's Save As PDF and
// Print to File from the print dialog's output. The name of a file there is typed and Return
// pressed; every question is answered No in a real box over the dialog. The dialog stays open
// with the name selected and the keys in its name box: "Q" typed is the whole name. The file is
// as it was.
TEST_P(ReplacingAFile, NoReturnsToEveryFileDialogWithTheNameSelected)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FrmReportDisplay report;
    report.setAttribute(Qt::WA_DeleteOnClose, false);
    report::Report shown;
    shown.titles = { u"Trial Balance"_s, u"Trial Balance"_s, {}, {} };
    shown.opensWithoutRows = true;
    report.startFill(std::move(shown));
    report.endFill();
    ASSERT_TRUE(test::showActive(report));
    const auto click = [&report](const char *button) {
        auto *pressed = report.findChild<QAbstractButton *>(QLatin1String(button));
        ASSERT_NE(pressed, nullptr) << button;
        pressed->click();
    };
    const auto deliver = [this](docprint::PreparedPrint::Kind kind) {
        docprint::PreparedPrint prepared;
        prepared.kind = kind;
        prepared.raw = "VANTREL RAW PRINT\r\n";
        docprint::deliverPrint(window.get(), company(), prepared, { false, true, {} });
    };
    const struct
    {
        const char *what;
        QString dialog;
        QString typed; // the name of the file there
        std::function<void()> open;
        bool printDialogFirst = false;
    } cases[] = {
        { "the backup", u"DlgBackupData"_s, u"old.Bak"_s, [this] { utility(0); } },
        { "the report's export", u"DlgExport"_s, u"tb.Xls"_s, [&] { click("TrbExport"); } },
        { "the report printed to a file", u"DlgPrintToFile"_s, u"tbp.pdf"_s, [&] { click("TrbPrint"); }, true },
        { "a document saved as a PDF", u"SaveFileDialog"_s, u"inv.pdf"_s,
          [&] { deliver(docprint::PreparedPrint::Kind::Page); } },
        { "a document printed to a file", u"SaveFileDialog"_s, u"old.prn"_s,
          [&] { deliver(docprint::PreparedPrint::Kind::Raw); } },
    };
    WindowMessages real;
    ScopedMessageService boxes(&real);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString existing = folder.filePath(c.typed);
        QFile kept(existing);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept");
        kept.close();
        // Every box is answered No, also one that would come after the dialog has closed.
        QStringList asked;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked << box->text();
                box->button(QMessageBox::No)->click();
            }
        });
        answering.start(10);
        QString typedNext;
        test::DialogScript dialogs;
        if (c.printDialogFirst) {
            dialogs.expect(u"frmPrint"_s, [](QDialog &dialog) {
                auto *printers = dialog.findChild<QComboBox *>(u"cboPrinters"_s);
                printers->setCurrentIndex(printers->findText(print::QtPrinterPort::PdfFileEntry));
                QTest::mouseClick(dialog.findChild<QAbstractButton *>(u"cmdPrint"_s), Qt::LeftButton);
            });
        }
        dialogs.expect(c.dialog, [&](QDialog &dialog) {
            static_cast<QFileDialog &>(dialog).setDirectory(folder.path());
            auto *box = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
            box->setFocus();
            box->setText(c.typed);
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(asked.size(), 1) << "no question asked";
            ASSERT_TRUE(dialog.isVisible()) << "No closed the dialog";
            EXPECT_EQ(dialog.focusWidget(), box);
            EXPECT_EQ(box->selectedText(), c.typed);
            QTest::keyClicks(box, u"Q"_s);
            typedNext = box->text();
            dialog.reject();
        });
        c.open();
        dialogs.verify();
        answering.stop();
        EXPECT_EQ(typedNext, u"Q"_s);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.constFirst().contains(c.typed + u" already exists.\nDo you want to replace it?"_s))
            << asked.constFirst().toStdString();
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "kept");
        kept.close();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList { u"inv.pdf"_s, u"old.Bak"_s, u"old.prn"_s, u"tb.Xls"_s, u"tbp.pdf"_s }));
}

VANTREL_ON_BOTH_ENGINES(ReplacingAFile);

} // namespace
