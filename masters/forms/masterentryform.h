#pragma once

#include "masters/master.h"
#include "masters/masterrecords.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class QAbstractButton;
class QGridLayout;
class QLineEdit;
class QTabWidget;

namespace vantrel {

namespace db {
class Connection;
}

class ChildGridBox;
class FormConventions;
class RecordModes;
class RecordToolbar;

// The one form of every master (`FrmArea`, `FrmUnit`, `FrmSalesBillingTerm`, ...), built
// from the master's description. A record toolbar browses the table and chooses the mode
// (NEW, EDIT, DELETE, shown in the caption) through the kit's record modes; a frame of
// boxes with OK and Cancel edits one record. The box by which records are found (the
// description, or the typed code) has a pick list and checks the record on leaving; in EDIT
// the description is renamed through the input box. Further fields are text, look-up,
// choice, check and amount boxes, on tab pages where the master puts them. OK saves by
// mode and keeps the mode for the next record; Cancel goes back to browsing. EDIT and
// DELETE address the record that was last shown, read again with its stamp as it is
// shown, and save it only while no other desk changed or deleted it since.
class MasterEntryForm : public QWidget
{
    Q_OBJECT
public:
    MasterEntryForm(const masters::Master &master, db::Connection &company, QWidget *parent = nullptr);
    ~MasterEntryForm() override;

    const masters::Master &master() const { return m_master; }
    masters::Mode mode() const;
    // The mode as "NEW", "EDIT", "DELETE", or empty while browsing.
    QString tag() const;

    // Ctrl+N in another form: New is pressed, unless the form is in a record mode itself
    // (its New button is off then), which it keeps.
    void openForNew();

    // The check of the box records are found by (the description), as leaving it runs it,
    // for forms that put a name into that box and ask for its record: `cancel` is set when
    // the name was refused. It acts by the form's mode: browsing or EDIT show the record
    // (EDIT then offers the rename), NEW refuses a name that exists.
    void validateDescription(bool &cancel);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Sections;
    void build();
    // The boxes a record is found by: a field that narrows the key first (a class's
    // segment), then the code or description with its list button, then the short name.
    void buildKeyBoxes(Sections &sections);
    void buildFurtherFields(Sections &sections);
    // The toolbar, the boxes in the order built (the grid after the last box of its page),
    // OK, Cancel.
    void setFieldTabOrder();
    // The record modes: which fields each opens, the focus, the browse and the guards.
    void setUpModes();
    // The lists, checks and rules of the key boxes and of every further field.
    void setUpFieldKeys();
    QWidget *makeField(qsizetype index, QWidget *parent, QAbstractButton **button);
    // The most a text field's box takes.
    int textLength(const masters::Field &field) const;
    void initializeForm();
    void clearFields();
    void showRecord(const db::Rows::Row &row);
    void applyOpenRule(const QString &changed);
    void refreshLabels();
    void fillGrid();
    void showFirstPage();
    void pageChanged(int index);

    void openList(int searchKey);
    void openLookupList(qsizetype index, int searchKey);
    bool checkName();
    bool checkShortName();
    bool checkDescription();
    bool checkField(qsizetype index);
    // Whether further field `index` is a figure of the record shown in EDIT left as it was
    // shown: it is written back as stored, not rounded to the format nor checked again.
    bool keptAsStored(qsizetype index) const;
    const QList<masters::Choice> &choicesOf(qsizetype index) const;
    qsizetype fieldIndex(const QString &column) const;
    void moveOnFrom(qsizetype index);
    void rename();
    QString ownCode(const QString &typed) const;
    masters::Entry entry() const;
    QString fieldValue(qsizetype index) const;
    void setFieldValue(qsizetype index, const QString &value);
    bool refuse(const QString &message);
    void ok();
    // A figure typed into the child grid's editor and not yet written to its row.
    bool childRowTyped() const;

    const masters::Master m_master;
    db::Connection &m_company;
    // The company's number formats, as the form was opened with them.
    const FigureFormats m_formats;
    RecordToolbar *m_toolbar = nullptr;
    RecordModes *m_modes = nullptr;
    QLineEdit *m_desc = nullptr;
    QLineEdit *m_shortName = nullptr; // the short name or typed code; none for a text key
    QString m_generatedShortName; // the short name the program put into the box in NEW
    QLineEdit *m_name = nullptr; // the box records are found by
    QList<QWidget *> m_fields; // one per further field, in the master's order
    QList<QAbstractButton *> m_fieldButtons; // a look-up's "..." button, or null
    QList<QList<masters::Choice>> m_choices; // each choice list's entries as filled
    QWidget *m_scope = nullptr; // the field that narrows the key, if any
    QAbstractButton *m_dump = nullptr;
    QAbstractButton *m_ok = nullptr;
    QAbstractButton *m_cancel = nullptr;
    FormConventions *m_keys = nullptr;
    QTabWidget *m_pages = nullptr; // when the master puts boxes on pages
    ChildGridBox *m_childGrid = nullptr; // when the master has a grid of child rows
    QList<QWidget *> m_tabOrder;

    // The record last shown: the row that EDIT and DELETE address, with the stamp it carried.
    masters::Loaded m_loaded;
    // The name that record goes by on the form: as shown, or as renamed to since.
    QString m_shownName;
    // The description was renamed through the input box since the record was shown.
    bool m_renamed = false;
    // The shown record could not be read again with its stamp, or its child rows could not
    // be read: OK would save what was not loaded (the grid's empty rows over the stored
    // ones), so it refuses until a record is shown again or the form cleared.
    bool m_unread = false;
    bool m_placed = false;
};

} // namespace vantrel
