/*
 * Dialog that copies masters and documents from companies on another server into the open company.
 * Connecting turns the typed server, user and password into m_location, opens m_source on it and
 * lists that server's companies with check boxes. The import then checks the period, asks the
 * user, and packs the ticked companies and kinds into one ImportRequest, which importData works
 * through while its progress texts come back to a label. The outcomes end as messages and the log
 * in a viewer. The company list must be filled by a connection first, since clear() empties it
 * whenever the form is shown.
 */
#include "admin/utilities/forms/frmimportdata.h"

#include "admin/utilities/forms/frmtextviewer.h"
#include "core/company/companies.h"
#include "core/session/connections.h"
#include "core/calendar/dates.h"
#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/modal.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// A db::Error gives its serverText(), any other exception its what() read as UTF-8. The import
// catches std::exception, so both sorts arrive here.
QString importErrorText(const std::exception &e)
{
    const auto *error = dynamic_cast<const db::Error *>(&e);
    return error ? error->serverText() : QString::fromUtf8(e.what());
}

QLineEdit *textBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

// A list with check boxes and its columns (heading, width in twips).
QTreeWidget *checkList(QWidget *parent, const QString &name, const QList<std::pair<QString, int>> &columns)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    QStringList headings;
    for (const auto &column : columns)
        headings.append(column.first);
    list->setHeaderLabels(headings);
    for (int i = 0; i < int(columns.size()); ++i)
        list->setColumnWidth(i, ui::twipsToPixelsX(columns[i].second, list));
    return list;
}

// The new row goes to the end of `list`, which owns it from then on. Callers rely on that order,
// as ticked() reports rows by position alone.
QTreeWidgetItem *checkItem(QTreeWidget *list, const QStringList &texts)
{
    auto *item = new QTreeWidgetItem(list, texts);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only for an item that has a check state, so setting Unchecked is what
    // makes the box appear; the flag alone would show none.
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

// The places of the ticked rows, in list order.
QList<int> ticked(const QTreeWidget *list)
{
    // With the first and third rows ticked this gives 0 and 2; with none ticked, an empty list.
    QList<int> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows.append(i);
    }
    return rows;
}

} // namespace

