// Typed work outside a record form's own boxes goes only on the user's word, by the same rule
// as every record: a settings window (System Control, Class Setup, Entry Control, Active Date
// Range) and a dialog a form opens (a group's rights) ask on Esc, Cancel and their close
// button when something was changed since they showed it, and say nothing when not; a
// look-up in EDIT that would show another record over a typed one asks first.
#include "admin/forms/frmactivedate.h"
#include "admin/forms/frmdocumentnumbering.h"
#include "admin/forms/frmentrycontrol.h"
#include "admin/forms/frmincomestatementlayout.h"
#include "admin/forms/frmledgermapping.h"
#include "admin/forms/frmsecurityrights.h"
#include "admin/forms/frmsecurityrightsgroup.h"
#include "admin/forms/frmsystemcontrol.h"
#include "admin/forms/frmusermaster.h"
#include "core/kit/recordmodes.h"
#include "masters/catalogue.h"
#include "masters/forms/frmclasssetup.h"
#include "masters/forms/masterentryform.h"
#include "platform/ui/grid.h"
#include "tests/admin/adminformtest.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTreeWidget>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

const QString CloseQuestion = u"Do You Want To Close Without Saving ?"_s;

// Every row of a statement, its cells joined: what a window may not have written.
QString rowsOf(db::Connection &db, const QString &sql)
{
    const db::Rows rows = db.select(sql);
    QStringList texts;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        QStringList cells;
        for (qsizetype col = 0; col < rows.columnCount(); ++col)
            cells << rows[row].text(col);
        texts << cells.join(u'|');
    }
    return texts.join(u'\n');
}

QAbstractButton *buttonOf(QWidget &w, const char *name)
{
    return control<QAbstractButton>(w, name);
}

// Types `text` at the end of the box `name` of `w`, as the user does after clicking into it.
void typeAtEnd(QWidget &w, const char *name, const QString &text)
{
    auto *edit = control<QLineEdit>(w, name);
    edit->setFocus();
    edit->end(false);
    QTest::keyClicks(edit, text);
}

// A window holding typed work of its own: how it opens, how the user changes it, what the
// change shows, and where it would be stored (a statement over the database, or what a dialog
// hands back to the form that opened it).
struct TypedWindow
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    std::function<void(QWidget &)> change;
    std::function<QString(QWidget &)> shown;
    bool onCompany;
    QString stored;
    std::function<QString(QWidget &)> handedBack = {};
};

QTreeWidgetItem *godownsItem(QWidget &w)
{
    return static_cast<FrmSecurityRights &>(w).menuItem(u"MnuGodown"_s);
}

class LeavingTypedWork : public AdminFormTest
{
protected:
    void SetUp() override
    {
        AdminFormTest::SetUp();
        if (HasFatalFailure())
            return;
        company->execute(u"INSERT INTO ClassSetup (Segment, ClassSegDesc, Lenght) VALUES (1, 'Region', 2), "
                         u"(2, 'Dept', 3)"_s);
    }

