#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vantrel {

class FrmReportDisplay;

// "Search": finds a text in the report window's grid and moves its current row to the
// first cell found. It stays open, so each OK finds the next match; Cancel closes it.
class FrmSearch : public QDialog
{
    Q_OBJECT
public:
    explicit FrmSearch(FrmReportDisplay &window);

private:
    void find();

    QPointer<FrmReportDisplay> m_frm;
    QRadioButton *m_up;
    QRadioButton *m_down;
    QRadioButton *m_all;
    QComboBox *m_type;
    QLineEdit *m_text;
};

} // namespace vantrel
