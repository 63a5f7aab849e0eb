// The ways a user comes back to a form of the main window's area, on a real desk, with work
// typed in the form before it was left: the control the keys had takes them back as a return,
// nothing selected and the caret where it stood, so that what is typed next goes on after what
// was typed there, and the books store both. Left to the area, the control takes its focus
// back as if visited afresh: its text is selected and the next key replaces it.
#include "core/forms/childwindows.h"
#include "inventory/forms/stockdocumentform.h"
#include "masters/catalogue.h"
#include "masters/forms/masterentryform.h"
#include "tests/desktop/deskfixture.h"
#include "tests/desktop/desktop.h"
#include "tests/support/guiwait.h"
#include "tests/support/reportover.h"
#include "vouchers/forms/frmjournalvoucher.h"
#include "vouchers/forms/frmnote.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel::test {
namespace {

// The ways back to a form: the Window menu with another window in front of it; a click on its
// title bar or on a blank spot of its body beside another window in front; its icon's restore
// button, a double click on its icon, or the Window menu; the window over it closed by Escape,
// its X or Ctrl+F4; another program the user went to closed.
enum class Way {
    WindowMenuFromBehind,
    TitleBarBeside,
    BlankBodyBeside,
    IconRestoreButton,
    IconDoubleClick,
    WindowMenuFromIcon,
    AboveClosedByEscape,
    AboveClosedByX,
    AboveClosedByCtrlF4,
    AnotherProgramLeft,
};

const char *nameOf(Way way)
{
    switch (way) {
    case Way::WindowMenuFromBehind: return "the Window menu, another window in front";
    case Way::TitleBarBeside: return "a click on the title bar beside another window";
    case Way::BlankBodyBeside: return "a click on a blank spot of the body beside another window";
    case Way::IconRestoreButton: return "the icon's restore button";
    case Way::IconDoubleClick: return "a double click on the icon";
    case Way::WindowMenuFromIcon: return "the Window menu, from an icon";
    case Way::AboveClosedByEscape: return "the window above closed by Escape";
    case Way::AboveClosedByX: return "the window above closed by its X";
    case Way::AboveClosedByCtrlF4: return "the window above closed by Ctrl+F4";
    case Way::AnotherProgramLeft: return "another program left";
    }
    return "";
}

// A form of one family with its work typed up to a box, the box holding the keys.
struct TypedForm
{
    QMdiSubWindow *window = nullptr;
    QPointer<QWidget> form;
    const char *box = nullptr;
};

// The changes of a form's window's state the user makes: maximised by its button, restored by
// the menu bar's button, maximised by a double click on its title bar, laid down by the menu
// bar's button while maximised and brought back by the Window menu, the main window maximised
// and restored by the window manager.
enum class StateChange {
    MaximisedByItsButton,
    RestoredByTheMenuBarsButton,
    MaximisedByADoubleClickOnItsTitleBar,
    LaidDownAndBroughtBackWhileMaximised,
    TheMainWindowMaximisedAndRestored,
};

const char *nameOf(StateChange change)
{
    switch (change) {
    case StateChange::MaximisedByItsButton: return "maximised by its button";
    case StateChange::RestoredByTheMenuBarsButton: return "restored by the menu bar's button";
    case StateChange::MaximisedByADoubleClickOnItsTitleBar: return "maximised by a double click on its title bar";
    case StateChange::LaidDownAndBroughtBackWhileMaximised: return "laid down while maximised and brought back";
    case StateChange::TheMainWindowMaximisedAndRestored: return "the main window maximised and restored";
    }
    return "";
}

class WaysBackOnTheDesk : public DesktopFocusTest
{
protected:
    void SetUp() override
    {
        DesktopFocusTest::SetUp();
        if (HasFatalFailure())
            return;
        m_dates = &openVoucherDates(QDate(2030, 3, 31));
        m_desk.emplace();
        ASSERT_TRUE(m_desk->ready());
        // The Window menu as the program's: an entry for each open window, which brings it
        // forward as the user picked it.
        m_windows = m_desk->window().menuBar()->addMenu(u"&Window"_s);
        QObject::connect(m_windows, &QMenu::aboutToShow, [this] {
            m_windows->clear();
            int entry = 0;
            for (QMdiSubWindow *sub : area().subWindowList()) {
                const QPointer<QMdiSubWindow> guard(sub);
                m_windows->addAction(u"&%1 %2"_s.arg(++entry).arg(sub->windowTitle()), [guard] {
                    if (guard)
                        ChildWindowWays::bringForward(*guard);
                });
            }
        });
    }

    void TearDown() override
    {
        m_desk.reset();
        DesktopFocusTest::TearDown();
    }

