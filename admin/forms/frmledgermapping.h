#pragma once

#include "admin/ledgermapping.h"

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;

namespace vantrel {

namespace db {
class Connection;
class Server;
} // namespace db
namespace ui {
class Grid;
class GridRowEditor;
} // namespace ui
class RecordModes;

// Setting > Ledger Mapping: the merged ledgers of the multi-company ledger statement on
// the record toolbar. A merged ledger has a description, a short name and a grid of
// company lines (initials, company name, the ledger's description in that company's
// database), typed in line editors laid over the grid: Enter on the grid opens them,
// F1 lists the companies and that company's ledgers, Enter on the ledger ends the line
// and opens the next, Enter on an empty company ends the lines. OK saves the merged
// ledger by mode in one unit of work, leaving out lines whose company database or ledger
// does not exist.
class FrmLedgerMapping : public QDialog
{
    Q_OBJECT
public:
    FrmLedgerMapping(db::Connection &company, db::Connection &system, db::Server &server,
                     QWidget *parent = nullptr);

    RecordModes *modes() const { return m_modes; }
    ui::Grid *grid() const { return m_grid; }
    ui::GridRowEditor *lineEditors() const { return m_editors; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void setUpGrid(int rows);
    void clearFields();
    void showMergedLedger(const QString &description);
    bool checkDescription();
    bool checkShortName();
    bool checkInitial();
    void openLines();
    void initialEnter();
    void ledgerEnter();
    // The open line into the grid, the next line added after the last.
    void writeLine();
    // The form's open edit (core/kit/openedits.h): the line open in the editors taken in
    // through the company's check; false when the check refused it.
    bool commitOpenRow();
    // A line typed in the editors and not yet written to the grid.
    bool lineTyped() const;
    void openDescriptionList(int searchKey);
    void openCompanyList(int searchKey);
    void openLedgerList(int searchKey);
    admin::MergedLedger mergedLedger() const;
    void ok();

    db::Connection &m_company;
    db::Connection &m_system;
    db::Server &m_server;
    RecordModes *m_modes = nullptr;
    QLineEdit *m_desc = nullptr;
    QLineEdit *m_shortName = nullptr;
    QString m_loadedStamp; // the stamp of the merged ledger shown, which its save hands back
    QLineEdit *m_remarks = nullptr;
    QLabel *m_itemInfo = nullptr;
    ui::Grid *m_grid = nullptr;
    ui::GridRowEditor *m_editors = nullptr;
    QLineEdit *m_initial = nullptr;
    QLineEdit *m_companyName = nullptr;
    QLineEdit *m_ledger = nullptr;
    QWidget *m_ok = nullptr;
};

} // namespace vantrel
