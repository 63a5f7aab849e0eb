#pragma once

#include "tests/vouchers/postingtest.h"

#include "core/session/connections.h"
#include "core/kit/frmpicklist.h"
#include "core/schema/databases.h"
#include "platform/db/server.h"
#include "platform/ui/grid.h"
#include "tests/core/forms/formfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/messagescript.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <memory>

namespace vantrel::test {

// A voucher form of type `Form` on the posting company: the voucher dates open up to
// 31/03/2030 and a system database without rights rows, so the buttons stay as the modes
// set them. The fixture shows its form with `open`; TearDown closes it first.
template<typename Form> class VoucherFormTest : public PostingTest
{
protected:
    VoucherFormTest() { withSystemDatabase = true; }

    void SetUp() override
    {
        PostingTest::SetUp();
        if (HasFatalFailure())
            return;
        local = &openVoucherDates(QDate(2030, 3, 31));
        // The system database comes with the company (withSystemDatabase).
        std::unique_ptr<db::Connection> system = server().open(QStringLiteral("ZENK"));
        systemDb = system.get();
        Connections::instance().setSystem(std::move(system));
    }

    void TearDown() override
    {
        form.reset();
        Connections::instance().reset();
        PostingTest::TearDown();
    }

    template<typename Shown = Form> void open()
    {
        form = std::make_unique<Shown>(*company, *local);
        ASSERT_TRUE(showActive(*form));
    }

    template<typename T = QLineEdit> T *control(const char *name) const { return test::control<T>(*form, name); }
    static QWidget *focused() { return QApplication::focusWidget(); }
    // Types `text` over what the focused box holds.
    static void retype(const QString &text)
    {
        if (auto *edit = qobject_cast<QLineEdit *>(focused()))
            edit->selectAll();
        type(text);
    }
    QString cell(int row, int col) const { return form->grid()->model().text(row, col); }
    void click(const char *name) { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }
    // Opens the row editors over `row` of the grid, as a click and Enter do.
    void openLine(int row)
    {
        ui::Grid *grid = form->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 1).center());
        press(Qt::Key_Return);
    }

    // Picks the row of a pick list one of whose columns reads `text`, with the keys.
    static ModalDriver pick(const QString &text)
    {
        return [text](QDialog &dialog) {
            auto &list = static_cast<FrmPickList &>(dialog);
            const ui::GridModel &model = list.grid()->model();
            int row = 1;
            while (row < model.rows() && !model.rowTexts(row).contains(text))
                ++row;
            ASSERT_LT(row, model.rows()) << text.toStdString();
            for (int r = list.grid()->row(); r < row; ++r)
                QTest::keyClick(list.grid(), Qt::Key_Down);
            QTest::keyClick(list.grid(), Qt::Key_Return);
        };
    }

    // Closes the next real message box with Enter once it shows, keeping its text.
    void closeTheBoxWhenItShows(QString &shown) { test::closeTheBoxWhenItShows(form.get(), shown); }

    db::Connection *local = nullptr;
    db::Connection *systemDb = nullptr;
    MessageScript messages;
    std::unique_ptr<Form> form;
};

} // namespace vantrel::test