    QMdiArea &area() { return *qobject_cast<QMdiArea *>(m_desk->window().centralWidget()); }

    // Whether `target` is the area's active window, its control `box` has Qt's focus and the X
    // server sends it the keys.
    bool holdsTheKeys(const QWidget *target, const char *box)
    {
        QWidget *focus = QApplication::focusWidget();
        return target && area().activeSubWindow() && area().activeSubWindow()->widget() == target && focus
            && target->isAncestorOf(focus) && focus->objectName() == QLatin1String(box) && keysGoTo(*target);
    }

    QMdiSubWindow *inChildWindow(QWidget *target)
    {
        QMdiSubWindow *child = area().addSubWindow(target);
        child->show();
        child->resize(1180, 660);
        area().setActiveSubWindow(child);
        EXPECT_TRUE(waitFor([target] { return target->isActiveWindow(); }));
        return child;
    }

    // `child`, made to fill the area where the test asks it (a small screen has no room for
    // the form's size).
    QMdiSubWindow *fitted(QMdiSubWindow *child)
    {
        if (m_fillTheArea)
            child->setGeometry(area().viewport()->rect());
        return child;
    }

    // A click on `box` as a user makes it (a fresh visit to it), and `text` typed there.
    ::testing::AssertionResult clickAndType(QWidget &target, const char *box, const QString &text)
    {
        auto *edit = target.findChild<QLineEdit *>(QLatin1String(box));
        if (!edit)
            return ::testing::AssertionFailure() << "no box " << box;
        // Never where the last click was (nor the title bars' clicks): the desk's move to the
        // point would wait long for the pointer to move there.
        if (!clickAt(edit->mapToGlobal(edit->rect().center() + QPoint(m_clicks++ % 9 - 4, 0))))
            return ::testing::AssertionFailure() << "no click";
        if (!waitFor([&] { return QApplication::focusWidget() == edit; }))
            return ::testing::AssertionFailure() << box << " never took the keys";
        if (!typeText(text))
            return ::testing::AssertionFailure() << "nothing typed";
        return waitFor([&] { return edit->text() == text; });
    }

    // The sales invoice `number` with its line typed and put away, "left" typed in its remarks.
    TypedForm invoiceRemarks(const QString &number, const QString &first)
    {
        terms.amounts = { { 1, { 2, "3.75" } } };
        QMdiSubWindow *child = fitted(invoiceInChildWindow(area()));
        EXPECT_TRUE(waitFor([&] { return shown->isActiveWindow(); }));
        typeInvoiceLine(number);
        press(Qt::Key_Escape);
        EXPECT_TRUE(clickAndType(*shown, "TxtRemarks", first));
        return { child, shown, "TxtRemarks" };
    }

    // The sales invoice `number` with its line typed up to the quantity, "1" typed in its
    // editor.
    TypedForm invoiceQuantity(const QString &number)
    {
        QMdiSubWindow *child = fitted(invoiceInChildWindow(area()));
        EXPECT_TRUE(waitFor([&] { return shown->isActiveWindow(); }));
        typeInvoiceUpToQuantity(number);
        EXPECT_TRUE(typeText(u"1"_s));
        EXPECT_TRUE(waitFor([&] { return box("TxtGrdQty")->text() == u"1"_s; }));
        return { child, shown, "TxtGrdQty" };
    }

    // `target` in a child window in NEW, its number `number`, the date 05/08/2024 and `header`
    // typed, and Enter on its grid: the first line's editors open.
    QMdiSubWindow *newDocument(DocumentEntryFrame *target, const QString &number, const QStringList &header)
    {
        QMdiSubWindow *child = inChildWindow(target);
        target->findChild<QAbstractButton *>(u"TrbNew"_s)->click();
        for (const QString &text : QStringList { number, u"05082024"_s } + header)
            typeAndEnter(text);
        target->grid()->setFocus();
        press(Qt::Key_Return);
        return child;
    }

    // The journal `number` with its first line typed up to the amount debited to EXP, "7" typed
    // in its editor.
    TypedForm journalAmount(const QString &number)
    {
        auto *journal = new FrmJournalVoucher(*company, *m_dates);
        QMdiSubWindow *child = newDocument(journal, number, {});
        typeAndEnter(u"EXP"_s);
        EXPECT_EQ(enterUntil("TxtGrdDrAmt"), u"TxtGrdDrAmt"_s);
        EXPECT_TRUE(typeText(u"7"_s));
        EXPECT_TRUE(waitFor([&] { return journal->findChild<QLineEdit *>(u"TxtGrdDrAmt"_s)->text() == u"7"_s; }));
        return { child, journal, "TxtGrdDrAmt" };
    }

