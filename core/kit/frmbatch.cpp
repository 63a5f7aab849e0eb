#include "core/kit/frmbatch.h"

#include "core/kit/buttons.h"
#include "core/kit/conventions.h"
#include "core/kit/keyboard.h"
#include "core/kit/modal.h"
#include "core/kit/pickers.h"
#include "core/kit/placement.h"
#include "core/entry/messages.h"
#include "core/session/session.h"
#include "platform/db/error.h"
#include "platform/ui/maskedbox.h"
#include "platform/ui/screen.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The design, in twips: two columns of fields, every box 330 high.
constexpr int LeftBox = 1560;
constexpr int RightBox = 4680;
constexpr int LeftLabel = 120;
constexpr int RightLabel = 3240;
constexpr int LabelWidth = 1400;
constexpr int BoxWidth = 1500;
constexpr int BoxHeight = 330;
constexpr int RowGap = 100;
constexpr int BatchTop = 360;
constexpr int BatchButtonWidth = 975;
constexpr int BatchButtonHeight = 495;
constexpr int FormWidth = 6450;
constexpr int ValueLimit = 15;

QLineEdit *dateBox(QWidget *parent, const QString &name)
{
    auto *box = new ui::MaskedBox(parent);
    box->setObjectName(name);
    box->setEditMask(u"99/99/9999"_s);
    return box;
}

// A date box as typed; a box with no figure in it is empty.
QString dateText(const QLineEdit *box)
{
    const auto *masked = static_cast<const ui::MaskedBox *>(box);
    return masked->fill() == ui::Mask::Fill::Blank ? QString() : box->text();
}

} // namespace

FrmBatch::FrmBatch(db::Connection &company, QWidget *parent)
    : TypedDialog(parent)
    , m_company(company)
{
    setObjectName(u"FrmBatch"_s);
    setWindowTitle(u"Batch Information"_s);
    setModal(true);
    setWhiteBackground(this);

    const auto field = [this](const QString &label, const QString &labelName, QLineEdit *box) {
        auto *l = new QLabel(label, this);
        l->setObjectName(labelName);
        l->setBuddy(box);
        return Field { l, box };
    };
    const auto textBox = [this](const QString &name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(name);
        box->setMaxLength(ValueLimit);
        return box;
    };
    m_batch = field(u"Batch No"_s, u"LblBatch"_s, textBox(u"TxtBatch"_s));
    m_dump = makeButton(this, u"DumpDesc"_s, u"..."_s);
    m_dump->setFocusPolicy(Qt::NoFocus);
    m_expDate = field(u"Expiry Date"_s, u"LblExpDate"_s, dateBox(this, u"TxtExpDate"_s));
    m_mfgDate = field(u"Mfg Date"_s, u"LblMfgDate"_s, dateBox(this, u"TxtMfgdate"_s));
    for (int i = 0; i < 4; ++i)
        m_values[std::size_t(i)]
            = field(u"Value %1"_s.arg(i + 1), u"LblVal%1"_s.arg(i + 1), textBox(u"TxtUdf%1"_s.arg(i + 1)));
    m_ok = makeButton(this, u"Cmdok"_s, u"&Ok"_s);
    m_cancel = makeButton(this, u"CmdCancel"_s, u"&Cancel"_s);
    connect(m_ok, &QAbstractButton::clicked, this, &FrmBatch::ok);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    QWidget *previous = m_batch.box;
    for (QLineEdit *box : boxes()) {
        if (box != previous)
            setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, m_ok);
    setTabOrder(m_ok, m_cancel);

    FormConventions *keys = FormConventions::install(this);
    keys->setCancelButton(m_cancel);
    keys->setListField(
        m_batch.box, [this](int searchKey) { listBatches(searchKey); }, m_dump);
    // The list opens by F1 and "..." only, never by typing, whatever the company's
    // automatic lists say: on the receiving side a new batch number is typed, and on the
    // issuing side the box is read-only, where a key that opened a list would surprise.
    keys->setPopUpTyping(m_batch.box, [] { return false; });
    // Enter in the last box closes the dialog as OK: what the user types next belongs to
    // the line, and would be lost on the OK button had Enter only moved there.
    for (QLineEdit *box : boxes())
        box->installEventFilter(this);
}

QLineEdit *FrmBatch::lastTypedBox() const
{
    QLineEdit *last = m_batch.box;
    for (QLineEdit *box : boxes()) {
        if (box->isVisibleTo(this) && box->isEnabled())
            last = box;
    }
    return last;
}

bool FrmBatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == lastTypedBox()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ok();
            return true;
        }
    }
    return TypedDialog::eventFilter(watched, event);
}

FrmBatch::~FrmBatch() = default;

std::array<QLineEdit *, 7> FrmBatch::boxes() const
{
    return { m_batch.box,     m_expDate.box,   m_mfgDate.box,  m_values[0].box,
             m_values[1].box, m_values[2].box, m_values[3].box };
}

