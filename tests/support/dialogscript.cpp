/*
 * Keeps a queue of expected dialogs and plays it against the ones the program opens. The
 * constructor installs run() as the modal driver and keeps the one before it for the destructor to
 * put back. expect() adds to the end of the queue, run() takes from its front, and verify()
 * reports what is left. The functions at the end build drivers to hand to expect().
 */
#include "tests/support/dialogscript.h"

#include "core/kit/frmpicklist.h"
#include "platform/ui/grid.h"
#include "tests/support/guiwait.h"

#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

namespace vantrel::test {

DialogScript::DialogScript(int ms)
    : m_ms(ms)
{
    m_previous = setModalDriver([this](QDialog &dialog) { run(dialog); });
}

DialogScript::~DialogScript()
{
    verify();
    setModalDriver(std::move(m_previous));
}

DialogScript &DialogScript::expect(const QString &objectName, ModalDriver driver)
{
    m_expected.append({ objectName, std::move(driver) });
    return *this;
}

void DialogScript::verify()
{
    for (const Expected &expected : std::as_const(m_expected))
        ADD_FAILURE() << "expected dialog never opened: " << expected.objectName.toStdString();
    // Emptied, so that the destructor's own verify() does not report the same dialogs again.
    m_expected.clear();
}

void DialogScript::run(QDialog &dialog)
{
    ++m_opened;
    if (m_expected.isEmpty()) {
        ADD_FAILURE() << "unexpected dialog: " << dialog.objectName().toStdString();
        return;
    }
    // Taken out before the names are compared, and by value: a mismatch uses the entry up, and a
    // driver that opens another dialog comes back into run() for the next entry while this one is
    // still in use.
    const Expected expected = m_expected.takeFirst();
    if (expected.objectName != dialog.objectName()) {
        ADD_FAILURE() << "expected dialog " << expected.objectName.toStdString() << ", got "
                      << dialog.objectName().toStdString();
        return;
    }
    if (!expected.driver)
        return;
    const StepBound bound(QStringLiteral("the test's work in dialog %1 to end").arg(expected.objectName),
                          m_ms);
    expected.driver(dialog);
    if (bound.reached())
        ADD_FAILURE() << bound.failure().message();
}

ModalDriver chooseInFileDialog(const QString &path)
{
    return [path](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        // The dialog's own question over a file that exists would wait for a user.
        files.setOption(QFileDialog::DontConfirmOverwrite);
        const QFileInfo chosen(path);
        files.setDirectory(chosen.isDir() ? path : chosen.absolutePath());
        // fileNameEdit is the name box of Qt's own widget dialog; a native dialog has none.
        if (!chosen.isDir())
            dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(chosen.fileName());
        dialog.accept();
    };
}

ModalDriver saveExportAs(const QString &folder, const QString &name, const QString &type)
{
    return [folder, name, type](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        files.setDirectory(folder);
        files.selectNameFilter(type);
        dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
        dialog.accept();
    };
}

ModalDriver pickRow(const QString &text)
{
    return [text](QDialog &dialog) {
        auto &list = static_cast<FrmPickList &>(dialog);
        // The search goes on after a match, so of several equal rows the last becomes current.
        for (int r = 1; r < list.grid()->model().rows(); ++r) {
            if (list.grid()->model().text(r, 0).trimmed() == text)
                list.grid()->setCurrentCell(r, 0);
        }
        QTest::keyClick(list.grid(), Qt::Key_Return);
    };
}

} // namespace vantrel::test
