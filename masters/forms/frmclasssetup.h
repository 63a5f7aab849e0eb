#pragma once

#include "masters/classsetup.h"

#include <QtWidgets/QWidget>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace vantrel {

namespace db {
class Connection;
}

class FormConventions;
class TypedWork;

// "Class Setup": the segments of the analysis classes, one at a time as chosen in the
// segment list, each with its description and length. OK saves the chosen segment (a
// length of 0 removes it) while it is still as shown or last saved here: one another desk
// changed, removed or set up since is refused; there are no modes. A code or length typed
// and not saved is asked about before it goes: Cancel, Esc, the close button, the
// program's closing, and choosing another segment. Closing the form rebuilds the class
// mask that the entry forms opened afterwards take.
class FrmClassSetup : public QWidget
{
    Q_OBJECT
public:
    explicit FrmClassSetup(db::Connection &company, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int segment() const;
    void showSegment();
    bool checkDescription();
    bool checkLength();
    void ok();

    db::Connection &m_company;
    QComboBox *m_segment;
    QLineEdit *m_desc;
    QLineEdit *m_length;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
    FormConventions *m_keys;
    TypedWork *m_typed = nullptr; // the segment as shown or saved
    // The chosen segment as shown or last saved here, with its stamp; none when it was not set up.
    std::optional<masters::ClassSegment> m_shown;
};

} // namespace vantrel