void FrmBatch::showEvent(QShowEvent *event)
{
    // The company's names and formats are taken as the dialog shows.
    m_names = shownNames(session());
    m_formats = figureFormats(session());
    pick::BatchFields fields;
    try {
        fields = pick::batchFields(m_company, Product, m_names.productsByShortName);
    } catch (const db::Error &error) {
        // Without the product's row the dialog shows the batch number alone.
        showPlain(error.serverText());
    }
    LayoutBatchFields(fields);

    fill(Batch);
    const std::array<QLineEdit *, 7> all = boxes();
    const bool receiving = OpenFor == u"I"_s;
    m_batch.box->setReadOnly(!receiving);
    for (std::size_t i = 1; i < all.size(); ++i)
        all[i]->setEnabled(receiving);
    QLineEdit *last = lastTypedBox();
    FormConventions *keys = FormConventions::of(this);
    for (QLineEdit *box : all)
        keys->setOwnsEnter(box, box == last);
    // The batch as the line gave it: a change goes only on the user's word.
    typedWork().take();

    TypedDialog::showEvent(event);
    placeOnMainWindow(this);
    m_batch.box->setFocus(Qt::OtherFocusReason);
}

void FrmBatch::LayoutBatchFields(const pick::BatchFields &fields)
{
    const auto px = [this](int twips) { return ui::twipsToPixelsX(twips, this); };
    const auto py = [this](int twips) { return ui::twipsToPixelsY(twips, this); };
    const auto place = [&](const Field &f, bool right, int top, bool shown) {
        f.label->setGeometry(px(right ? RightLabel : LeftLabel), py(top + 30), px(LabelWidth),
                             py(BoxHeight - 30));
        f.box->setGeometry(px(right ? RightBox : LeftBox), py(top), px(BoxWidth), py(BoxHeight));
        f.label->setVisible(shown);
        f.box->setVisible(shown);
    };
    for (int i = 0; i < 4; ++i)
        m_values[std::size_t(i)].label->setText(fields.captions[std::size_t(i)]);

    place(m_batch, false, BatchTop, true);
    m_dump->setGeometry(px(LeftBox + BoxWidth + 40), py(BatchTop), px(BoxHeight), py(BoxHeight));

    // The rows stack below the batch number; a row shows when either of its fields does,
    // and a right-hand field keeps its column even without its left-hand neighbour, so
    // that every field shown stays readable.
    int top = BatchTop + BoxHeight + RowGap;
    const auto row = [&](const Field &left, bool leftShown, const Field &right, bool rightShown) {
        place(left, false, top, leftShown);
        place(right, true, top, rightShown);
        if (leftShown || rightShown)
            top += BoxHeight + RowGap;
    };
    row(m_expDate, fields.expDate, m_mfgDate, fields.mfgDate);
    for (int i = 0; i < 4; i += 2)
        row(m_values[std::size_t(i)], !fields.captions[std::size_t(i)].isEmpty(),
            m_values[std::size_t(i + 1)], !fields.captions[std::size_t(i + 1)].isEmpty());

    const int buttonsTop = top + 50;
    const int okLeft = (FormWidth - 2 * BatchButtonWidth - 100) / 2;
    m_ok->setGeometry(px(okLeft), py(buttonsTop), px(BatchButtonWidth), py(BatchButtonHeight));
    m_cancel->setGeometry(px(okLeft + BatchButtonWidth + 100), py(buttonsTop), px(BatchButtonWidth), py(BatchButtonHeight));
    setFixedSize(px(FormWidth), py(buttonsTop + BatchButtonHeight + 500));
}

void FrmBatch::listBatches(int searchKey)
{
    WindowPickerUi ui(this);
    const pick::Picked picked
        = pick::ShowBatchList(ui, m_company, pick::Single, Product, BatchSql, m_names, m_formats, searchKey);
    if (picked.rows.isEmpty())
        return;
    fill(pick::pickedBatch(picked));
}

void FrmBatch::fill(const pick::LineBatch &values)
{
    const std::array<QString, 7> texts { values.BatchNo, values.ExpDate, values.MfgDate, values.Udf1,
                                         values.Udf2,    values.Udf3,    values.Udf4 };
    const std::array<QLineEdit *, 7> all = boxes();
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i]->setText(texts[i]);
}

void FrmBatch::ok()
{
    if (m_batch.box->text().trimmed().isEmpty()) {
        showInformation(u"Batch No Cannot Left Blank."_s);
        m_batch.box->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The number is handed to the line as the line stores it: a batch the product has, typed
    // in other letters or with blanks after it, is that batch.
    QString number;
    try {
        number
            = pick::storedBatchNumber(m_company, Product, m_batch.box->text(), m_names.productsByShortName);
    } catch (const db::Error &error) {
        showPlain(error.serverText());
        return;
    }
    Batch = { number,
              dateText(m_expDate.box),
              dateText(m_mfgDate.box),
              m_values[0].box->text(),
              m_values[1].box->text(),
              m_values[2].box->text(),
              m_values[3].box->text() };
    accept();
}

pick::LineBatch WindowBatchDialog::run(const pick::BatchRequest &request)
{
    FrmBatch dialog(m_company, m_parent);
    dialog.Product = request.Product;
    dialog.OpenFor = request.OpenFor;
    dialog.BatchSql = request.BatchSql;
    dialog.Batch = request.batch;
    runModal(dialog);
    return dialog.Batch;
}

void selectLineBatch(db::Connection &company, const QString &productName, const QString &direction,
                     pick::LineBatch &line, const ShownNames &names, const FigureFormats &formats,
                     QWidget *parent)
{
    WindowPickerUi ui(parent);
    WindowBatchDialog dialog(company, parent);
    try {
        pick::SelectProductBatch(ui, dialog, company, productName, direction, line, names, formats);
    } catch (const db::Error &e) {
        showError(e.serverText());
    }
}

} // namespace vantrel
