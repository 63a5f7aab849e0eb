#pragma once

#include "core/session/settings.h"

#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace vantrel {

namespace db {
class Connection;
}
namespace ui {
class MaskedBox;
}

// Utilites > ReNumbering: gives the documents of one kind new numbers. They are selected
// by the shape of a numbering scheme (prefix, suffix, total length) or, with "Date Wise",
// by a period, and numbered from the start number with the new prefix, places and
// suffix in the order of their present numbers. The run changes every place the numbers
// stand in one unit of work and says how many documents it renumbered; a refusal or a
// failure changes nothing. The dialog stays open after a run.
class FrmDocumentReNumbering : public QDialog
{
    Q_OBJECT
public:
    explicit FrmDocumentReNumbering(db::Connection &company, QWidget *parent = nullptr);

    // Fills the list of document kinds and chooses the first.
    void AddModule();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString moduleCode() const;
    void applyDateWise();
    bool checkDescription();
    bool checkLength();
    void openList(int searchKey);
    void ok();

    db::Connection &m_company;
    // The company's dates as the form was opened with them.
    const DateSettings m_dates;
    QComboBox *m_module = nullptr;
    QLineEdit *m_desc = nullptr;
    QCheckBox *m_dateWise = nullptr;
    ui::MaskedBox *m_from = nullptr;
    ui::MaskedBox *m_to = nullptr;
    QGroupBox *m_present = nullptr;
    QLineEdit *m_prefix = nullptr;
    QLineEdit *m_suffix = nullptr;
    QLineEdit *m_length = nullptr;
    QLineEdit *m_newPrefix = nullptr;
    QLineEdit *m_newSuffix = nullptr;
    QLineEdit *m_newLength = nullptr;
    QLineEdit *m_start = nullptr;
};

} // namespace vantrel
