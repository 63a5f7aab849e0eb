// The design settings as an administrator works them: every change written the moment it is
// made, the boxes always showing what the tables hold.
#include "reportwindow/docprint/designsettings.h"
#include "reportwindow/docprint/forms/frmdocprintsetting.h"
#include "tests/core/forms/formfixture.h"
#include "tests/reportwindow/docprint/docprinttest.h"
#include "tests/support/guiwait.h"
#include "tests/support/messagescript.h"
#include "tests/support/stalecases.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

namespace vantrel::test {
namespace {

using namespace vantrel::docprint;

class DocPrintSettings : public DocPrintTest
{
protected:
    void TearDown() override
    {
        delete form.data();
        DocPrintTest::TearDown();
    }

    void open()
    {
        form = new FrmDocPrintSetting(*company);
        ASSERT_TRUE(showActive(*form));
    }
    QTreeWidget *modules() const { return control<QTreeWidget>(*form, "LstModule"); }
    QTreeWidget *designs() const { return control<QTreeWidget>(*form, "LstDesign"); }
    QCheckBox *onLine() const { return control<QCheckBox>(*form, "ChkonLine"); }
    QLineEdit *note() const { return control<QLineEdit>(*form, "TxtDesc"); }

    // Clicks a kind in the list, as the user does.
    void clickKind(const QString &description)
    {
        const QList<QTreeWidgetItem *> found = modules()->findItems(description, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        modules()->scrollToItem(found.first());
        QTest::mouseClick(modules()->viewport(), Qt::LeftButton, {},
                          modules()->visualItemRect(found.first()).center());
    }
    // Chooses a kind with the mouse: the form shows it.
    void chooseKind(const QString &description)
    {
        clickKind(description);
        ASSERT_EQ(form->currentKind(), description);
    }
    // A click on a kind that does not show it: the form keeps the kind shown.
    void chooseKindRefused(const QString &description)
    {
        clickKind(description);
        EXPECT_NE(form->currentKind(), description);
    }
    // The designs listed, a checked one marked "x ".
    QStringList listed() const
    {
        QStringList rows;
        for (int i = 0; i < designs()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = designs()->topLevelItem(i);
            rows << (row->checkState(0) == Qt::Checked ? u"x "_s : u"  "_s) + row->text(0);
        }
        return rows;
    }
    void check(int row, bool on)
    {
        designs()->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }

    MessageScript messages;
    QPointer<FrmDocPrintSetting> form;
};

TEST_P(DocPrintSettings, OpeningShowsCashBankWithItsDesignsNoteAndOnLineState)
{
    enable(u"Cash/Bank Book"_s, u"Rec/Pay Voucher A4 Half"_s);
    company->execute(u"INSERT INTO DocDesignOnline (Source) VALUES ('Cash/Bank Book')"_s);
    company->execute(u"INSERT INTO DocDesignNote (Remarks, Source) VALUES ('Thank you', 'Cash/Bank Book')"_s);
    open();
    EXPECT_EQ(form->windowTitle(), u"Document Printing Setting"_s);
    EXPECT_EQ(modules()->topLevelItemCount(), 22);
    EXPECT_EQ(modules()->headerItem()->text(0), u"Module Description"_s);
    EXPECT_EQ(modules()->currentItem()->text(0), u"Cash/Bank Book"_s);
    EXPECT_EQ(listed(), (QStringList { u"  Rec/Pay Voucher A4 Full"_s, u"x Rec/Pay Voucher A4 Half"_s }));
    EXPECT_EQ(designs()->headerItem()->text(0), u"Design Description"_s);
    EXPECT_TRUE(onLine()->isChecked());
    EXPECT_EQ(note()->text(), u"Thank you"_s);
    // Showing them wrote nothing.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DocDesign"_s), 1);
}

TEST_P(DocPrintSettings, EachBoxCheckedWritesExactlyTheCheckedDesignsOfTheKind)
{
    enable(u"Sales Invoice"_s, u"Quelbrook Billing"_s); // a design this form does not list
    open();
    chooseKind(u"Sales Invoice"_s);
    EXPECT_EQ(designs()->topLevelItemCount(), 7);
    check(2, true);
    EXPECT_EQ(enabledDesigns(*company, u"Sales Invoice"_s), QStringList { u"Tax Invoice A4 Full"_s })
        << "the first change of a box drops the row the form does not list";
    check(6, true);
    EXPECT_EQ(enabledDesigns(*company, u"Sales Invoice"_s),
              (QStringList { u"Sales Invoice Continue"_s, u"Tax Invoice A4 Full"_s }));
    check(2, false);
    check(6, false);
    EXPECT_TRUE(enabledDesigns(*company, u"Sales Invoice"_s).isEmpty());

    // A sales order lists the sales invoice's designs and keeps its own rows.
    chooseKind(u"Sales Order"_s);
    EXPECT_EQ(designs()->topLevelItemCount(), 7);
    check(0, true);
    EXPECT_EQ(enabledDesigns(*company, u"Sales Order"_s), QStringList { u"Sales Invoice A4 Full"_s });
}

TEST_P(DocPrintSettings, AKindWithoutDesignsStillKeepsItsNoteAndItsOnLineBox)
{
    open();
    chooseKind(u"Stock Adjustment"_s);
    EXPECT_EQ(designs()->topLevelItemCount(), 0);
    EXPECT_FALSE(designs()->header()->isVisible());
    onLine()->click();
    EXPECT_TRUE(printsAfterSave(*company, u"Stock Adjustment"_s));
    onLine()->click();
    EXPECT_FALSE(printsAfterSave(*company, u"Stock Adjustment"_s));

    note()->setFocus();
    type(u"Counted on Fridays"_s);
    // Leaving the box for another kind writes the note under the kind it was typed for.
    chooseKind(u"Goods Receive"_s);
    EXPECT_EQ(designNote(*company, u"Stock Adjustment"_s), u"Counted on Fridays"_s);
    EXPECT_FALSE(designNote(*company, u"Goods Receive"_s).has_value());
    EXPECT_TRUE(note()->text().isEmpty());
}

TEST_P(DocPrintSettings, ANoteOfBlanksRemovesItAndANoteLeftOpenIsKeptOnClosing)
{
    company->execute(u"INSERT INTO DocDesignNote (Remarks, Source) VALUES ('Old', 'Cash/Bank Book')"_s);
    open();
    note()->setFocus();
    note()->selectAll();
    type(u"   "_s);
    chooseKind(u"Journal Voucher"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM DocDesignNote"_s), 0);

    note()->setFocus();
    note()->setText(u"Don't forget the stamp"_s); // pasted: typing drops the apostrophe
    form->close();
    EXPECT_EQ(designNote(*company, u"Journal Voucher"_s), u"Don't forget the stamp"_s);
}

// The note of a kind changed on another desk after it was shown here: this desk's note is
// refused, said once, and kept in its box. Closing asks the one question of typed work, once,
// whether the note was refused as its box was left or as the form closed: No keeps the note
// in its box, Yes closes with the other desk's note stored.
TEST_P(DocPrintSettings, ANoteRefusedOverAnotherDesksIsKeptAndClosingAsksAboutItOnce)
{
    const QString kind = u"Cash/Bank Book"_s;
    const QString refusal = staleWords(u"The note of "_s + kind, "changed", RecordMode::Edit);
    const QString question = u"Do You Want To Close Without Saving ?"_s;
    for (const bool leftFirst : { true, false }) {
        SCOPED_TRACE(leftFirst ? "refused as its box was left" : "refused as the form closed");
        company->execute(u"DELETE FROM DocDesignNote"_s);
        open();
        ASSERT_EQ(form->currentKind(), kind);
        const std::unique_ptr<db::Connection> otherDesk = server().open(company->databaseName());
        QString theirs = designNoteStamp(*otherDesk, kind);
        ASSERT_TRUE(writeDesignNote(*otherDesk, kind, u"Theirs"_s, theirs).saved());

        note()->setFocus();
        type(u"Mine"_s);
        if (leftFirst) {
            messages.information(refusal);
            chooseKindRefused(u"Journal Voucher"_s);
            messages.verify();
            EXPECT_EQ(form->currentKind(), kind);
            EXPECT_TRUE(note()->hasFocus());
        } else {
            messages.information(refusal);
        }
        messages.question(question, Answer::No);
        form->close();
        messages.verify();
        ASSERT_TRUE(form && form->isVisible());
        EXPECT_EQ(note()->text(), u"Mine"_s);

        messages.question(question, Answer::Yes);
        form->close();
        messages.verify();
        EXPECT_TRUE(!form || !form->isVisible());
        EXPECT_EQ(designNote(*company, kind), u"Theirs"_s);
        delete form.data();
    }
}

// Ticks refused as another desk changed the kind's designs are typed work too: showing
// another kind asks first, and No keeps this kind with the ticks as the user left them.
TEST_P(DocPrintSettings, TicksRefusedOverAnotherDesksAreAskedAboutBeforeAnotherKindIsShown)
{
    const QString kind = u"Cash/Bank Book"_s;
    open();
    const std::unique_ptr<db::Connection> otherDesk = server().open(company->databaseName());
    QString theirs = designsStamp(*otherDesk, kind);
    ASSERT_TRUE(writeDesigns(*otherDesk, kind, { u"Rec/Pay Voucher A4 Full"_s }, theirs).saved());
    messages.information(staleWords(u"The designs of "_s + kind, "changed", RecordMode::Edit));
    check(1, true);
    messages.verify();
    const QStringList ticked = listed();

    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::No);
    chooseKindRefused(u"Journal Voucher"_s);
    messages.verify();
    ASSERT_TRUE(waitForValue(
        u"the kind shown to stay"_s, [this] { return modules()->currentItem()->text(0); }, kind));
    EXPECT_EQ(form->currentKind(), kind);
    EXPECT_EQ(listed(), ticked);

    messages.question(u"Do You Want To Close Without Saving ?"_s, Answer::Yes);
    chooseKind(u"Journal Voucher"_s);
    messages.verify();
    // Closing now asks nothing: what the form shows is what the books hold.
    form->close();
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(enabledDesigns(*company, kind), QStringList { u"Rec/Pay Voucher A4 Full"_s });
}

VANTREL_ON_BOTH_ENGINES(DocPrintSettings);

} // namespace
} // namespace vantrel::test
