// The report parameter form every report form is built on: its set-up, its keys, the
// checks of its dates, and what it does with a report that has rows, none, or fails.
#include "core/forms/formregistry.h"
#include "core/kit/placement.h"
#include "core/session/session.h"
#include "platform/ui/maskedbox.h"
#include "reportwindow/forms/frmreportdisplay.h"
#include "reportwindow/forms/reportgrid.h"
#include "reportwindow/forms/reportparameterform.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/reporttest.h"
#include "tests/support/dialogscript.h"
#include "tests/support/eventwait.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;
using test::control;

namespace {

// A report form of the common design over the areas: it lists the areas whose
// description starts with what CboSortOn holds, or runs a statement the server refuses.
class RptAreaTest : public ReportParameterForm
{
public:
    RptAreaTest(db::Connection &company, QWidget *parent, bool asOn = false)
        : ReportParameterForm(asOn ? u"RptAsOnTest"_s : u"RptAreaTest"_s,
                              { .dates = true, .asOnOnly = asOn, .sortOn = true, .currency = true,
                                .dateMiti = true, .selectAll = true },
                              company, company, parent)
    { }

    bool refused = false;

protected:
    void initializeReport() override
    {
        CboSortOn->setEditable(true);
        CboSortOn->addItems({ u"K"_s, u"Z"_s });
        setWindowTitle(OpenFor());
    }

    std::optional<report::ReportBuilder> prepareReport() override
    {
        const QString prefix = CboSortOn->currentText();
        const QString header = periodHeader();
        const QString sub = currencyHeader();
        const QDate from = DateFrom();
        const QDate to = DateTo();
        const bool fail = refused;
        return [=](db::Connection &c, report::ReportWriter &out) {
            out.setNoRowsMessage(u"Record not Found."_s);
            out.titles() = { u"Areas"_s, u"Areas"_s, header, sub };
            out.setPeriod(from, to);
            out.layout().setColumns({ { 3000 } });
            out.layout().setHeadings({ u"Area"_s });
            const QString sql = fail ? u"SELECT AreaDesc FROM NoSuchTable"_s
                                     : u"SELECT AreaDesc FROM Area WHERE AreaDesc LIKE ? ORDER BY AreaDesc"_s;
            c.stream(sql, { QString(prefix + u'%') }, 100, [&out](const db::Rows &rows) {
                for (const db::Rows::Row row : rows)
                    out.setText(out.addRow(), 0, row.text(0));
            });
        };
    }
};

class ParameterForm : public test::ReportTest
{
protected:
    void SetUp() override
    {
        test::ReportTest::SetUp();
        if (HasFatalFailure())
            return;
        Session &s = session();
        s.ActiveDateFrom = QDate(2024, 7, 16);
        s.ActiveDateTo = QDate(2025, 7, 15);
        s.ReportDateFrom = QDate(2024, 7, 16);
        s.ReportDateTo = QDate(2024, 8, 15);
        named(u"Area"_s, u"KTM"_s, u"Kathmandu"_s);
        insert(u"Currency"_s, { { u"CurrCode"_s, u"USD"_s }, { u"CurrDesc"_s, u"US Dollar"_s }, { u"CurrShortName"_s, u"$"_s } });
        db::Connection *c = company;
        FormRegistry::instance().add(u"RptAreaTest"_s, [c, this](QWidget *parent) -> QWidget * {
            auto *form = new RptAreaTest(*c, parent);
            form->refused = refuse;
            return form;
        });
    }

    bool refuse = false;
    test::MessageScript messages;
    test::DialogScript dialogs;
};

} // namespace

