#pragma once

#include "platform/db/connection.h"

#include <QtWidgets/QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrel::docprint {

// "Document Printing Setting": per document kind, the designs the print dialog offers,
// whether the entry form opens the print dialog after each save, and a note (the sales
// invoice's is printed on two of its text layouts). Every change is written as it is made;
// the form has no OK. A change of the designs or the note over another desk's since the
// kind was shown is refused, the boxes as the user left them.
class FrmDocPrintSetting : public QDialog
{
    Q_OBJECT
public:
    explicit FrmDocPrintSetting(db::Connection &company, QWidget *parent = nullptr);
    ~FrmDocPrintSetting() override;

    // The description of the kind shown ("Cash/Bank Book").
    QString currentKind() const { return m_kind; }

    void done(int result) override;

private:
    void buildWindow();
    void showKind(QTreeWidgetItem *item);
    void designChecked(QTreeWidgetItem *item);
    void onLineClicked();
    // Writes the note typed under the kind shown while it was typed; false when it failed.
    bool saveNote();

    db::Connection &m_company;
    QString m_kind;
    QString m_storedNote; // the note as the table holds it
    QString m_designsStamp; // of the kind shown, as read with its designs or left by this form's save
    QString m_noteStamp; // likewise, of its note
    bool m_filling = false;

    QTreeWidget *m_modules = nullptr;
    QTreeWidget *m_designs = nullptr;
    QCheckBox *m_onLine = nullptr;
    QLineEdit *m_note = nullptr;
};

} // namespace vantrel::docprint