    // `target` in a child window in NEW: its number `number`, the date 05/08/2024 and `header`
    // (the party) typed, Enter on its grid, and each of `lines` typed: its first box, Enter up
    // to the box named before "=", what follows "=", Enter up to the next line. Then `first`
    // typed in its remarks, clicked.
    TypedForm typedDocument(DocumentEntryFrame *target, const QString &number, const QStringList &header,
                            const QList<std::pair<const char *, const char *>> &lines, const QString &first)
    {
        QMdiSubWindow *child = newDocument(target, number, header);
        const QByteArray lineStart = focusedName().toLatin1();
        for (const auto &[what, amount] : lines) {
            const QStringList box = QString::fromLatin1(amount).split(u'=');
            typeAndEnter(QLatin1String(what));
            EXPECT_EQ(enterUntil(box.constFirst().toLatin1().constData()), box.constFirst());
            typeAndEnter(box.constLast());
            EXPECT_EQ(enterUntil(lineStart.constData()), QLatin1String(lineStart)) << "the line did not end";
        }
        press(Qt::Key_Escape);
        EXPECT_TRUE(clickAndType(*target, "TxtRemarks", first));
        return { child, target, "TxtRemarks" };
    }

    // The journal `number` of two lines, EXP debited and CASH credited 700.
    TypedForm journalRemarks(const QString &number, const QString &first)
    {
        return typedDocument(new FrmJournalVoucher(*company, *m_dates), number, {},
                             { { "EXP", "TxtGrdDrAmt=700" }, { "CASH", "txtGrdCrAmt=700" } }, first);
    }

    // The debit note `number` to PARTY of a line of INC1 at 60.
    TypedForm noteRemarks(const QString &number, const QString &first)
    {
        return typedDocument(new FrmDebitNote(*company, *m_dates), number, { u"PARTY"_s },
                             { { "INC1", "TxtGrdAmt=60" } }, first);
    }

    // The stock adjustment `number` of a line of 5 Product One.
    TypedForm stockRemarks(const QString &number, const QString &first)
    {
        return typedDocument(new StockDocumentForm(inventory::stockKind(inventory::StockKind::SA), *company), number,
                             {}, { { "Product One", "TxtGrdQty=5" } }, first);
    }

    // The area master in NEW, `first` typed in its description.
    TypedForm areaDescription(const QString &first)
    {
        auto *master = new MasterEntryForm(*masters::findMaster(u"FrmArea"_s), *company);
        QMdiSubWindow *child = inChildWindow(master);
        master->findChild<QAbstractButton *>(u"TrbNew"_s)->click();
        EXPECT_TRUE(clickAndType(*master, "TxtDesc", first));
        return { child, master, "TxtDesc" };
    }

    // A point of `form`'s body in sight that takes no click: a press there gives the focus to
    // no control of the form.
    static std::optional<QPoint> blankSpotOf(QWidget &form)
    {
        for (int y = form.height() - 8; y > 8; y -= 6) {
            for (int x = 8; x < form.width() - 8; x += 6) {
                const QPoint global = form.mapToGlobal(QPoint(x, y));
                QWidget *hit = QApplication::widgetAt(global);
                if (!hit || !(hit == &form || form.isAncestorOf(hit)))
                    continue;
                bool takesClicks = false;
                for (QWidget *w = hit; w && w != form.parentWidget(); w = w->parentWidget())
                    takesClicks = takesClicks || (w->focusPolicy() & Qt::ClickFocus) || w->inherits("QAbstractButton")
                        || w->inherits("QAbstractScrollArea") || w->inherits("QTabBar");
                if (!takesClicks)
                    return global;
            }
        }
        return std::nullopt;
    }

    // The Window menu, opened by its key, and its entry `entry` chosen by its key.
    ::testing::AssertionResult fromTheWindowMenu(int entry)
    {
        if (!pressKeys({ u"alt+w"_s }) || !waitFor([&] { return m_windows->isVisible(); }))
            return ::testing::AssertionFailure() << "the Window menu never opened";
        if (!pressKeys({ QString::number(entry) }))
            return ::testing::AssertionFailure() << "the entry was not pressed";
        return ::testing::AssertionSuccess();
    }

    // `target` in a child window over `below`, in front with the keys, as a form opened from the
    // menus comes.
    QWidget *inFront(QWidget *target, const QMdiSubWindow &below)
    {
        QMdiSubWindow *sub = area().addSubWindow(target);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setGeometry(below.geometry());
        sub->show();
        area().setActiveSubWindow(sub);
        return target;
    }

