#pragma once

#include "core/kit/typedwork.h"
#include "platform/db/connection.h"

#include <optional>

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
// kind was shown is refused, the boxes as the user left them: a refused note keeps the focus
// in its box. What the books refused is typed work, which closing the form or showing another
// kind drops only on the user's word, through the kit's one question.
class FrmDocPrintSetting : public TypedDialog
{
    Q_OBJECT
public:
    explicit FrmDocPrintSetting(db::Connection &company, QWidget *parent = nullptr);
    ~FrmDocPrintSetting() override;

    // The description of the kind shown ("Cash/Bank Book").
    QString currentKind() const { return m_kind; }

    // Esc, the close button: a note typed and not yet left is written first, as leaving its
    // box writes it; one the books refused already is not tried again.
    void reject() override;

private:
    void buildWindow();
    void kindChosen(QTreeWidgetItem *item, QTreeWidgetItem *previous);
    void showKind(QTreeWidgetItem *item);
    void designChecked(QTreeWidgetItem *item);
    void onLineClicked();
    // Writes the note typed under the kind shown while it was typed; false when it failed.
    bool saveNote();
    // The boxes show what the books do not hold: a note not written, ticks refused.
    bool holdsUnsaved() const;

    db::Connection &m_company;
    QString m_kind;
    QString m_storedNote; // the note as the table holds it
    std::optional<QString> m_refusedNote; // the note whose save was refused, the refusal said
    bool m_designsRefused = false; // the ticks shown are not what the table holds
    QString m_designsStamp; // of the kind shown, as read with its designs or left by this form's save
    QString m_noteStamp; // likewise, of its note
    bool m_filling = false;

    QTreeWidget *m_modules = nullptr;
    QTreeWidget *m_designs = nullptr;
    QCheckBox *m_onLine = nullptr;
    QLineEdit *m_note = nullptr;
};

} // namespace vantrel::docprint