TEST_P(ParameterForm, SetUpKeysAndDateChecks)
{
    dialogs.expect(u"RptAreaTest"_s, [this](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), u"Area Report"_s); // the form's caption by OpenFor
        auto *from = control<ui::MaskedBox>(form, "TxtDateFrom");
        auto *to = control<ui::MaskedBox>(form, "TxtDateTo");
        // The period of the last report run.
        EXPECT_EQ(from->text(), u"16/07/2024"_s);
        EXPECT_EQ(to->text(), u"15/08/2024"_s);
        EXPECT_EQ(control<QCheckBox>(form, "ChkDateMiti")->text(), u"Miti"_s);
        auto *currency = control<QComboBox>(form, "CboCurrency");
        EXPECT_EQ(currency->count(), 2);
        EXPECT_EQ(currency->itemText(0), u"Local"_s);
        EXPECT_EQ(currency->itemText(1), u"US Dollar"_s);
        // An apostrophe typed into the form is dropped.
        auto *sort = control<QComboBox>(form, "CboSortOn");
        sort->setFocus();
        sort->lineEdit()->clear();
        QTest::keyClicks(sort->lineEdit(), u"K'a"_s);
        EXPECT_EQ(sort->currentText(), u"Ka"_s);

        // A date outside the active range is refused, naming both limits, and the focus
        // goes back to the box with its text selected.
        from->setText(u"01/07/2024"_s);
        messages.information(u"Date Must Be Between 16/07/2024 and 15/07/2025"_s);
        control<QAbstractButton>(form, "Cmdok")->click();
        EXPECT_TRUE(from->hasFocus());
        EXPECT_EQ(from->selectedText(), u"01/07/2024"_s);
        from->setText(u"16/07/2024"_s);
        to->setText(u"31/02/2025"_s);
        messages.information(u"Invalid Date."_s);
        control<QAbstractButton>(form, "Cmdok")->click();
        EXPECT_TRUE(to->hasFocus());
        EXPECT_EQ(test::openReportWindow(), nullptr);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptAreaTest"_s, ShowMode::ModalNew, u"Area Report"_s);
}