    // Puts another window or program in front of `typed` as `way` needs, and brings the form
    // back that way: the form holds the keys again in its box.
    void leaveAndComeBack(Way way, const TypedForm &typed)
    {
        QMdiSubWindow &child = *typed.window;
        const QRect room = area().viewport()->rect();
        QPointer<QWidget> dayBook;
        QMdiSubWindow *dayBookWindow = nullptr;
        switch (way) {
        case Way::WindowMenuFromBehind:
        case Way::TitleBarBeside:
        case Way::BlankBodyBeside:
        case Way::AboveClosedByEscape:
        case Way::AboveClosedByX:
        case Way::AboveClosedByCtrlF4:
            dayBook = m_formInFront ? inFront(new MasterEntryForm(*masters::findMaster(u"FrmAgent"_s), *company), child)
                                    : reportOver(area(), child, u"Day Book"_s);
            dayBookWindow = qobject_cast<QMdiSubWindow *>(dayBook->parentWidget());
            if (way == Way::TitleBarBeside || way == Way::BlankBodyBeside) {
                // The form at the left two thirds of the area, the Day Book in front at the right.
                child.setGeometry(QRect(room.topLeft(), QSize(room.width() * 2 / 3, room.height())));
                dayBookWindow->setGeometry(QRect(QPoint(room.width() * 2 / 3, 0), QSize(room.width() / 3, room.height())));
            }
            ASSERT_TRUE(waitFor([&] {
                return dayBook && area().activeSubWindow() == dayBookWindow && dayBook->isAncestorOf(QApplication::focusWidget())
                    && keysGoTo(*dayBook);
            })) << "the Day Book never came in front";
            break;
        case Way::IconRestoreButton:
        case Way::IconDoubleClick:
        case Way::WindowMenuFromIcon:
            child.showMinimized();
            ASSERT_TRUE(waitFor([&] { return child.isMinimized(); }));
            break;
        case Way::AnotherProgramLeft:
            break;
        }

        QProcess other;
        const auto otherGone = qScopeGuard([&] {
            other.kill();
            other.waitForFinished(20000);
        });
        switch (way) {
        case Way::WindowMenuFromBehind:
        case Way::WindowMenuFromIcon:
            ASSERT_TRUE(fromTheWindowMenu(1));
            break;
        case Way::TitleBarBeside:
            ASSERT_TRUE(clickAt(child.mapToGlobal(titleBarPartOf(child, QStyle::SC_TitleBarLabel) + QPoint(m_clicks++ % 9 - 4, 0))));
            break;
        case Way::BlankBodyBeside: {
            const std::optional<QPoint> blank = blankSpotOf(*typed.form);
            ASSERT_TRUE(blank) << "no blank spot of the form in sight";
            ASSERT_TRUE(clickAt(*blank));
            break;
        }
        case Way::IconRestoreButton:
            ASSERT_TRUE(clickAt(child.mapToGlobal(titleBarPartOf(child, QStyle::SC_TitleBarNormalButton))));
            break;
        case Way::IconDoubleClick:
            ASSERT_TRUE(clickAt(child.mapToGlobal(titleBarPartOf(child, QStyle::SC_TitleBarLabel)), 2));
            break;
        case Way::AboveClosedByEscape:
            ASSERT_TRUE(pressKeys({ u"Escape"_s }));
            break;
        case Way::AboveClosedByX:
            ASSERT_TRUE(clickAt(dayBookWindow->mapToGlobal(closeButtonOf(*dayBookWindow))));
            break;
        case Way::AboveClosedByCtrlF4:
            ASSERT_TRUE(pressKeys({ u"ctrl+F4"_s }));
            break;
        case Way::AnotherProgramLeft:
            other.start(u"xmessage"_s, { u"-geometry"_s, u"+0+0"_s, u"another program"_s });
            ASSERT_TRUE(other.waitForStarted(20000));
            ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() == nullptr; }))
                << "the other program never took the keyboard";
            other.kill();
            other.waitForFinished(20000);
            ASSERT_TRUE(holdsTheKeyboard(m_desk->window()));
            break;
        }
        if (way == Way::AboveClosedByEscape || way == Way::AboveClosedByX || way == Way::AboveClosedByCtrlF4) {
            ASSERT_TRUE(waitFor([&] { return !dayBook; })) << "the Day Book is still open";
        }
        ASSERT_TRUE(waitFor([&] { return holdsTheKeys(typed.form, typed.box); }))
            << "the form did not come back with the keys in " << typed.box << "; the focus on "
            << describe(QApplication::focusWidget()).toStdString();
    }

    // Types `text` into the box holding the keys, and checks the box then shows `shows`.
    void typeOn(const TypedForm &typed, const QString &text, const QString &shows)
    {
        ASSERT_TRUE(typeText(text));
        ASSERT_TRUE(everythingTypedArrived());
        ASSERT_TRUE(typed.form);
        EXPECT_EQ(typed.form->findChild<QLineEdit *>(QLatin1String(typed.box))->text(), shows);
    }

    // Saves with Alt+O, as the user does, and waits until `stored` reads `expected` from the
    // books.
    void saveAndRead(const std::function<QVariant()> &stored, const QString &expected)
    {
        ASSERT_TRUE(pressKeys({ u"alt+o"_s }));
        EXPECT_TRUE(waitFor([&] { return stored().toString() == expected; }))
            << "the books hold \"" << stored().toString().toStdString() << "\"";
    }

    QVariant read(const QString &sql, const QString &key) { return company->scalar(sql, { key }); }

    // The forms of the area closed without a word, for the next case.
    void closeAll()
    {
        for (QMdiSubWindow *sub : area().subWindowList())
            delete sub;
        QApplication::processEvents();
    }

    // The agent master in NEW, `first` typed in its description. Its New took the toolbar
    // away: its window was tabbed into.
    TypedForm agentDescription(const QString &first)
    {
        auto *master = new MasterEntryForm(*masters::findMaster(u"FrmAgent"_s), *company);
        QMdiSubWindow *child = fitted(inChildWindow(master));
        master->findChild<QAbstractButton *>(u"TrbNew"_s)->click();
        EXPECT_TRUE(clickAndType(*master, "TxtDesc", first));
        return { child, master, "TxtDesc" };
    }

    // Clicks the button `part` of the maximised window's buttons the menu bar holds.
    ::testing::AssertionResult clickMenuBarButton(QStyle::SubControl part)
    {
        QWidget *buttons = m_desk->window().menuBar()->cornerWidget(Qt::TopRightCorner);
        if (!buttons || !buttons->isVisible())
            return ::testing::AssertionFailure() << "no window's buttons in the menu bar";
        if (!clickAt(buttons->mapToGlobal(menuBarButtonOf(*buttons, part))))
            return ::testing::AssertionFailure() << "no click";
        return ::testing::AssertionSuccess();
    }

    // Changes the state of `typed`'s window by `change` as the user does, and waits until the
    // form holds the keys in its box again.
    void changeState(StateChange change, const TypedForm &typed)
    {
        QMdiSubWindow &child = *typed.window;
        QMainWindow &main = m_desk->window();
        switch (change) {
        case StateChange::MaximisedByItsButton:
            ASSERT_TRUE(clickAt(child.mapToGlobal(titleBarPartOf(child, QStyle::SC_TitleBarMaxButton))));
            ASSERT_TRUE(waitFor([&] { return child.isMaximized(); }));
            break;
        case StateChange::RestoredByTheMenuBarsButton:
            ASSERT_TRUE(clickMenuBarButton(QStyle::SC_MdiNormalButton));
            ASSERT_TRUE(waitFor([&] { return !child.isMaximized(); }));
            break;
        case StateChange::MaximisedByADoubleClickOnItsTitleBar:
            ASSERT_TRUE(clickAt(child.mapToGlobal(titleBarPartOf(child, QStyle::SC_TitleBarLabel)), 2));
            ASSERT_TRUE(waitFor([&] { return child.isMaximized(); }));
            break;
        case StateChange::LaidDownAndBroughtBackWhileMaximised:
            ASSERT_TRUE(clickMenuBarButton(QStyle::SC_MdiMinButton));
            ASSERT_TRUE(waitFor([&] { return child.isMinimized(); }));
            ASSERT_TRUE(fromTheWindowMenu(1));
            ASSERT_TRUE(waitFor([&] { return child.isMaximized() && !child.isMinimized(); }));
            break;
        case StateChange::TheMainWindowMaximisedAndRestored: {
            const QRect frame = main.frameGeometry();
            main.showMaximized();
            ASSERT_TRUE(waitFor([&] { return main.isMaximized(); }));
            ASSERT_TRUE(waitFor([&] { return holdsTheKeys(typed.form, typed.box); }))
                << "maximised, the focus on " << describe(QApplication::focusWidget()).toStdString();
            main.showNormal();
            ASSERT_TRUE(waitFor([&] { return !main.isMaximized() && main.frameGeometry() == frame; }));
            break;
        }
        }
        ASSERT_TRUE(waitFor([&] { return holdsTheKeys(typed.form, typed.box); }))
            << "the form did not keep the keys in " << typed.box << "; the focus on "
            << describe(QApplication::focusWidget()).toStdString();
    }

    db::Connection *m_dates = nullptr;
    std::optional<ChildWindows> m_desk;
    QMenu *m_windows = nullptr;
    int m_clicks = 0;
    // The window put in front of the form: another form (the agent master) rather than a report.
    bool m_formInFront = false;
    // Each form filling the area as it opens.
    bool m_fillTheArea = false;
};

