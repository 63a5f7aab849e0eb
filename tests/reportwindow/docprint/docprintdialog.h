/*
 * Opens the print dialog on one document of the printing fixture and works its boxes by object
 * name, while test printers write PDF files into a temporary folder. SetUp fills the books,
 * enables two sales invoice designs and clears the current printer. A test then calls open, sets
 * the boxes, presses OK and reads the outcome from the devices, the tables or the files. The other
 * helpers reach the boxes through the dialog that open made, so open comes first.
 */
#pragma once

#include "core/kit/modal.h"
#include "reportwindow/docprint/forms/documentoutput.h"
#include "reportwindow/docprint/forms/frmdocprint.h"
#include "reportwindow/printengine/forms/frmpreview.h"
#include "reportwindow/printengine/forms/qtprinter.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/docprint/docprinttest.h"
#include "tests/reportwindow/docprint/testdevices.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtCore/QDirIterator>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <functional>

// The print dialog opened on the documents of the printing fixture, with printers that write
// PDF files.
namespace vantrel::test {

using namespace vantrel::docprint;

// The PDF files under `folder`: the documents the test printers took.
inline QStringList pdfFilesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, { u"*.pdf"_s }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

class DocPrintDialog : public DocPrintTest
{
protected:
    void SetUp() override
    {
        DocPrintTest::SetUp();
        // A fatal failure in the base SetUp leaves just that function, so it is checked here
        // before its tables are used.
        if (HasFatalFailure())
            return;
        local = &openVoucherDates(QDate(2025, 7, 16));
        print::setCurrentPrinterName({});
        enable(u"Sales Invoice"_s, u"Tax Invoice A4 Half"_s);
        enable(u"Sales Invoice"_s, u"Sales Invoice Continue"_s);
    }
    void TearDown() override
    {
        dialog.reset();
        if (print::frmPreview *preview = lastDocumentPreview())
            delete preview;
        // A printer chosen in a dialog stays current for the rest of the run, so it is cleared to
        // keep it out of the next test.
        print::setCurrentPrinterName({});
        DocPrintTest::TearDown();
    }

    FrmDocPrint &open(const QString &openFor, const QString &number)
    {
        // Replaces the dialog of an earlier open, so pointers to its controls must be fetched
        // again.
        dialog = std::make_unique<FrmDocPrint>(*company, *local, openFor);
        dialog->setNumbers(number, number);
        EXPECT_TRUE(showActive(*dialog));
        return *dialog;
    }
    QComboBox *combo(const char *name) const { return control<QComboBox>(*dialog, name); }
    QStringList items(const char *name) const
    {
        QStringList texts;
        for (int i = 0; i < combo(name)->count(); ++i)
            texts << combo(name)->itemText(i);
        return texts;
    }
    void choose(const char *name, const QString &text) const { combo(name)->setCurrentText(text); }
    void ok() const { control<QAbstractButton>(*dialog, "Cmdok")->click(); }

    // The PDF files the test printers wrote since `before` was taken.
    QStringList pdfFilesSince(const QStringList &before) const
    {
        QStringList made = pdfFilesIn(folder.path());
        for (const QString &old : before)
            made.removeAll(old);
        return made;
    }

    // The preview's Print, the engine's print dialog set up by `setUp` and printed; gives the
    // files printed.
    QStringList printFromPreview(print::frmPreview &preview, const std::function<void(QDialog &)> &setUp)
    {
        const QStringList before = pdfFilesIn(folder.path());
        DialogScript dialogs;
        // Queued before the action is triggered, so that the answer is ready when the print dialog
        // comes up.
        dialogs.expect(u"frmPrint"_s, [&setUp](QDialog &printDialog) {
            setUp(printDialog);
            QTest::mouseClick(control<QAbstractButton>(printDialog, "cmdPrint"), Qt::LeftButton);
        });
        preview.findChild<QAction *>(u"print"_s)->trigger();
        dialogs.verify();
        return pdfFilesSince(before);
    }

    // Declared before the devices, which take its path when they are built; destroyed after them.
    QTemporaryDir folder;
    TestDevices devices { folder.path() };
    MessageScript messages;
    db::Connection *local = nullptr;
    std::unique_ptr<FrmDocPrint> dialog;
};

} // namespace vantrel::test
