#pragma once

#include "core/numbering/numbering.h"

#include <QtWidgets/QDialog>

class QAbstractButton;
class QTreeWidget;

namespace vantrel {

// The chooser a document form shows when its kind has several numbering schemes: the
// schemes are listed with their kind of numbering and dates, and FrmCaption comes back
// holding the description of the one picked, or nothing when the user cancelled.
class FrmNumberingSchem : public QDialog
{
    Q_OBJECT
public:
    explicit FrmNumberingSchem(QWidget *parent = nullptr);

    // Set before the chooser is shown: the schemes to list, in order.
    QList<NumberingScheme> RsSchem;
    // On entry the title; on return the chosen DocDesc, or "".
    QString FrmCaption;

    QTreeWidget *list() const { return m_list; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fill();
    void choose();
    void cancel();

    QTreeWidget *m_list;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
    bool m_filled = false;
    // Dates shown as AD dates (else Miti), as the dialog was filled.
    bool m_adDates = true;
};

// The chooser behind GenerateDocumentNo in the running program, over `form`, the form the
// number is for, which has the keys again once it closes.
QString chooseNumberingScheme(const QList<NumberingScheme> &schemes, const QString &title, QWidget *form);

} // namespace vantrel