    static const QList<TypedWindow> &windows()
    {
        static const QList<TypedWindow> cases {
            { "the rights of a group",
              [] {
                  return std::make_unique<FrmSecurityRights>(systemConnection(), u"Counter"_s,
                                                             RecordMode::New);
              },
              [](QWidget &w) {
                  godownsItem(w)->setCheckState(0, Qt::Checked);
                  auto *grid = control<ui::Grid>(w, "Grid");
                  grid->setFocus();
                  grid->setCurrentCell(2, 2);
                  QTest::keyClick(grid, Qt::Key_Space);
              },
              [](QWidget &w) {
                  return u"%1 %2"_s.arg(godownsItem(w)->checkState(0))
                      .arg(control<ui::Grid>(w, "Grid")->model().text(2, 2));
              },
              false,
              u"SELECT (SELECT COUNT(*) FROM UserGroupMnu), (SELECT COUNT(*) FROM UserGroupModuleRights)"_s },
            { "System Control",
              [] { return std::make_unique<FrmSystemControl>(companyConnection(), systemConnection()); },
              [](QWidget &w) {
                  QTest::mouseClick(control<QCheckBox>(w, "ChkDateCarry"), Qt::LeftButton);
                  typeAtEnd(w, "TxtCurrDesc", u"pee"_s);
              },
              [](QWidget &w) {
                  return u"%1 %2"_s.arg(control<QCheckBox>(w, "ChkDateCarry")->isChecked())
                      .arg(control<QLineEdit>(w, "TxtCurrDesc")->text());
              },
              true, u"SELECT CarryLastDate, CurrDesc FROM SystemControl"_s },
            { "Class Setup", [] { return std::make_unique<FrmClassSetup>(companyConnection()); },
              [](QWidget &w) { typeAtEnd(w, "TxtStName", u"s"_s); },
              [](QWidget &w) { return control<QLineEdit>(w, "TxtStName")->text(); }, true,
              u"SELECT Segment, ClassSegDesc, Lenght FROM ClassSetup ORDER BY Segment"_s },
            { "Entry Control", [] { return std::make_unique<FrmEntryControl>(companyConnection()); },
              [](QWidget &w) { QTest::mouseClick(w.findChild<QCheckBox *>(), Qt::LeftButton); },
              [](QWidget &w) { return QString::number(w.findChild<QCheckBox *>()->isChecked()); }, true,
              u"SELECT * FROM EntryControl"_s },
            { "Active Date Range", [] { return std::make_unique<FrmActiveDate>(companyConnection()); },
              [](QWidget &w) {
                  auto *from = control<QLineEdit>(w, "TxtDateFrom");
                  from->setFocus();
                  from->selectAll();
                  QTest::keyClicks(from, u"01082024"_s);
              },
              [](QWidget &w) { return control<QLineEdit>(w, "TxtDateFrom")->text(); }, true,
              u"SELECT * FROM ActiveDateRange"_s },
            { "a row of a statement layout",
              [] {
                  auto row = std::make_unique<FrmIncomeStatementLayout>(companyConnection());
                  row->CType = u"Caption"_s;
                  row->Description = u"Gross Profit"_s;
                  return row;
              },
              [](QWidget &w) { typeAtEnd(w, "TxtDesc", u" b/d"_s); },
              [](QWidget &w) { return control<QLineEdit>(w, "TxtDesc")->text(); },
              true,
              {},
              [](QWidget &w) {
                  const auto &row = static_cast<FrmIncomeStatementLayout &>(w);
                  return u"%1 %2"_s.arg(row.SaveStatus).arg(row.Description);
              } },
        };
        return cases;
    }

    db::Connection &connectionOf(bool onCompany) const { return onCompany ? *company : *system; }
};

enum class LeaveBy { Esc, Cancel, Close };

const char *wayName(LeaveBy way)
{
    return way == LeaveBy::Esc ? "Esc" : way == LeaveBy::Cancel ? "Cancel" : "X";
}

// Each window, each way out: untouched it goes without a word; changed, it asks, No keeping
// it open as changed, Yes closing it with nothing written.
TEST_P(LeavingTypedWork, ASettingsWindowOrADialogAsksBeforeItsChangesGo)
{
    for (const TypedWindow &c : windows()) {
        for (const LeaveBy way : { LeaveBy::Esc, LeaveBy::Cancel, LeaveBy::Close }) {
            SCOPED_TRACE(std::string(c.name) + " by " + wayName(way));
            db::Connection &db = connectionOf(c.onCompany);
            const QString before = c.stored.isEmpty() ? QString() : rowsOf(db, c.stored);
            const auto leave = [&] {
                switch (way) {
                case LeaveBy::Esc:
                    if (!form->isAncestorOf(QApplication::focusWidget()))
                        buttonOf(*form, "Cmdok")->setFocus();
                    press(Qt::Key_Escape);
                    break;
                case LeaveBy::Cancel:
                    QTest::mouseClick(buttonOf(*form, "CmdCancel"), Qt::LeftButton);
                    break;
                case LeaveBy::Close:
                    form->close();
                    break;
                }
                messages.verify();
                return !form->isVisible();
            };

            open(c.make());
            EXPECT_TRUE(leave()) << "untouched";

            open(c.make());
            const QString handedBefore = c.handedBack ? c.handedBack(*form) : QString();
            c.change(*form);
            const QString changed = c.shown(*form);
            messages.question(CloseQuestion, Answer::No);
            EXPECT_FALSE(leave());
            EXPECT_EQ(c.shown(*form), changed) << "No keeps what was changed";
            messages.question(CloseQuestion, Answer::Yes);
            EXPECT_TRUE(leave());
            if (!c.stored.isEmpty()) {
                EXPECT_EQ(rowsOf(db, c.stored), before) << "nothing was written";
            }
            if (c.handedBack) {
                EXPECT_EQ(c.handedBack(*form), handedBefore) << "nothing was handed back";
            }
        }
    }
}

