// A question put to the user from a form with a report open behind it: once answered, in the
// program's own message box, the keys are the form's again, in the control the user left,
// though the form came in front of the report after it. (The same with the stock question
// shows only on a real desk: tests/desktop.)
#include "core/forms/formregistry.h"
#include "core/kit/messagebox.h"
#include "tests/sales/tradingformtest.h"
#include "tests/support/guiwait.h"
#include "tests/support/reportover.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMessageBox>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

using Answering = std::function<void(QMessageBox &)>;

void pressReturn(QMessageBox &box)
{
    QTest::keyClick(&box, Qt::Key_Return);
}

void clickNo(QMessageBox &box)
{
    QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
}

// Answers every real message box, once it holds the keys, as the user does, and keeps the
// texts asked.
class RealBoxAnswers
{
public:
    explicit RealBoxAnswers(Answering answer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == m_seen || !box->isActiveWindow())
                return;
            m_seen = box;
            texts << box->text();
            answer(*box);
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    QTimer m_timer;
    QPointer<QMessageBox> m_seen;
};

// The pointer brought over the window's X and clicked there, as the user does: the window
// takes a click on its X for one only once the pointer has passed over it.
void clickX(QMdiSubWindow &sub)
{
    QTest::mouseMove(&sub, sub.rect().center());
    QTest::mouseMove(&sub, closeButtonOf(sub));
    QTest::mouseClick(&sub, Qt::LeftButton, {}, closeButtonOf(sub));
}

class AskedOverAReport : public TradingFormTest
{
protected:
    void SetUp() override
    {
        TradingFormTest::SetUp();
        if (HasFatalFailure())
            return;
        main = std::make_unique<QMainWindow>();
        area = new QMdiArea;
        main->setCentralWidget(area);
        main->resize(1200, 760);
        ASSERT_TRUE(showActive(*main));
        FormRegistry::instance().setMdiArea(area);
        service = std::make_unique<ScopedMessageService>(&real);
    }

    void TearDown() override
    {
        service.reset();
        FormRegistry::instance().setMdiArea(nullptr);
        main.reset();
        TradingFormTest::TearDown();
    }

    // The invoice in front of the report and its control `name` holding the keys.
    ::testing::AssertionResult invoiceHoldsTheKeys(const char *name)
    {
        return waitFor(u"the keys in the invoice's "_s + QLatin1String(name), [&] {
            return area->activeSubWindow() == invoiceWindow && focusedName() == QLatin1String(name)
                && invoiceWindow->isAncestorOf(QApplication::focusWidget());
        });
    }

    // An invoice typed up to the quantity of its first line, a Trial Balance opened over it,
    // and the invoice brought forward again as the Window menu does.
    void invoiceInFrontOfTheTrialBalance()
    {
        invoiceWindow = invoiceInChildWindow(*area);
        ASSERT_TRUE(waitFor(u"the invoice active"_s, [&] { return shown->isActiveWindow(); }));
        ASSERT_NO_FATAL_FAILURE(typeInvoiceUpToQuantity());
        const QPointer<FrmReportDisplay> trialBalance = reportOver(*area, *invoiceWindow);
        ASSERT_TRUE(waitFor(u"the keys in the Trial Balance"_s,
                            [&] { return trialBalance && trialBalance->isAncestorOf(QApplication::focusWidget()); }));
        area->setActiveSubWindow(invoiceWindow);
        ASSERT_TRUE(invoiceHoldsTheKeys("TxtGrdQty"));
    }

    std::unique_ptr<QMainWindow> main;
    QMdiArea *area = nullptr;
    QPointer<QMdiSubWindow> invoiceWindow;
    WindowMessages real;
    std::unique_ptr<ScopedMessageService> service;
};

// The invoice's window closed by its X, or by Ctrl+F4: "Do You Want To Close Without Saving ?"
// answered No (by its button, and by Return, its default) keeps the invoice, in front, its
// quantity box holding the keys and what was typed in it.
TEST_P(AskedOverAReport, TheCloseQuestionAnsweredNoKeepsTheKeysInTheInvoice)
{
    const struct
    {
        const char *way;
        std::function<void(QMdiSubWindow &)> close;
        Answering answer;
    } ways[] = {
        { "the X, No clicked", clickX, clickNo },
        { "the X, Return", clickX, pressReturn },
        { "Ctrl+F4, Return",
          [](QMdiSubWindow &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier); },
          pressReturn },
    };
    ASSERT_NO_FATAL_FAILURE(invoiceInFrontOfTheTrialBalance());
    QTest::keyClicks(box("TxtGrdQty"), u"2"_s);
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        RealBoxAnswers answers(way.answer);
        way.close(*invoiceWindow);
        EXPECT_EQ(answers.texts, QStringList { u"Do You Want To Close Without Saving ?"_s });
        ASSERT_TRUE(invoiceWindow) << "the invoice closed";
        EXPECT_TRUE(invoiceHoldsTheKeys("TxtGrdQty"));
        EXPECT_EQ(box("TxtGrdQty")->text(), u"2"_s);
        EXPECT_EQ(box("TxtGrdDescription")->text(), u"Product One"_s);
    }
}

VANTREL_ON_BOTH_ENGINES(AskedOverAReport);

} // namespace
} // namespace vantrel::test
