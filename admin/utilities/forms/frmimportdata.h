#pragma once

#include "admin/utilities/importdata.h"

#include <QtWidgets/QDialog>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vantrel {

namespace ui {
class MaskedBox;
}

// Utilites > Import Data ("Import Data"): the user names a server and connects, ticks the
// companies of that server and the kinds of master records and documents to copy, and gives
// the period of the documents; Import copies them into the open company, logs every record
// and document in the import log, names each ticked company it could not read with the
// reason, says the import is complete only when it read one (or none was ticked), and shows
// the log in the program's own viewer.
class FrmImportData : public QDialog
{
    Q_OBJECT
public:
    explicit FrmImportData(QWidget *parent = nullptr);
    ~FrmImportData() override;

protected:
    // Every showing starts afresh: no server connected, nothing ticked.
    void showEvent(QShowEvent *event) override;

private:
    // The company's calendar, in which the period is typed.
    const bool m_adDates;

    void connectServer();
    void import();
    void clear();
    void fillCompanies(const QList<utilities::SourceCompany> &companies);
    // The period of the documents; false (after saying why) when a date is not one.
    bool readPeriod(utilities::ImportRequest &request);

    QLineEdit *m_server;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QAbstractButton *m_connect;
    QAbstractButton *m_cancel;
    QTreeWidget *m_companies;
    QTreeWidget *m_masters;
    QTreeWidget *m_documents;
    QCheckBox *m_withDocuments;
    ui::MaskedBox *m_from;
    ui::MaskedBox *m_to;
    QAbstractButton *m_import;
    QLabel *m_progress;

    // The server connected to: its location for the import, its connection for the list.
    db::Location m_location;
    std::unique_ptr<db::Server> m_source;
};

} // namespace vantrel