// The form opens on Date From with its date selected, so that typing replaces it.
TEST_P(ParameterForm, OpensOnDateFromWithItsDateSelected)
{
    dialogs.expect(u"RptAreaTest"_s, [](QDialog &form) {
        auto *from = control<ui::MaskedBox>(form, "TxtDateFrom");
        EXPECT_TRUE(test::waitFor(
            u"the From box to take the keys, its text selected"_s,
            [&] { return from->hasFocus() && from->selectedText() == from->text(); }, 20000))
            << "focus on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "")
            << ", selected '" << from->selectedText().toStdString() << "'";
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptAreaTest"_s, ShowMode::ModalNew, u"Area Report"_s);
    dialogs.verify();
}

// A form with a long caption is wide enough for its title bar to show it whole.
TEST_P(ParameterForm, TheWholeCaptionFitsTheTitleBar)
{
    const QString caption = u"Customer Wise Monthly Sales"_s;
    dialogs.expect(u"RptAreaTest"_s, [&caption](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), caption);
        EXPECT_GE(form.width(), titleBarWidth(caption));
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptAreaTest"_s, ShowMode::ModalNew, caption);
    dialogs.verify();
}

TEST_P(ParameterForm, NoRowsAndARefusedStatementKeepTheFormOpen)
{
    dialogs.expect(u"RptAreaTest"_s, [this](QDialog &form) {
        auto *sort = control<QComboBox>(form, "CboSortOn");
        auto *ok = control<QAbstractButton>(form, "Cmdok");
        sort->setCurrentText(u"Z"_s);
        messages.information(u"Record not Found."_s);
        ok->click();
        EXPECT_TRUE(test::waitFor(
            u"Ok to be enabled"_s, [ok] { return ok->isEnabled(); }, 20000));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(test::openReportWindow(), nullptr);
        EXPECT_EQ(messages.shownTexts(), QStringList { u"Record not Found."_s });

        // The server's text in an error box, and the form stays with its values.
        static_cast<RptAreaTest &>(form).refused = true;
        messages.anyError();
        ok->click();
        EXPECT_TRUE(test::waitFor(
            u"Ok to be enabled"_s, [ok] { return ok->isEnabled(); }, 20000));
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_TRUE(messages.shown().at(1).text.contains(u"nosuchtable"_s, Qt::CaseInsensitive));
        EXPECT_EQ(sort->currentText(), u"Z"_s);
        control<QAbstractButton>(form, "CmdCancel")->click();
    });
    FormRegistry::instance().show(u"RptAreaTest"_s, ShowMode::ModalNew, u"Area Report"_s);
}

TEST_P(ParameterForm, RowsOpenAWindowThatKeepsTheHiddenForm)
{
    QPointer<QDialog> shown;
    dialogs.expect(u"RptAreaTest"_s, [&shown](QDialog &form) {
        shown = &form;
        control<ui::MaskedBox>(form, "TxtDateTo")->setText(u"31/12/2024"_s);
        control<QComboBox>(form, "CboCurrency")->setCurrentIndex(1);
        control<QAbstractButton>(form, "Cmdok")->click();
        // The form hides itself once the window opens, which ends its modal showing.
        EXPECT_TRUE(test::waitFor(
            u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
    });
    FormRegistry::instance().show(u"RptAreaTest"_s, ShowMode::ModalNew, u"Area Report"_s);
    // The form lives on inside the window, which keeps it.
    ASSERT_FALSE(shown.isNull());
    FrmReportDisplay *window = test::openReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->FrmPramRpt(), shown.data());
    EXPECT_TRUE(test::waitFor(
        u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
    EXPECT_EQ(window->table().text(0, 0), u"Kathmandu"_s);
    EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), u"Date From 16/07/2024 To 31/12/2024"_s);
    EXPECT_EQ(control<QLabel>(*window, "LblSubHeader")->text(), u"In US Dollar"_s);
    // The period of the run is the one the next report form proposes.
    EXPECT_EQ(session().ReportDateTo, QDate(2024, 12, 31));
    // Enter and Refresh do nothing for a form that offers neither.
    QTest::keyClick(window->grid(), Qt::Key_Return);
    EXPECT_FALSE(control<QWidget>(*window, "TestButton3")->isEnabled());

    // Closing the window lets the form go.
    window->close();
    EXPECT_TRUE(test::waitFor(u"the report window to go"_s, [&shown] { return shown.isNull(); }));
}

// A period that ends before it starts is refused at the start date, and no report runs;
// a single day is a period, and a start the form has closed (an as-on variant) is not
// compared.
TEST_P(ParameterForm, APeriodEndingBeforeItStartsIsRefusedAtItsStart)
{
    dialogs.expect(u"RptAreaTest"_s, [this](QDialog &form) {
        auto *from = control<ui::MaskedBox>(form, "TxtDateFrom");
        auto *to = control<ui::MaskedBox>(form, "TxtDateTo");
        auto *ok = control<QAbstractButton>(form, "Cmdok");
        from->setText(u"25/09/2024"_s);
        to->setText(u"24/09/2024"_s);
        to->setFocus();
        messages.information(u"Date From Cannot be Greater Than Date To."_s);
        ok->click();
        messages.verify();
        EXPECT_TRUE(from->hasFocus());
        EXPECT_EQ(from->selectedText(), u"25/09/2024"_s);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(test::openReportWindow(), nullptr);

        // Closed, the start is the as-on variant's, which the report does not read.
        from->setEnabled(false);
        ok->click();
        EXPECT_TRUE(test::waitFor(
            u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
    });
    FormRegistry::instance().show(u"RptAreaTest"_s, ShowMode::ModalNew, u"Area Report"_s);
    dialogs.verify();
    FrmReportDisplay *window = test::openReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(test::waitFor(
        u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
    window->close();

    dialogs.expect(u"RptAreaTest"_s, [](QDialog &form) {
        control<ui::MaskedBox>(form, "TxtDateFrom")->setText(u"24/09/2024"_s);
        control<ui::MaskedBox>(form, "TxtDateTo")->setText(u"24/09/2024"_s);
        control<QAbstractButton>(form, "Cmdok")->click();
        EXPECT_TRUE(test::waitFor(
            u"the parameter form to close"_s, [&form] { return !form.isVisible(); }, 20000));
    });
    FormRegistry::instance().show(u"RptAreaTest"_s, ShowMode::ModalNew, u"Area Report"_s);
    dialogs.verify();
    window = test::openReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(test::waitFor(
        u"the report to fill"_s, [window] { return !window->isFilling(); }, 20000));
    EXPECT_EQ(control<QLabel>(*window, "LblHeader")->text(), u"Date From 24/09/2024 To 24/09/2024"_s);
    window->close();
}

TEST_P(ParameterForm, AnAsOnFormChecksItsOneDate)
{
    RptAreaTest form(*company, nullptr, true);
    form.show();
    EXPECT_EQ(control<QWidget>(form, "TxtDateFrom"), nullptr);
    EXPECT_EQ(control<QLabel>(form, "Label2")->text(), u"As On Date"_s);
    auto *asOn = control<ui::MaskedBox>(form, "TxtDateTo");
    EXPECT_EQ(asOn->text(), u"15/08/2024"_s);
    asOn->setText(u"16/07/2025"_s);
    messages.information(u"Date Must Be Between 16/07/2024 and 15/07/2025"_s);
    control<QAbstractButton>(form, "Cmdok")->click();
    EXPECT_TRUE(form.isVisible());
}

VANTREL_ON_BOTH_ENGINES(ParameterForm);