// The group form's OK opens the group's rights: their Cancel, answered Yes, keeps the group
// as typed in NEW, nothing stored; only rights saved save the group and clear the form.
TEST_P(LeavingTypedWork, AGroupIsSavedOnlyWithItsRights)
{
    open(std::make_unique<FrmSecurityRightsGroup>(systemConnection()));
    click("TrbNew");
    typeAndEnter(u"Counter"_s);
    dialogs.expect(u"FrmSecurityRights"_s, [this](QDialog &rights) {
        godownsItem(rights)->setCheckState(0, Qt::Checked);
        messages.question(CloseQuestion, Answer::Yes);
        QTest::keyClick(&rights, Qt::Key_Escape);
        EXPECT_FALSE(rights.isVisible());
    });
    click("Cmdok");
    dialogs.verify();
    messages.verify();
    EXPECT_EQ(form->findChild<RecordModes *>()->mode(), RecordMode::New);
    EXPECT_EQ(box("TxtDesc")->text(), u"Counter"_s);
    EXPECT_EQ(count(*system, u"SELECT COUNT(*) FROM UserGroupModuleRights WHERE UserGrp = 'Counter'"_s), 0);

    dialogs.expect(u"FrmSecurityRights"_s, [](QDialog &rights) {
        godownsItem(rights)->setCheckState(0, Qt::Checked);
        QTest::mouseClick(buttonOf(rights, "Cmdok"), Qt::LeftButton);
    });
    click("Cmdok");
    dialogs.verify();
    EXPECT_TRUE(box("TxtDesc")->text().isEmpty());
    EXPECT_EQ(count(*system, u"SELECT COUNT(*) FROM UserGroupMnu WHERE UserGrp = 'Counter'"_s), 1);
}

// A form whose record is looked up in EDIT, two records to look up, and a box of them to type
// into.
struct LookUpCase
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    bool onCompany;
    // Looks the record `key` up, as the user does: the key typed over and its box left.
    std::function<void(QWidget &, const QString &key)> lookUp;
    const char *keyBox;
    QString first, second;
    const char *typedBox;
    QString stored; // the typed box's stored value of every record
};