constexpr Way EveryWay[] = { Way::WindowMenuFromBehind, Way::TitleBarBeside,      Way::BlankBodyBeside,
                             Way::IconRestoreButton,    Way::IconDoubleClick,     Way::WindowMenuFromIcon,
                             Way::AboveClosedByEscape,  Way::AboveClosedByX,      Way::AboveClosedByCtrlF4,
                             Way::AnotherProgramLeft };

// A sales invoice with its line typed and "left" typed in its remarks, left for another window
// or program and brought back by each way: "more" typed then goes on after "left", and Alt+O
// stores "leftmore".
TEST_P(WaysBackOnTheDesk, EveryWayBackToTheInvoiceTypesOnAfterItsRemarks)
{
    int n = 0;
    for (const Way way : EveryWay) {
        SCOPED_TRACE(nameOf(way));
        const QString number = u"SB%1"_s.arg(++n);
        const TypedForm typed = invoiceRemarks(number, u"left"_s);
        ASSERT_FALSE(HasFatalFailure());
        leaveAndComeBack(way, typed);
        if (!HasFatalFailure()) {
            typeOn(typed, u"more"_s, u"leftmore"_s);
            saveAndRead([&] { return read(u"SELECT Remarks FROM SalesInvoiceMaster WHERE VNo = ?"_s, number); },
                        u"leftmore"_s);
        }
        closeAll();
        ASSERT_FALSE(HasFatalFailure());
    }
}

