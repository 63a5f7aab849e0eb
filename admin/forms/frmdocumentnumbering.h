#pragma once

#include "admin/numberingschemes.h"

#include <QtCore/QDate>
#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vantrel {

namespace db {
class Connection;
}
namespace ui {
class MaskedBox;
}
class RecordModes;

// Setting > Document Numbering: the numbering schemes of the open company on the record
// toolbar: per document kind a description, the validity dates, the kind of numbering
// (automatic, alphanumeric, numeric), prefix, suffix and total length, the range of
// serials and the "Disable" switch. The generator of new numbers offers only the schemes
// that are not disabled and are valid on the document's date.
class FrmDocumentNumbering : public QWidget
{
    Q_OBJECT
public:
    FrmDocumentNumbering(db::Connection &company, QWidget *parent = nullptr);

    RecordModes *modes() const { return m_modes; }

private:
    void build();
    void clearFields();
    void showScheme(const admin::SchemeRecord &scheme);
    QString moduleCode() const;
    bool checkDescription();
    // Whether `box` holds the shown scheme's value as stored: EDIT, and not changed since the
    // scheme was shown. Such a value is written back as stored and not checked again.
    bool keptAsStored(const QWidget &box) const;
    QString dateName(const ui::MaskedBox *box) const;
    bool checkDate(ui::MaskedBox *box);
    bool checkLength();
    bool checkCurrentNumber();
    // The box a refused range goes to, the box typed that breaks it: for a start above the
    // end, the start when only the start was typed, else the end; for a current number
    // outside the range, the current number when it was typed, else the limit it lies past.
    QLineEdit *rangeBreaker(const admin::SchemeRange &range, bool currentKept) const;
    void openList(int searchKey);
    void ok();

    db::Connection &m_company;
    // The open company's period, which a new scheme's dates propose.
    const QDate m_companyStart;
    const QDate m_companyEnd;
    RecordModes *m_modes = nullptr;
    int m_docCode = 0;
    // The shown scheme's days as stored, which its untouched date boxes stand for.
    QDate m_shownStart;
    QDate m_shownEnd;
    // The shown scheme's range as stored: a save that keeps it is not held to the range rule.
    admin::SchemeRange m_shownRange;
    QString m_loadedStamp; // the stamp of the scheme shown, which its save hands back
    QComboBox *m_module = nullptr;
    QLineEdit *m_desc = nullptr;
    QLineEdit *m_user = nullptr;
    ui::MaskedBox *m_from = nullptr;
    ui::MaskedBox *m_to = nullptr;
    QRadioButton *m_auto = nullptr;
    QRadioButton *m_alphanumeric = nullptr;
    QRadioButton *m_numeric = nullptr;
    QLineEdit *m_prefix = nullptr;
    QLineEdit *m_suffix = nullptr;
    QLineEdit *m_length = nullptr;
    QCheckBox *m_fillZero = nullptr;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_end = nullptr;
    QLineEdit *m_current = nullptr;
    QCheckBox *m_disable = nullptr;
};

} // namespace vantrel