class LookingUpOverTypedWork : public LeavingTypedWork
{
protected:
    void SetUp() override
    {
        LeavingTypedWork::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto &[name, desc] : { std::pair { "clerk3", "Third Clerk" }, std::pair { "clerk4", "Fourth Clerk" } })
            system->execute(u"INSERT INTO UserMaster (UserName, UserDesc, UserType, StartDate, EndDate) "
                            u"VALUES (?, ?, 'Administrator', ?, ?)"_s,
                            { QString::fromLatin1(name), QString::fromLatin1(desc), QDate(2024, 7, 16),
                              QDate(2025, 7, 16) });
        company->execute(u"DELETE FROM Documentnumbering"_s);
        for (const auto &[code, desc, prefix] : { std::tuple { 1, "Bills", "SB-" }, std::tuple { 2, "Counter Bills", "CB-" } })
            company->execute(
                u"INSERT INTO Documentnumbering (DocCode, DocDesc, Module, StartDate, StartMiti, ENDDate, "
                u"ENDMiti, NumberingType, Prefix, Suffix, TotLenght, FillZero, StartNumber, EndNumber, "
                u"CurrentNum, Enabled) VALUES (?, ?, 'SB', ?, '', ?, '', 'A', ?, '', 6, '1', 1, 999, 1, '0')"_s,
                { code, QString::fromLatin1(desc), QDate(2024, 7, 16), QDate(2025, 7, 16), QString::fromLatin1(prefix) });
    }

    static const QList<LookUpCase> &cases()
    {
        const auto byKeyBox = [](const char *keyBox) {
            return [keyBox](QWidget &w, const QString &key) {
                auto *edit = control<QLineEdit>(w, keyBox);
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, key);
                QTest::keyClick(edit, Qt::Key_Tab);
            };
        };
        static const QList<LookUpCase> looks {
            { "User Creation", [] { return std::make_unique<FrmUserMaster>(systemConnection()); }, false,
              byKeyBox("txtUserName"), "txtUserName", u"clerk3"_s, u"clerk4"_s, "TxtUserDesc",
              u"SELECT UserDesc FROM UserMaster ORDER BY UserName"_s },
            { "Document Numbering", [] { return std::make_unique<FrmDocumentNumbering>(companyConnection()); },
              true,
              [byKeyBox](QWidget &w, const QString &key) {
                  auto *module = control<QComboBox>(w, "CboModule");
                  module->setCurrentIndex(module->findText(u"Sales Invoice"_s));
                  byKeyBox("TxtDesc")(w, key);
              },
              "TxtDesc", u"Bills"_s, u"Counter Bills"_s, "TxtPrefix",
              u"SELECT Prefix FROM Documentnumbering ORDER BY DocCode"_s },
            { "Class Setup", [] { return std::make_unique<FrmClassSetup>(companyConnection()); }, true,
              [](QWidget &w, const QString &key) {
                  // The arrow keys choose the next or the previous segment; the one shown is
                  // chosen again as a click on its item in the list does.
                  auto *segment = control<QComboBox>(w, "Cbotype");
                  segment->setFocus();
                  const int at = segment->findText(key);
                  if (at == segment->currentIndex())
                      Q_EMIT segment->activated(at);
                  else
                      QTest::keyClick(segment, segment->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
              },
              "Cbotype", u"I"_s, u"II"_s, "TxtStName",
              u"SELECT ClassSegDesc FROM ClassSetup ORDER BY Segment"_s },
        };
        return looks;
    }

    QString keyShown(const LookUpCase &c) const
    {
        if (auto *choice = control<QComboBox>(*form, c.keyBox))
            return choice->currentText();
        return box(c.keyBox)->text();
    }
};

// Untouched, a look-up shows the other record at once; after a change, looking the record
// shown up again keeps the change without a word; looking another up asks: No keeps the
// change with the key of its record back in the box, Yes shows the other one, nothing written.
TEST_P(LookingUpOverTypedWork, AnotherRecordOverATypedOneAsksFirst)
{
    for (const LookUpCase &c : cases()) {
        SCOPED_TRACE(c.name);
        db::Connection &db = connectionOf(c.onCompany);
        const QString stored = rowsOf(db, c.stored);
        open(c.make());
        if (QAbstractButton *edit = button("TrbEdit"))
            QTest::mouseClick(edit, Qt::LeftButton);
        c.lookUp(*form, c.first);
        const QString firstValue = box(c.typedBox)->text();
        c.lookUp(*form, c.second);
        messages.verify();
        const QString secondValue = box(c.typedBox)->text();
        EXPECT_NE(secondValue, firstValue) << "untouched, the other record is shown";

        c.lookUp(*form, c.first);
        typeAtEnd(*form, c.typedBox, u" Z"_s);
        c.lookUp(*form, c.first);
        messages.verify();
        EXPECT_EQ(box(c.typedBox)->text(), firstValue + u" Z"_s) << "the record shown is not read again";

        messages.question(CloseQuestion, Answer::No);
        c.lookUp(*form, c.second);
        messages.verify();
        EXPECT_EQ(keyShown(c), c.first);
        EXPECT_EQ(box(c.typedBox)->text(), firstValue + u" Z"_s);
        if (auto *modes = form->findChild<RecordModes *>()) {
            EXPECT_EQ(modes->mode(), RecordMode::Edit);
        }

        messages.question(CloseQuestion, Answer::Yes);
        c.lookUp(*form, c.second);
        messages.verify();
        EXPECT_EQ(keyShown(c), c.second);
        EXPECT_EQ(box(c.typedBox)->text(), secondValue);
        EXPECT_EQ(rowsOf(db, c.stored), stored) << "nothing was written";
        form.reset();
    }
}

