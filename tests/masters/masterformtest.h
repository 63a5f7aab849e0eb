#pragma once

#include "masters/catalogue.h"
#include "masters/forms/masterentryform.h"
#include "tests/core/companytest.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <memory>

namespace vantrel::test {

// A master form on a company database, worked as the user works it: clicks, typing into
// the box that has the focus, Tab and Enter to leave it. Messages and dialogs are answered
// from the test's script.
class MasterFormTest : public CompanyTest
{
protected:
    void TearDown() override
    {
        form.reset();
        CompanyTest::TearDown();
    }

    MasterEntryForm &open(const char *formName)
    {
        const masters::Master *master = masters::findMaster(QString::fromLatin1(formName));
        form = std::make_unique<MasterEntryForm>(*master, *company);
        EXPECT_TRUE(showActive(*form));
        return *form;
    }

    QLineEdit *box(const char *name) const { return control<QLineEdit>(*form, name); }
    QAbstractButton *button(const char *name) const { return control<QAbstractButton>(*form, name); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // A click into a box, which then holds the focus.
    void clickInto(const char *name) { QTest::mouseClick(box(name), Qt::LeftButton); }

    // Replaces the text of the box that has the focus, as typing over its selected text does.
    static void retype(const QString &text)
    {
        if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            edit->selectAll();
        type(text);
    }
    // Types over the focused box and leaves it with Tab.
    static void enter(const QString &text)
    {
        retype(text);
        press(Qt::Key_Tab);
    }

    QWidget *focused() const { return QApplication::focusWidget(); }

    // Every box of the form is empty.
    bool boxesEmpty() const
    {
        const auto boxes = form->findChildren<QLineEdit *>();
        return std::all_of(boxes.begin(), boxes.end(),
                           [](const QLineEdit *b) { return b->text().isEmpty(); });
    }

    // Drives the input box: types `text` over the description and confirms it.
    static ModalDriver renameTo(const QString &text)
    {
        return [text](QDialog &dialog) {
            auto *desc = control<QLineEdit>(dialog, "TxtDesc");
            desc->selectAll();
            QTest::keyClicks(desc, text);
            QTest::mouseClick(control<QAbstractButton>(dialog, "Cmdok"), Qt::LeftButton);
        };
    }

    MessageScript messages;
    DialogScript dialogs;
    std::unique_ptr<MasterEntryForm> form;
};

} // namespace vantrel::test
