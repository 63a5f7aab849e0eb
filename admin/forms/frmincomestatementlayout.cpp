/*
 * Edits one row through public members that serve as both input and result: showing the dialog
 * copies them into the boxes, and OK copies the boxes back, sets SaveStatus and closes. The row
 * type steers the rest: groups and ledgers pick their description from a list, captions bring
 * their two column texts along, and a total asks for its groups before it is accepted. The members
 * must be set before each showing, because load() runs on every show event.
 */
#include "admin/forms/frmincomestatementlayout.h"

#include "admin/forms/adminfields.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/pick/masterpickers.h"
#include "platform/db/connection.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The account groups of the statement being laid out.
pick::Query groupsOf(const QString &acType)
{
    // The comparison is exact, so an AcType left empty falls to the balance sheet groups too.
    const bool income = acType == QLatin1String("Income");
    return { u"SELECT GrpDesc, GrpShortName FROM AccountGroup WHERE PrimaryGrp IN (?, ?) ORDER BY GrpDesc"_s,
             income ? QVariantList { u"Income"_s, u"Expenditure"_s }
                    : QVariantList { u"Assets"_s, u"Liabilities"_s } };
}

// Chooses `text` when it is one of the list's items; otherwise the list keeps its choice.
void choose(QComboBox *combo, const QString &text)
{
    // findText() gives -1 for a text that is not in the list. load() puts the lists on their first
    // item beforehand, so an unknown value ends there.
    if (const int index = combo->findText(text); index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

FrmIncomeStatementLayout::FrmIncomeStatementLayout(db::Connection &company, QWidget *parent)
    : TypedDialog(parent)
    , m_company(company)
{
    setObjectName(u"FrmIncomeStatementLayout"_s);
    setWindowTitle(u"Layout"_s);
    setWhiteBackground(this);
    // Apostrophes are typed here as anywhere else in a description.
    auto *keys = FormConventions::install(this, { .dropApostrophe = false });
    QFrame *frame = admin::whiteFrame(this, u"Frame1"_s);
    auto *grid = new QGridLayout(frame);
    // These texts are compared literally in load(), hasList(), openList() and ok(), and CType
    // hands them back to the caller; renaming one means changing those places as well.
    m_type = admin::listBox(frame, u"CboType"_s,
                            { u"Caption"_s, u"Account Group"_s, u"Ledger"_s, u"Total"_s }, 2000);
    m_desc = admin::textBox(frame, u"TxtDesc"_s, 100, 4500);
    m_col1 = admin::textBox(frame, u"TxtCol1"_s, 100, 2000);
    m_col2 = admin::textBox(frame, u"TxtCol2"_s, 100, 2000);
    m_align = admin::listBox(frame, u"CboAlign"_s, { u"Left"_s, u"Center"_s, u"Right"_s }, 1400);
    m_drCr = admin::listBox(frame, u"CmbDrCr"_s, { u"Dr"_s, u"Cr"_s }, 1000);
    m_bold = admin::checkBox(frame, u"ChkFntBold"_s, u"Font Bold"_s);
    admin::addRow(grid, u"Type"_s, m_type);
    admin::addRow(grid, u"Description"_s, m_desc);
    admin::addRow(grid, u"Col 1"_s, m_col1);
    admin::addRow(grid, u"Col 2"_s, m_col2);
    admin::addRow(grid, u"Alignment"_s, m_align);
    admin::addRow(grid, u"Amount Type"_s, m_drCr);
    grid->addWidget(m_bold, grid->rowCount(), 1);
    const OkCancel buttons = makeOkCancel(frame);
    grid->addLayout(buttons.row, grid->rowCount(), 0, 1, 3);
    keys->setListField(m_desc, [this](int searchKey) { openList(searchKey); });
    // A caption or a total is named by typing: only the rows of a group or a ledger pick theirs.
    keys->setPopUpTyping(m_desc, [this] { return hasList(); });
    keys->setCancelButton(buttons.cancel);
    connect(buttons.ok, &QAbstractButton::clicked, this, &FrmIncomeStatementLayout::ok);
    connect(buttons.cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
}

void FrmIncomeStatementLayout::showEvent(QShowEvent *event)
{
    TypedDialog::showEvent(event);
    load();
    // Marks the loaded row as unchanged, so it must follow load(); otherwise the filling itself
    // would count as typed.
    typedWork().take();
    placeOnMainWindow(this);
    m_type->setFocus(Qt::OtherFocusReason);
}

void FrmIncomeStatementLayout::load()
{
    // Cleared on each showing, so a Cancel after an earlier OK does not leave the old true
    // standing.
    SaveStatus = false;
    for (QComboBox *combo : { m_type, m_align, m_drCr })
        combo->setCurrentIndex(0);
    choose(m_type, CType);
    m_desc->setText(Description);
    // Stored column texts are shown for a caption; for other types the boxes start empty, and OK
    // then writes back what they hold.
    const bool caption = CType == QLatin1String("Caption");
    m_col1->setText(caption ? Col1 : QString());
    m_col2->setText(caption ? Col2 : QString());
    m_bold->setChecked(FntBold);
    choose(m_align, FntAling);
    choose(m_drCr, AmtType);
}

bool FrmIncomeStatementLayout::hasList() const
{
    // Asks the list and not CType, which keeps the type from the opening until OK.
    const QString type = m_type->currentText();
    return type == QLatin1String("Account Group") || type == QLatin1String("Ledger");
}

void FrmIncomeStatementLayout::openList(int searchKey)
{
    const QString type = m_type->currentText();
    pick::MasterPick p;
    p.searchKey = searchKey;
    if (type == QLatin1String("Account Group")) {
        p.query = groupsOf(AcType);
        takePick(m_desc, admin::pickFrom(this, m_company, pick::Master::AccountGroup, p).first());
    } else if (type == QLatin1String("Ledger")) {
        takePick(m_desc, admin::pickFrom(this, m_company, pick::Master::Ledger, p).first());
    }
}

void FrmIncomeStatementLayout::ok()
{
    // Cleared before the question, so groups from an earlier total do not cling to a row that is
    // now of another type.
    TotOf.clear();
    if (m_type->currentText() == QLatin1String("Total")) {
        pick::MasterPick p;
        p.mode = pick::Multiple;
        p.query = groupsOf(AcType);
        const QStringList groups = admin::pickFrom(this, m_company, pick::Master::AccountGroup, p).firsts();
        // Nothing picked: the row cannot total nothing, and the dialog stays.
        if (groups.isEmpty())
            return;
        // Picking "Sales" and "Rent" gives Sales'Rent; a single group stands without an
        // apostrophe.
        TotOf = groups.join(u'\'');
    }
    // From here nothing can refuse, so these members change together; an empty pick of groups has
    // returned earlier and left them as they were.
    AmtType = m_drCr->currentText();
    CType = m_type->currentText();
    Description = m_desc->text();
    Col1 = m_col1->text();
    Col2 = m_col2->text();
    FntAling = m_align->currentText();
    FntBold = m_bold->isChecked();
    SaveStatus = true;
    accept();
}

} // namespace vantrel