// The kind of dates is read from the session once, here, and holds for the life of the form. The
// closing clear() brings a new form to the same state as one shown again.
FrmImportData::FrmImportData(QWidget *parent)
    : QDialog(parent)
    , m_adDates(session().adDates())
{
    setObjectName(u"FrmImportData"_s);
    setWindowTitle(u"Import Data"_s);
    setModal(true);
    setWhiteBackground(this);

    auto *serverFrame = new QGroupBox(u"Server Information"_s, this);
    serverFrame->setObjectName(u"Frame2"_s);
    setWhiteBackground(serverFrame);
    m_server = textBox(serverFrame, u"TxtServer"_s);
    m_user = textBox(serverFrame, u"TxtUser"_s);
    m_password = textBox(serverFrame, u"TxtPws"_s);
    m_password->setEchoMode(QLineEdit::Password);
    m_connect = makeButton(serverFrame, u"Cmdok"_s, u"Connect"_s);
    m_cancel = makeButton(serverFrame, u"CmdCancel"_s, u"&Cancel"_s);
    auto *serverGrid = new QGridLayout(serverFrame);
    const auto row = [serverGrid, serverFrame](int at, const QString &caption, QWidget *box) {
        auto *label = new QLabel(caption, serverFrame);
        label->setBuddy(box);
        serverGrid->addWidget(label, at, 0);
        serverGrid->addWidget(box, at, 1);
    };
    row(0, u"Sql Server Name"_s, m_server);
    row(1, u"Sql User Name"_s, m_user);
    row(2, u"Password"_s, m_password);
    auto *serverButtons = new QHBoxLayout;
    serverButtons->addStretch();
    serverButtons->addWidget(m_connect);
    serverButtons->addWidget(m_cancel);
    serverGrid->addLayout(serverButtons, 3, 0, 1, 2);

    auto *companyFrame = new QGroupBox(u"Source Company"_s, this);
    companyFrame->setObjectName(u"Frame3"_s);
    setWhiteBackground(companyFrame);
    m_companies = checkList(companyFrame, u"LstCompany"_s, { { u"Initial"_s, 1250 }, { u"Company Name"_s, 4350 } });
    (new QVBoxLayout(companyFrame))->addWidget(m_companies);

    const QList<std::pair<QString, int>> kindColumns { { u"Module"_s, 2800 }, { u"Totol Rec"_s, 975 }, { u"Copy Rec"_s, 975 } };
    m_masters = checkList(this, u"LstMaster"_s, kindColumns);
    // The rows follow the order of importMasterKinds(), and the import sends only their positions.
    // Sorting, leaving out or adding a row here would make a tick stand for another kind. The
    // document list below depends on importDocumentKinds() in the same way.
    for (const utilities::ImportMasterKind &kind : utilities::importMasterKinds())
        checkItem(m_masters, { kind.item });
    m_documents = checkList(this, u"LstTransaction"_s, kindColumns);
    for (const utilities::ImportDocumentKind &kind : utilities::importDocumentKinds())
        checkItem(m_documents, { kind.item });

    m_withDocuments = new QCheckBox(u"Import Transaction Data From"_s, this);
    m_withDocuments->setObjectName(u"ChkImportTrans"_s);
    setWhiteBackground(m_withDocuments);
    m_from = new ui::MaskedBox(this);
    m_from->setObjectName(u"TxtDateFrom"_s);
    m_from->setEditMask(u"99/99/9999"_s);
    m_to = new ui::MaskedBox(this);
    m_to->setObjectName(u"TxtDateTo"_s);
    m_to->setEditMask(u"99/99/9999"_s);
    m_import = makeButton(this, u"TestButton1"_s, u"Import"_s);
    m_progress = new QLabel(this);
    m_progress->setObjectName(u"Label3"_s);

    auto *period = new QHBoxLayout;
    period->addWidget(m_withDocuments);
    period->addWidget(m_from);
    period->addWidget(new QLabel(u"To"_s, this));
    period->addWidget(m_to);
    period->addStretch();
    period->addWidget(m_import);
    auto *top = new QHBoxLayout;
    top->addWidget(serverFrame);
    top->addWidget(companyFrame, 1);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(m_masters);
    kinds->addWidget(m_documents);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(kinds, 1);
    layout->addLayout(period);
    layout->addWidget(m_progress);
    // A twip is 1/1440 of an inch, so at 96 dots per inch 12600 by 7800 twips is 840 by 520
    // pixels.
    resize(ui::twipsToPixelsX(12600, this), ui::twipsToPixelsY(7800, this));

    // Each call puts its second widget right after its first, so the chain has to run from the
    // first box to the last; a new widget needs both of its neighbours' calls changed.
    setTabOrder(m_server, m_user);
    setTabOrder(m_user, m_password);
    setTabOrder(m_password, m_connect);
    setTabOrder(m_connect, m_cancel);
    setTabOrder(m_cancel, m_companies);
    setTabOrder(m_companies, m_masters);
    setTabOrder(m_masters, m_documents);
    setTabOrder(m_documents, m_withDocuments);
    setTabOrder(m_withDocuments, m_from);
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_import);

    FormConventions *keys = FormConventions::install(this);
    keys->setCancelButton(m_cancel);

    connect(m_withDocuments, &QCheckBox::toggled, this, [this](bool on) {
        m_from->setEnabled(on);
        m_to->setEnabled(on);
    });
    connect(m_connect, &QAbstractButton::clicked, this, [this] { connectServer(); });
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_import, &QAbstractButton::clicked, this, [this] { import(); });
    placeWhenFirstShown(this);
    clear();
}

FrmImportData::~FrmImportData() = default;

// A form shown again starts with no connection, no companies and no ticks. The texts typed for the
// server, the user and the dates stay, since clear() does not touch them.
void FrmImportData::showEvent(QShowEvent *event)
{
    clear();
    QDialog::showEvent(event);
    m_server->setFocus();
}

void FrmImportData::clear()
{
    m_source.reset();
    m_location = {};
    m_companies->clear();
    for (QTreeWidget *list : { m_masters, m_documents }) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    }
    m_withDocuments->setChecked(false);
    // Disabled here as well as by the toggled handler: Qt sends toggled only when the state
    // changes, so a box that is already unticked, as in a new form, would leave the dates enabled.
    m_from->setEnabled(false);
    m_to->setEnabled(false);
    m_progress->clear();
}

void FrmImportData::fillCompanies(const QList<utilities::SourceCompany> &companies)
{
    m_companies->clear();
    // The initials go into column 0 and the name into column 1; import() reads them back from
    // these columns to build its request.
    for (const utilities::SourceCompany &company : companies)
        checkItem(m_companies, { company.initial, company.name });
    // A list that scrolls leaves less room for the names.
    m_companies->setColumnWidth(1, ui::twipsToPixelsX(companies.size() > 6 ? 4150 : 4350, m_companies));
}

