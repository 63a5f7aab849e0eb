#pragma once

#include "core/kit/typedwork.h"
#include "core/pick/batches.h"
#include "core/session/settings.h"

#include <array>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace vantrel {

namespace ui {
class MaskedBox;
}

// "Batch Information": the modal dialog in which the user types or confirms the batch of
// one item line. Receiving stock (OpenFor "I") every box is typed, or an existing batch
// is taken from the list (F1 or "..."); issuing, the boxes only show the line's batch and
// the list offers another. The dialog shows only the fields the product uses, under its
// own captions, and is as tall as they need. Cancel, Esc and the close button ask before a
// batch changed since it opened goes.
class FrmBatch : public TypedDialog
{
    Q_OBJECT
public:
    FrmBatch(db::Connection &company, QWidget *parent = nullptr);
    ~FrmBatch() override;

    // Set by the caller before the dialog is shown.
    QString Product; // as the line names it, by short name or description per ProductStName
    QString OpenFor; // "I" receiving; anything else issuing
    pick::Query BatchSql; // the product's batches with stock
    // In and out: the line's batch (BatchNo, ExpDate, MfgDate, Udf1 ... Udf4). OK sets it
    // from the boxes, the dates as typed; Cancel leaves it as the caller set it.
    pick::LineBatch Batch;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        QLabel *label;
        QLineEdit *box;
    };

    void LayoutBatchFields(const pick::BatchFields &fields);
    void listBatches(int searchKey);
    void fill(const pick::LineBatch &values);
    void ok();
    std::array<QLineEdit *, 7> boxes() const;
    // The last box the user types into: Enter there is OK.
    QLineEdit *lastTypedBox() const;

    db::Connection &m_company;
    // The company's names and formats as the dialog showed.
    ShownNames m_names;
    FigureFormats m_formats;
    Field m_batch;
    QAbstractButton *m_dump;
    Field m_expDate;
    Field m_mfgDate;
    std::array<Field, 4> m_values;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
};

// The batch dialog as the batch selection of an item line opens it.
class WindowBatchDialog : public pick::BatchDialog
{
public:
    WindowBatchDialog(db::Connection &company, QWidget *parent = nullptr)
        : m_company(company)
        , m_parent(parent)
    { }
    pick::LineBatch run(const pick::BatchRequest &request) override;

private:
    db::Connection &m_company;
    QWidget *m_parent;
};

// The batch choice of an item line whose product was confirmed (the entry forms call it
// when Enter leaves the product column, and as a save asks a line's batch): the batch list
// when issuing a line without a batch, else the batch dialog; the product named and the
// figures shown as the form's `names` and `formats` say. A database failure is shown and
// leaves the line's batch as it was.
void selectLineBatch(db::Connection &company, const QString &productName, const QString &direction,
                     pick::LineBatch &line, const ShownNames &names, const FigureFormats &formats,
                     QWidget *parent = nullptr);

} // namespace vantrel
