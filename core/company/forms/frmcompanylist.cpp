/*
 * Shows the companies open to the current user and opens the one chosen. The constructor builds
 * the widgets and reads the rows once; ok() and exec() then share m_showAgain, through which a
 * failed opening turns into another run of the modal loop. The outcome reaches the caller as the
 * result of exec().
 */
#include "core/company/forms/frmcompanylist.h"

#include "core/company/companies.h"
#include "core/company/forms/companycommands.h"
#include "core/session/connections.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/forms/mainwindow.h"
#include "core/kit/placement.h"
#include "core/localsettings/localsettingsfile.h"
#include "core/forms/startupcommands.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "platform/ui/screen.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmCompanyList::FrmCompanyList(MainWindow *window, QWidget *parent)
    : QDialog(parent)
    , m_window(window)
    , m_list(new QTreeWidget(this))
{
    setObjectName(u"FrmCompanyList"_s);
    setWindowTitle(u"Company List"_s);
    setModal(true);
    setWhiteBackground(this);

    auto *caption = new QLabel(u"Company List"_s, this);
    caption->setObjectName(u"Label1"_s);
    m_list->setObjectName(u"ListView1"_s);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({ u"Company Name"_s, u"Initial"_s });
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setColumnWidth(0, ui::twipsToPixelsX(5550, this));
    m_list->setColumnWidth(1, ui::twipsToPixelsX(2000, this));
    m_list->setMinimumWidth(ui::twipsToPixelsX(5550 + 2000 + 400, this));
    const OkCancel buttons = makeOkCancel(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_list);
    layout->addLayout(buttons.row);

    FormConventions *conventions = FormConventions::install(this);
    conventions->setCancelButton(m_cancel);
    connect(m_ok, &QAbstractButton::clicked, this, &FrmCompanyList::ok);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &FrmCompanyList::ok);
    load();
}

FrmCompanyList::~FrmCompanyList() = default;

void FrmCompanyList::load()
{
    m_list->clear();
    QList<CompanyEntry> companies;
    // A failed read is reported here and leaves the local list empty, so the code below still runs
    // and the dialog has no rows; m_listed tells this from a user without companies.
    try {
        companies = CompanyList(systemConnection(), session().CurrentUser);
        m_listed = true;
    } catch (const db::Error &error) {
        showError(error.serverText());
        m_listed = false;
    }
    for (const CompanyEntry &company : std::as_const(companies))
        new QTreeWidgetItem(m_list, { company.name, company.initial });
    // With the first row current, OK works without a click. An empty list has no current item, and
    // ok() then returns with the dialog still up.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

void FrmCompanyList::ok()
{
    const QTreeWidgetItem *chosen = m_list->currentItem();
    if (!chosen)
        return;
    const QString initials = chosen->text(1);
    // Hiding a dialog ends its modal loop: exec() runs it again when the company stays shut.
    hide();
    if (openCompanyInWindow(m_window, initials, true)) {
        m_showAgain = false;
        // The dialog is already hidden, but accept() is still needed: it sets the Accepted that
        // QDialog::exec() returns once this slot has unwound.
        accept();
        return;
    }
    m_showAgain = true;
    show();
}

int FrmCompanyList::exec()
{
    int result = QDialog::Rejected;
    do {
        // Cleared before each run, or a Cancel after one failed opening would find the old true
        // and bring the list back again.
        m_showAgain = false;
        result = QDialog::exec();
    } while (m_showAgain);
    return result;
}

} // namespace vantrel