// Every family of forms brought back by the Window menu from behind another form (the agent
// master) and from its icon, and by a click on its title bar beside another form: a trading
// form's grid's open cell and a journal's, a journal's and a debit note's remarks, the area
// master's description and a stock adjustment's remarks go on after what was typed, and Alt+O
// stores it whole. The area master was tabbed into itself as its New took the toolbar away: the
// area passes its focus on by Tab, to the box after the one the keys were in.
TEST_P(WaysBackOnTheDesk, EveryFamilyTypesOnAfterItsTextWhenItComesBack)
{
    // Another form in front, as the user opens one from the menus.
    m_formInFront = true;
    const QString remarks = u"SELECT Remarks FROM %1 WHERE VNo = ?"_s;
    int n = 0;
    for (const Way way : { Way::WindowMenuFromBehind, Way::WindowMenuFromIcon, Way::TitleBarBeside }) {
        SCOPED_TRACE(nameOf(way));
        ++n;
        // A grid's open cell: what is typed after the return goes on, the line is ended, and
        // the figure stored whole is counted.
        struct OpenCell
        {
            const char *name;
            std::function<TypedForm()> open;
            QString more, shows;
            std::function<void()> endTheLine;
            QString stored;
        };
        const QString quantityNumber = u"SQ%1"_s.arg(n);
        const QString journalNumber = u"JA%1"_s.arg(n);
        const OpenCell cells[] = {
            { "the sales invoice's quantity editor", [&] { return invoiceQuantity(quantityNumber); }, u"2"_s, u"12"_s,
              [&] {
                  ASSERT_TRUE(pressKeys({ u"Return"_s }));
                  ASSERT_TRUE(waitFor([&] { return focusedName() == u"TxtGrdRate"_s; }));
                  ASSERT_TRUE(typeText(u"10"_s) && pressKeys({ u"Return"_s, u"Return"_s, u"Return"_s }));
                  ASSERT_TRUE(everythingTypedArrived());
              },
              u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = '%1' AND Qty = 12"_s.arg(quantityNumber) },
            { "the journal's amount editor", [&] { return journalAmount(journalNumber); }, u"00"_s, u"700"_s,
              [&] {
                  // CASH credited the same.
                  ASSERT_TRUE(pressKeys({ u"Return"_s }) && everythingTypedArrived());
                  typeAndEnter(u"CASH"_s);
                  ASSERT_EQ(enterUntil("txtGrdCrAmt"), u"txtGrdCrAmt"_s);
                  typeAndEnter(u"700"_s);
              },
              u"SELECT COUNT(*) FROM JournalDetails WHERE VNo = '%1' AND DrCurrAmt = 700"_s.arg(journalNumber) },
        };
        for (const OpenCell &cell : cells) {
            SCOPED_TRACE(cell.name);
            const TypedForm typed = cell.open();
            ASSERT_FALSE(HasFatalFailure());
            leaveAndComeBack(way, typed);
            if (!HasFatalFailure()) {
                typeOn(typed, cell.more, cell.shows);
                cell.endTheLine();
                if (!HasFatalFailure())
                    saveAndRead([&] { return company->scalar(cell.stored); }, u"1"_s);
            }
            closeAll();
            ASSERT_FALSE(HasFatalFailure());
        }
        // What is typed before the form is left names the case: the area master refuses a
        // description it holds already.
        const QString first = u"left%1"_s.arg(n);
        const std::pair<std::function<TypedForm()>, std::function<QVariant()>> families[] = {
            { [&] { return journalRemarks(u"J%1"_s.arg(n), first); },
              [&] { return read(remarks.arg(u"JournalMaster"_s), u"J%1"_s.arg(n)); } },
            { [&] { return noteRemarks(u"D%1"_s.arg(n), first); },
              [&] { return read(remarks.arg(u"DebitNoteMaster"_s), u"D%1"_s.arg(n)); } },
            { [&] { return stockRemarks(u"SA%1"_s.arg(n), first); },
              [&] { return read(remarks.arg(u"StockAdjMaster"_s), u"SA%1"_s.arg(n)); } },
            { [&] { return areaDescription(first); },
              [&] { return read(u"SELECT AreaDesc FROM Area WHERE AreaShortName = ?"_s, u"AR%1"_s.arg(n)); } },
        };
        for (const auto &[open, stored] : families) {
            const TypedForm typed = open();
            SCOPED_TRACE(typed.form ? typed.form->objectName().toStdString() : std::string());
            ASSERT_FALSE(HasFatalFailure());
            leaveAndComeBack(way, typed);
            if (!HasFatalFailure()) {
                typeOn(typed, u"more"_s, first + u"more"_s);
                // The area master's short name, the one box it needs besides.
                if (QLatin1String(typed.box) == QLatin1String("TxtDesc")) {
                    ASSERT_TRUE(pressKeys({ u"Tab"_s }) && typeText(u"AR%1"_s.arg(n)));
                    ASSERT_TRUE(everythingTypedArrived());
                }
                saveAndRead(stored, first + u"more"_s);
            }
            closeAll();
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

// On a screen of each size the desk has, every change of a window's state, one after another:
// after each, what is typed goes on where the keys were and the books store it whole. A sales
// invoice's remarks; its open quantity cell, the rate the line proposes untouched; the agent
// master's description (its New tabbed into its window).
TEST_P(WaysBackOnTheDesk, EveryChangeOfAWindowsStateTypesOnWhereTheKeysWere)
{
    constexpr StateChange changes[] = { StateChange::MaximisedByItsButton, StateChange::RestoredByTheMenuBarsButton,
                                        StateChange::MaximisedByADoubleClickOnItsTitleBar,
                                        StateChange::LaidDownAndBroughtBackWhileMaximised,
                                        StateChange::TheMainWindowMaximisedAndRestored,
                                        StateChange::RestoredByTheMenuBarsButton };
    const QRect screens[] = { QRect(0, 0, 1366, 768), QRect(0, 0, 1024, 600) };
    m_fillTheArea = true;
    int n = 0;
    for (const QRect &screen : screens) {
        SCOPED_TRACE(test::shown(screen));
        ++n;
        ASSERT_TRUE(frameOnTheScreen(m_desk->window(), screen));
        ASSERT_TRUE(holdsTheKeyboard(m_desk->window()));
        const QString quantityNumber = u"SQ%1"_s.arg(n);
        const QString remarksNumber = u"SR%1"_s.arg(n);
        struct Typed
        {
            const char *name;
            std::function<TypedForm()> open;
            QString pieces;
            std::function<void()> finish;
            std::function<QVariant()> stored;
            QString storedText;
        };
        QString rate;
        const Typed forms[] = {
            { "the sales invoice's remarks", [&] { return invoiceRemarks(remarksNumber, u"ab"_s); }, u"cdefgh"_s,
              [] {},
              [&] { return read(u"SELECT Remarks FROM SalesInvoiceMaster WHERE VNo = ?"_s, remarksNumber); },
              u"abcdefgh"_s },
            { "the sales invoice's quantity editor",
              [&] {
                  const TypedForm typed = invoiceQuantity(quantityNumber);
                  rate = box("TxtGrdRate")->text();
                  return typed;
              },
              u"23456"_s.append(u'7'),
              [&] {
                  // The rate the line proposed, untouched; 10 typed over it.
                  EXPECT_EQ(box("TxtGrdRate")->text(), rate);
                  ASSERT_TRUE(pressKeys({ u"Return"_s }));
                  ASSERT_TRUE(waitFor([&] { return focusedName() == u"TxtGrdRate"_s; }));
                  EXPECT_EQ(box("TxtGrdRate")->text(), rate);
                  ASSERT_TRUE(typeText(u"10"_s) && pressKeys({ u"Return"_s, u"Return"_s, u"Return"_s }));
                  ASSERT_TRUE(everythingTypedArrived());
              },
              [&] {
                  return company->scalar(u"SELECT COUNT(*) FROM SalesInvoiceDetails WHERE VNo = '%1' AND Qty = 1234567"_s
                                             .arg(quantityNumber));
              },
              u"1"_s },
            { "the agent master's description", [&] { return agentDescription(u"ab%1"_s.arg(n)); }, u"cdefgh"_s,
              [&] { ASSERT_TRUE(pressKeys({ u"Tab"_s }) && typeText(u"AG%1"_s.arg(n)) && everythingTypedArrived()); },
              [&] { return read(u"SELECT AgentDesc FROM Agent WHERE AgentShortName = ?"_s, u"AG%1"_s.arg(n)); },
              u"ab%1cdefgh"_s.arg(n) },
        };
        for (const Typed &each : forms) {
            SCOPED_TRACE(each.name);
            const TypedForm typed = each.open();
            ASSERT_FALSE(HasFatalFailure());
            QString shows = typed.form->findChild<QLineEdit *>(QLatin1String(typed.box))->text();
            for (qsizetype i = 0; i < qsizetype(std::size(changes)); ++i) {
                SCOPED_TRACE(nameOf(changes[i]));
                changeState(changes[i], typed);
                if (HasFatalFailure())
                    break;
                shows += each.pieces.at(i);
                typeOn(typed, each.pieces.at(i), shows);
                if (HasFatalFailure())
                    break;
            }
            if (!HasFatalFailure()) {
                each.finish();
                if (!HasFatalFailure())
                    saveAndRead(each.stored, each.storedText);
            }
            closeAll();
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

// Keys typed while the program is busy, with a click that maximises or restores the window among
// them: the program handles the keys before the click, the change, and the keys after it, in that
// order. The agent master's description takes every key, and its short name, the box the window
// passes its focus on to as it hides what it holds, none.
TEST_P(WaysBackOnTheDesk, KeysTypedAsAWindowChangesItsStateAllGoToTheBoxTheyWereIn)
{
    m_fillTheArea = true;
    const TypedForm typed = agentDescription(u"ab"_s);
    ASSERT_FALSE(HasFatalFailure());
    QMdiSubWindow &child = *typed.window;
    QString shows = u"ab"_s;
    const struct
    {
        StateChange change;
        QString before, after;
    } changes[] = {
        { StateChange::MaximisedByItsButton, u"cdefgh"_s, u"ijklmn"_s },
        { StateChange::RestoredByTheMenuBarsButton, u"opqrst"_s, u"uvwxyz0123456789"_s },
    };
    for (const auto &[change, before, after] : changes) {
        SCOPED_TRACE(nameOf(change));
        QPoint at;
        if (change == StateChange::MaximisedByItsButton) {
            at = child.mapToGlobal(titleBarPartOf(child, QStyle::SC_TitleBarMaxButton));
        } else {
            QWidget *buttons = m_desk->window().menuBar()->cornerWidget(Qt::TopRightCorner);
            ASSERT_TRUE(buttons && buttons->isVisible()) << "no window's buttons in the menu bar";
            at = buttons->mapToGlobal(menuBarButtonOf(*buttons, QStyle::SC_MdiNormalButton));
        }
        // Typed and clicked with the program busy: nothing of it is handled until all of it
        // waits in the queue.
        ASSERT_TRUE(typeText(before) && clickAt(at) && typeText(after));
        ASSERT_TRUE(everythingTypedArrived());
        ASSERT_TRUE(waitFor([&] { return child.isMaximized() == (change == StateChange::MaximisedByItsButton); }));
        ASSERT_TRUE(typed.form);
        EXPECT_EQ(typed.form->findChild<QLineEdit *>(u"TxtDesc"_s)->text(), shows += before + after);
        EXPECT_EQ(typed.form->findChild<QLineEdit *>(u"TxtStName"_s)->text(), QString());
        EXPECT_TRUE(holdsTheKeys(typed.form, typed.box)) << "the focus on " << describe(QApplication::focusWidget()).toStdString();
    }
    ASSERT_TRUE(pressKeys({ u"Tab"_s }) && typeText(u"AG7"_s) && everythingTypedArrived());
    saveAndRead([&] { return read(u"SELECT AgentDesc FROM Agent WHERE AgentShortName = ?"_s, u"AG7"_s); }, shows);
    closeAll();
}

VANTREL_ON_BOTH_ENGINES(WaysBackOnTheDesk);

} // namespace
} // namespace vantrel::test