// A tick changed inside a branch of the rights' tree, and nothing else (the top menu it sits
// under stays half ticked, as it was shown): Esc asks; No keeps the tick, Yes closes.
TEST_P(LeavingTypedWork, ATickChangedInsideABranchOfTheRightsAsks)
{
    system->execute(u"INSERT INTO UserGroupMnu (UserGrp, MnuName, MnuCaption, MnuIndex) "
                    u"VALUES ('Counter', 'MnuArea', 'Area', NULL)"_s);
    const QString stored = rowsOf(*system, u"SELECT * FROM UserGroupMnu ORDER BY MnuName"_s);
    open(std::make_unique<FrmSecurityRights>(systemConnection(), u"Counter"_s, RecordMode::Edit));
    auto &rights = static_cast<FrmSecurityRights &>(*form);
    QTreeWidgetItem *area = rights.menuItem(u"MnuArea"_s);
    ASSERT_TRUE(area && area->parent());
    ASSERT_EQ(area->checkState(0), Qt::Checked);
    QTreeWidgetItem *branch = area->parent();
    QTreeWidgetItem *other = nullptr;
    for (int i = 0; i < branch->childCount() && !other; ++i) {
        if (branch->child(i) != area && branch->child(i)->childCount() == 0)
            other = branch->child(i);
    }
    ASSERT_TRUE(other);
    QTreeWidgetItem *top = branch;
    while (top->parent())
        top = top->parent();
    const Qt::CheckState topShown = top->checkState(0);
    ASSERT_EQ(topShown, Qt::PartiallyChecked);

    other->setCheckState(0, Qt::Checked);
    ASSERT_EQ(top->checkState(0), topShown) << "only the branch's entries changed";
    messages.question(CloseQuestion, Answer::No);
    press(Qt::Key_Escape);
    messages.verify();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(other->checkState(0), Qt::Checked);
    messages.question(CloseQuestion, Answer::Yes);
    press(Qt::Key_Escape);
    messages.verify();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(rowsOf(*system, u"SELECT * FROM UserGroupMnu ORDER BY MnuName"_s), stored);
}

VANTREL_ON_BOTH_ENGINES(LeavingTypedWork);
// A record form in EDIT, a record shown and changed, then its look-up key changed and not yet
// looked up.
struct OwnKeyCase
{
    const char *name;
    std::function<std::unique_ptr<QWidget>()> make;
    bool onCompany;
    std::function<void(QWidget &)> show; // EDIT, and the record shown
    const char *typedBox; // typed at its end: " Z"
    std::function<void(QWidget &)> otherKey;
    // How Ok goes: the look-up the click makes asks (answered No, which gives the key of the
    // record shown back, and Ok saves), the save is refused with a word naming the record shown
    // (and the next Ok saves it), or the key names the record shown in other letters (saved).
    enum { AsksFirst, Refused, SameRecord } ok;
    QString refusal;
    QString own; // the record shown as stored: its key, then its typed field
    QString others; // every other record of its table, every column
};

