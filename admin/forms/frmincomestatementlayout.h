#pragma once

#include "core/kit/typedwork.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vantrel {

namespace db {
class Connection;
}

// The dialog "Layout" that edits one row of a statement layout for the report window's
// layout mode: the caller sets the public members from the row, shows the dialog and,
// when SaveStatus comes back true, writes the members back into the row. The dialog
// reads the database only for its pick lists: F1 in the description lists the account
// groups of the statement (income and expenditure for "Income", assets and liabilities
// otherwise) or the ledgers; OK on a "Total" row asks which groups it adds up. Cancel, Esc and
// the close button ask before a changed row goes.
class FrmIncomeStatementLayout : public TypedDialog
{
    Q_OBJECT
public:
    explicit FrmIncomeStatementLayout(db::Connection &company, QWidget *parent = nullptr);

    // In and out.
    QString CType; // "Caption", "Account Group", "Ledger" or "Total"
    QString Description;
    QString Col1;
    QString Col2;
    QString AmtType; // "Dr" or "Cr"
    QString FntAling; // "Left", "Center" or "Right"
    bool FntBold = false;
    // In: "Income" for the income statement, anything else for the balance sheet.
    QString AcType;
    // Out: the groups a "Total" row adds up, joined by an apostrophe; empty for any other.
    QString TotOf;
    bool SaveStatus = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    // Whether the row type picks its description from a list (a group or a ledger).
    bool hasList() const;
    void openList(int searchKey);
    void ok();

    db::Connection &m_company;
    QComboBox *m_type = nullptr;
    QLineEdit *m_desc = nullptr;
    QLineEdit *m_col1 = nullptr;
    QLineEdit *m_col2 = nullptr;
    QComboBox *m_align = nullptr;
    QComboBox *m_drCr = nullptr;
    QCheckBox *m_bold = nullptr;
};

} // namespace vantrel
