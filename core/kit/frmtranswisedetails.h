#pragma once

#include <QtWidgets/QDialog>

class QLineEdit;

namespace vantrel::db {
class Connection;
}

namespace vantrel {

// The small dialog in which the user types the narration of one line of a voucher or
// document. The caller sets the caption and the line's narration, shows it modally and
// takes the narration back: the text after OK, nothing after Cancel.
class FrmTransWiseDetails : public QDialog
{
    Q_OBJECT
public:
    // `company` lists the narrations on F1.
    explicit FrmTransWiseDetails(db::Connection &company, QWidget *parent = nullptr);
    ~FrmTransWiseDetails() override;

    QString FrmCap;
    QString Narration;

protected:
    void showEvent(QShowEvent *event) override;

private:
    db::Connection &m_company;
    QLineEdit *m_desc;
    bool m_loaded = false;
};

// Shows the dialog over `parent` with `caption` and the line's `narration`, and gives back
// the line's narration as the dialog leaves it (empty after Cancel).
QString editLineNarration(db::Connection &company, QWidget *parent, const QString &caption,
                          const QString &narration);

} // namespace vantrel