// Ok in EDIT writes the record shown under its own key, whatever its look-up boxes were given:
// never to the record they name, nor under their key.
TEST_P(LookingUpOverTypedWork, OkSavesTheRecordShownUnderItsOwnKey)
{
    for (const auto &[code, desc] : { std::pair { "KGS", "Kilogram" }, std::pair { "PCS", "Pieces" } })
        company->execute(u"INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES (?, ?, ?)"_s,
                         { QString::fromLatin1(code), QString::fromLatin1(desc), QString::fromLatin1(code) });
    // Two units whose keys the engine tells apart, though a fold of every letter takes them for one:
    // the micro sign and the Greek mu.
    company->execute(u"INSERT INTO Unit (UnitCode, UnitDesc, UnitShortName) VALUES ('MCG', 'Microgram', ?), "
                     u"('MUG', 'Mu Gram', ?)"_s,
                     { u"\u00b5G"_s, u"\u03bcG"_s });
    // Keys typed as a keyboard gives them, letters beyond ASCII among them.
    const auto typeKeys = [](QLineEdit *box, const QString &key) {
        for (const QChar c : key)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    const auto edit = [typeKeys](const char *keyBox, const QString &key) {
        return [keyBox, key, typeKeys](QWidget &w) {
            QTest::mouseClick(control<QAbstractButton>(w, "TrbEdit"), Qt::LeftButton);
            auto *box = control<QLineEdit>(w, keyBox);
            box->setFocus();
            box->selectAll();
            typeKeys(box, key);
            QTest::keyClick(box, Qt::Key_Tab);
        };
    };
    // Typed over the key box, which keeps the focus: Ok's click looks it up.
    const auto typedKey = [typeKeys](const char *keyBox, const QString &key) {
        return [keyBox, key, typeKeys](QWidget &w) {
            auto *box = control<QLineEdit>(w, keyBox);
            box->setFocus();
            box->selectAll();
            typeKeys(box, key);
        };
    };
    // A choice made in a list of keys that looks nothing up by itself.
    const auto chosen = [](const char *list, const QString &item) {
        return [list, item](QWidget &w) {
            auto *choice = control<QComboBox>(w, list);
            choice->setCurrentIndex(choice->findText(item));
        };
    };
    const auto refusal = [](const QString &key) {
        return u"The record shown is \"%1\", and Ok saves it under that key only, which is shown again. To "
               u"change another record, look that one up first."_s.arg(key);
    };
    addLedger(*company, u"MAP1"_s, u"Counter Sales"_s, u"Others"_s, u"Income"_s);
    addLedger(*company, u"MAP2"_s, u"Counter Cash"_s, u"Others"_s, u"Assets"_s);
    for (const auto &[desc, shortName, code] :
         { std::tuple { "All Sales", "ALLS", "MAP1" }, std::tuple { "All Cash", "ALLC", "MAP2" } })
        company->execute(u"INSERT INTO LedgerMapping (GlDesc, GLStName, Initial, CompanyName, GLCode) "
                         u"VALUES (?, ?, 'AB', 'A B Traders', ?)"_s,
                         { QString::fromLatin1(desc), QString::fromLatin1(shortName), QString::fromLatin1(code) });
    const auto numbering = [] { return std::make_unique<FrmDocumentNumbering>(companyConnection()); };
    // A sales invoice scheme looked up in EDIT by its module and description.
    const auto schemeShown = [edit, chosen](const QString &desc) {
        return [edit, chosen, desc](QWidget &w) {
            chosen("CboModule", u"Sales Invoice"_s)(w);
            edit("TxtDesc", desc)(w);
        };
    };
    const auto unitForm = [] {
        return std::make_unique<MasterEntryForm>(*masters::findMaster(u"FrmUnit"_s), companyConnection());
    };
    const QList<OwnKeyCase> cases {
        { "User Creation, another user typed", [] { return std::make_unique<FrmUserMaster>(systemConnection()); },
          false, edit("txtUserName", u"clerk3"_s), "TxtUserDesc", typedKey("txtUserName", u"clerk4"_s),
          OwnKeyCase::AsksFirst, {}, u"SELECT UserName, UserDesc FROM UserMaster WHERE UserName = 'clerk3'"_s,
          u"SELECT * FROM UserMaster WHERE UserName <> 'clerk3' ORDER BY UserName"_s },
        { "User Creation, its own name in capitals",
          [] { return std::make_unique<FrmUserMaster>(systemConnection()); }, false, edit("txtUserName", u"clerk4"_s),
          "TxtUserDesc", typedKey("txtUserName", u"CLERK4"_s), OwnKeyCase::SameRecord, {},
          u"SELECT UserName, UserDesc FROM UserMaster WHERE UserName = 'clerk4'"_s,
          u"SELECT * FROM UserMaster WHERE UserName <> 'clerk4' ORDER BY UserName"_s },
        { "Document Numbering, another module chosen",
          numbering, true, schemeShown(u"Bills"_s),
          "TxtPrefix", chosen("CboModule", u"Cash/Bank Voucher"_s), OwnKeyCase::Refused,
          refusal(u"Sales Invoice / Bills"_s),
          u"SELECT DocCode, Module, DocDesc, Prefix FROM Documentnumbering WHERE DocCode = 1"_s,
          u"SELECT * FROM Documentnumbering WHERE DocCode <> 1 ORDER BY DocCode"_s },
        { "Document Numbering, another description typed",
          numbering, true, schemeShown(u"Counter Bills"_s),
          "TxtPrefix", typedKey("TxtDesc", u"Bills"_s), OwnKeyCase::AsksFirst, {},
          u"SELECT DocCode, Module, DocDesc, Prefix FROM Documentnumbering WHERE DocCode = 2"_s,
          u"SELECT * FROM Documentnumbering WHERE DocCode <> 2 ORDER BY DocCode"_s },
        { "Class Setup, another segment chosen",
          [] { return std::make_unique<FrmClassSetup>(companyConnection()); }, true, [](QWidget &) { },
          "TxtStName", chosen("Cbotype", u"II"_s), OwnKeyCase::Refused, refusal(u"I"_s),
          u"SELECT Segment, ClassSegDesc FROM ClassSetup WHERE Segment = 1"_s,
          u"SELECT * FROM ClassSetup WHERE Segment <> 1 ORDER BY Segment"_s },
        { "Ledger Mapping, another merged ledger typed",
          [] {
              return std::make_unique<FrmLedgerMapping>(companyConnection(), systemConnection(),
                                                        Connections::instance().server());
          },
          true, edit("TxtDesc", u"All Sales"_s), "TxtShortName", typedKey("TxtDesc", u"All Cash"_s),
          OwnKeyCase::AsksFirst, {}, u"SELECT GlDesc, GLStName FROM LedgerMapping WHERE GlDesc = 'All Sales'"_s,
          u"SELECT * FROM LedgerMapping WHERE GlDesc <> 'All Sales' ORDER BY GlDesc, Initial"_s },
        { "a master keyed by its code, another code typed", unitForm, true, edit("TxtStName", u"KGS"_s),
          "TxtDesc", typedKey("TxtStName", u"PCS"_s), OwnKeyCase::AsksFirst, {},
          u"SELECT UnitCode, UnitDesc FROM Unit WHERE UnitCode = 'KGS'"_s,
          u"SELECT * FROM Unit WHERE UnitCode <> 'KGS' ORDER BY UnitCode"_s },
        { "a master keyed by its code, its own code in small letters", unitForm, true, edit("TxtStName", u"PCS"_s),
          "TxtDesc", typedKey("TxtStName", u"pcs"_s), OwnKeyCase::SameRecord, {},
          u"SELECT UnitCode, UnitDesc FROM Unit WHERE UnitCode = 'PCS'"_s,
          u"SELECT * FROM Unit WHERE UnitCode <> 'PCS' ORDER BY UnitCode"_s },
        { "a master keyed by its code, another code the engine tells apart", unitForm, true,
          edit("TxtStName", u"\u00b5G"_s), "TxtDesc", typedKey("TxtStName", u"\u03bcG"_s), OwnKeyCase::AsksFirst,
          {}, u"SELECT UnitCode, UnitDesc FROM Unit WHERE UnitCode = 'MCG'"_s,
          u"SELECT * FROM Unit WHERE UnitCode <> 'MCG' ORDER BY UnitCode"_s },
    };
    for (const OwnKeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        db::Connection &db = connectionOf(c.onCompany);
        const QString own = rowsOf(db, c.own);
        const QString others = rowsOf(db, c.others);
        open(c.make());
        c.show(*form);
        typeAtEnd(*form, c.typedBox, u" Z"_s);
        c.otherKey(*form);
        if (c.ok == OwnKeyCase::AsksFirst)
            messages.question(CloseQuestion, Answer::No);
        else if (c.ok == OwnKeyCase::Refused)
            messages.information(c.refusal);
        QTest::mouseClick(buttonOf(*form, "Cmdok"), Qt::LeftButton);
        messages.verify();
        if (c.ok == OwnKeyCase::Refused) {
            EXPECT_EQ(rowsOf(db, c.own), own) << "refused, nothing was written";
            EXPECT_TRUE(box(c.typedBox)->text().endsWith(u" Z"_s)) << "what was typed stays";
            QTest::mouseClick(buttonOf(*form, "Cmdok"), Qt::LeftButton);
            messages.verify();
        }
        EXPECT_EQ(rowsOf(db, c.own), own + u" Z"_s) << "saved under its own key";
        EXPECT_EQ(rowsOf(db, c.others), others) << "no other record was written";
        form.reset();
    }
}

VANTREL_ON_BOTH_ENGINES(LookingUpOverTypedWork);

} // namespace
