/*
 * Shows users beside a list of companies with check boxes and stores the ticks as they are made.
 * Selecting a user runs showCompaniesOf, which reads the stamp and the granted companies and sets
 * the boxes; a box changed by the user runs store, which writes the whole set of ticks against
 * that stamp. Both kinds of change raise the same signal, so m_showing is set while code fills the
 * boxes and keeps those changes from being stored.
 */
#include "admin/forms/frmcompanyrights.h"

#include "admin/users.h"
#include "core/kit/conventions.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "platform/db/connection.h"
#include "platform/ui/screen.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

using namespace Qt::StringLiterals;

namespace vantrel {

FrmCompanyRights::FrmCompanyRights(db::Connection &system, QWidget *parent)
    : QWidget(parent)
    , m_system(system)
{
    setObjectName(u"FrmCompanyRights"_s);
    setWindowTitle(u"Company Rights"_s);
    setWhiteBackground(this);
    FormConventions::install(this);
    const auto list = [this](const QString &name, const QString &heading) {
        auto *tree = new QTreeWidget(this);
        tree->setObjectName(name);
        tree->setRootIsDecorated(false);
        tree->setHeaderLabels({ heading });
        return tree;
    };
    m_users = list(u"LstUser"_s, u"User Name"_s);
    m_users->setFixedWidth(ui::twipsToPixelsX(2500, this) + 4);
    m_companies = list(u"LstCompany"_s, u"Company"_s);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_users);
    layout->addWidget(m_companies, 1);
    resize(ui::twipsToPixelsX(8000, this), ui::twipsToPixelsY(5000, this));

    // With no current item the user name is empty, which clears the boxes and the stamp.
    connect(m_users, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { showCompaniesOf(current ? current->text(0) : QString()); });
    // Qt emits itemChanged for setCheckState calls from code as well as for clicks, hence the test
    // of m_showing.
    connect(m_companies, &QTreeWidget::itemChanged, this, [this] {
        if (!m_showing)
            store();
    });
    // Both signals are connected by now, so the first user selected inside load gets his companies
    // shown through the same path as a later choice.
    load();
    placeWhenFirstShown(this);
}

void FrmCompanyRights::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The form opens with the focus on the users; Tab leads to their companies.
    if (!event->spontaneous())
        m_users->setFocus(Qt::OtherFocusReason);
}

void FrmCompanyRights::keyPressEvent(QKeyEvent *event)
{
    // The window has no Cancel button for Esc to press: Esc closes it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeForm(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Fills both lists once. After a failed read the lists hold whatever was read before it, possibly
// nothing.
void FrmCompanyRights::load()
{
    QStringList users;
    QStringList companies;
    try {
        users = admin::companyRightsUsers(m_system);
        companies = admin::companyNames(m_system);
    } catch (const db::Error &error) {
        showError(error.serverText());
    }
    // Setting the flags and check states below emits itemChanged, which must not reach store.
    m_showing = true;
    for (const QString &company : std::as_const(companies)) {
        auto *item = new QTreeWidgetItem(m_companies, { company });
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    m_showing = false;
    if (m_companies->topLevelItemCount() > 0)
        m_companies->setCurrentItem(m_companies->topLevelItem(0));
    for (const QString &user : std::as_const(users))
        new QTreeWidgetItem(m_users, { user });
    // Selecting the first user triggers showCompaniesOf, which ticks items already in the tree, so
    // the companies have to be added before this.
    if (m_users->topLevelItemCount() > 0)
        m_users->setCurrentItem(m_users->topLevelItem(0));
    // Without a user nothing can be ticked for anyone.
    m_companies->setEnabled(m_users->topLevelItemCount() > 0);
}

void FrmCompanyRights::showCompaniesOf(const QString &user)
{
    QStringList granted;
    // Cleared first, so the stamp of the user shown before cannot be used for this one.
    m_loadedStamp.clear();
    if (!user.isEmpty()) {
        try {
            // The stamp before the rows, which its saves are made against.
            m_loadedStamp = admin::companyRightsStamp(m_system, user);
            granted = admin::companiesOf(m_system, user);
        } catch (const db::Error &error) {
            showError(error.serverText());
        }
    }
    // Raised around the whole loop: without it the first box set here would store a half-filled
    // set of ticks for the user.
    m_showing = true;
    for (int i = 0; i < m_companies->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_companies->topLevelItem(i);
        // Names match whatever their case, so a right stored as "ALPHA" ticks the company listed
        // as "Alpha".
        item->setCheckState(
            0, granted.contains(item->text(0), Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
    }
    m_showing = false;
}

// Sends the complete list of ticked companies, not just the box that changed. With A and B ticked,
// ticking C sends A, B and C; clearing A then sends B and C.
void FrmCompanyRights::store()
{
    QTreeWidgetItem *userItem = m_users->currentItem();
    // Without a selected user the ticks belong to nobody.
    if (!userItem)
        return;
    const QString user = userItem->text(0);
    QStringList ticked;
    for (int i = 0; i < m_companies->topLevelItemCount(); ++i) {
        if (m_companies->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked.append(m_companies->topLevelItem(i)->text(0));
    }
    try {
        // A successful save leaves its new stamp in m_loadedStamp, so the next tick can be stored
        // without reading the user's companies again.
        const SaveOutcome saved = admin::setCompaniesOf(m_system, user, ticked, m_loadedStamp);
        // Refused, the ticks stay as the user left them.
        showSaveOutcome(saved);
    } catch (const db::Error &error) {
        showError(error.serverText());
        // Reads the stamp anew along with the boxes, so the next tick starts from the stored
        // state.
        showCompaniesOf(user);
    }
}

} // namespace vantrel