// Any failure, in connecting or in listing the companies, ends in the same state: no m_source, an
// empty list, and the focus on the server name with its text selected for typing over.
void FrmImportData::connectServer()
{
    // The former connection and its companies go before the new attempt, so a failed one cannot
    // leave another server's companies there to be ticked.
    m_source.reset();
    m_companies->clear();
    try {
        // Only the server name is trimmed; the user name and password go as typed, since blanks
        // may belong to them.
        m_location = utilities::importServerLocation(m_server->text().trimmed(), m_user->text(), m_password->text(),
                                                      !session().DbUserName.isEmpty());
        m_source = db::Server::connect(m_location);
        fillCompanies(utilities::sourceCompanies(
            *m_source, companyInitials(Connections::instance().company().databaseName())));
    } catch (const db::Error &error) {
        // The connection may have opened and the listing failed after it, so it is dropped here
        // too.
        m_source.reset();
        showError(u"Cannot Connect Selected Server\n"_s + error.serverText());
        m_server->setFocus();
        m_server->selectAll();
    }
}

// Gives false once the user has been told which date is wrong and the focus is on it. With the
// transaction box unticked it gives true and leaves the request's dates as they were, whatever the
// date boxes hold.
bool FrmImportData::readPeriod(utilities::ImportRequest &request)
{
    if (!m_withDocuments->isChecked())
        return true;
    // Both ways of reading end in a QDate: a text that MitiToDate refuses by throwing becomes an
    // invalid date, so the checks below serve either calendar.
    const auto read = [this](const QString &text) {
        if (m_adDates)
            return readDate(text);
        try {
            return MitiToDate(localConnection(), text);
        } catch (const db::Error &) {
            return QDate();
        }
    };
    const QDate from = read(m_from->text());
    if (!from.isValid()) {
        showInformation(u"Invalid Start Date."_s);
        m_from->setFocus();
        return false;
    }
    const QDate to = read(m_to->text());
    if (!to.isValid()) {
        showInformation(u"Invalid End Date."_s);
        m_to->setFocus();
        return false;
    }
    // Set only when both dates are valid, so a refused period changes nothing in the request.
    request.from = from;
    request.to = to;
    return true;
}

// The period is checked before the question is asked, so nobody confirms an import that a bad date
// would then stop.
void FrmImportData::import()
{
    utilities::ImportRequest request;
    if (!readPeriod(request))
        return;
    if (!askYesNo(u"Date Will Import on The Basis Of Short Name, Do You Want To Continue ?"_s))
        return;
    // The request carries the location of the last connection attempt, not the open m_source.
    request.source = m_location;
    for (int i = 0; i < m_companies->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_companies->topLevelItem(i);
        // Every listed company goes into the request, ticked or not; the third value tells them
        // apart.
        request.companies.append({ item->text(0), item->text(1), item->checkState(0) == Qt::Checked });
    }
    request.masters = ticked(m_masters);
    request.documents = ticked(m_documents);
    // The work tells its progress from its own thread; the label is set on the window's.
    const QPointer<QLabel> label = m_progress;
    QList<utilities::SourceOutcome> outcomes;
    try {
        outcomes = utilities::importData(companyConnection(), request, [label](const QString &text) {
            // Widgets may be touched only on the window's thread, so the text is queued to the
            // label's thread. The label and text are captured by value because the queued call
            // runs after this callback has returned.
            QMetaObject::invokeMethod(
                label.data(), [label, text] {
                    // Checked when the queued call runs, as the label may have gone since it was
                    // queued.
                    if (label)
                        label->setText(text);
                },
                Qt::QueuedConnection);
        });
    } catch (const std::exception &e) {
        // An exception ends the import here: its text is shown, but neither the completion message
        // nor the log.
        m_progress->clear();
        showPlain(importErrorText(e));
        return;
    }
    m_progress->clear();
    // An import ran when a ticked company was read, or when none was ticked and so none
    // refused; a company that was not read is said apart, in the words its log line gives.
    bool ran = outcomes.isEmpty();
    // With two companies ticked, one read and one refused, the refused one gets its error box and
    // the completion message still follows; with both refused and neither read, only the errors
    // appear.
    for (const utilities::SourceOutcome &outcome : std::as_const(outcomes)) {
        ran = ran || outcome.read;
        if (!outcome.refusal.isEmpty())
            showError(outcome.company.name + u": "_s + outcome.refusal);
    }
    if (ran)
        showInformation(
            u"Data Import Process Complect, Please Run Recalculate Balance To Maintain Transaction."_s);
    // The log opens even when every ticked company was refused.
    FrmTextViewer log(request.logFile, QFileInfo(request.logFile).fileName(), this);
    runModal(log);
}

} // namespace vantrel
