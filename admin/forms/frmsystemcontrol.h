#pragma once

#include "admin/settings.h"

#include <QtWidgets/QWidget>
#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace vantrel {

namespace db {
class Connection;
}
class FormConventions;
class TypedWork;

// Setting > System Configuration > System Control: the one settings row of the open
// company on five tabs (options, profit and loss and cash, sales, purchase, inventory).
// Ledger boxes show and take ledger descriptions and check them against what each box
// admits; OK replaces the row in one unit of work and loads the settings again, so that
// every form opened afterwards follows them; a refused save shows the server's text and
// the form stays. Cancel writes nothing; it, Esc, the close button and the program's own
// closing ask first when a setting was changed since the form opened.
class FrmSystemControl : public QWidget
{
    Q_OBJECT
public:
    FrmSystemControl(db::Connection &company, db::Connection &system, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    // The Option tab: date format, figure formats, switches and the default currency.
    void buildOptionPage(FormConventions *keys);
    // The tabs of the control ledgers, billing terms and warnings: P/L and cash, sales,
    // purchase, inventory.
    void buildLedgerPages();
    // The first field of each tab, which turning to it focuses, and Ctrl+Page Down/Up.
    void buildTabKeys();
    QWidget *ledgerBox(QWidget *page, QGridLayout *grid, admin::ControlLedger ledger, const QString &box,
                       const QString &dump, const QString &label);
    QWidget *termBox(QWidget *page, QGridLayout *grid, bool sales, const QString &box, const QString &dump);
    void showRow(const admin::SystemControlRow &row);
    admin::SystemControlRow row() const;
    void focusFirstField(int tab);
    void ok();

    db::Connection &m_company;
    db::Connection &m_system;
    QTabWidget *m_tabs = nullptr;
    QRadioButton *m_date = nullptr;
    QRadioButton *m_miti = nullptr;
    QComboBox *m_currFormat = nullptr;
    QComboBox *m_qtyFormat = nullptr;
    QCheckBox *m_carry = nullptr;
    QCheckBox *m_tender = nullptr;
    QCheckBox *m_audit = nullptr;
    QCheckBox *m_popUp = nullptr;
    QCheckBox *m_ledgerStName = nullptr;
    QCheckBox *m_productStName = nullptr;
    QCheckBox *m_gridLines = nullptr;
    QCheckBox *m_batch = nullptr;
    QLineEdit *m_currCode = nullptr;
    QLineEdit *m_currDesc = nullptr;
    QLineEdit *m_currUnit = nullptr;
    QLineEdit *m_gridFont = nullptr;
    std::array<QLineEdit *, admin::ControlLedgerCount> m_ledgers {};
    QLineEdit *m_salesVat = nullptr;
    QLineEdit *m_purchaseVat = nullptr;
    std::array<QComboBox *, admin::WarningCount> m_warnings {};
    QComboBox *m_popupType = nullptr;
    QComboBox *m_negativeCash = nullptr;
    // The field each tab's focus goes to.
    QList<QWidget *> m_firstFields;
    TypedWork *m_typed = nullptr; // the settings as the form opened on them
    QString m_loadedStamp; // the stamp the settings carried as the form opened on them
};

} // namespace vantrel
