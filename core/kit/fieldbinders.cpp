#include "core/kit/fieldbinders.h"

#include "core/catalogue/kinds.h"
#include "core/catalogue/lookups.h"
#include "core/catalogue/masternames.h"
#include "core/entry/labels.h"
#include "core/entry/messages.h"
#include "core/kit/conventions.h"
#include "core/kit/documentframe.h"
#include "core/kit/entryfields.h"
#include "core/kit/pickers.h"
#include "core/pick/products.h"
#include "platform/db/decimal.h"
#include "platform/db/error.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace detail {

// Keeps a box's text as it takes the focus, which its check compares with to tell
// whether the user changed it; a text typed and not yet checked is not taken for kept when
// the focus comes back to it. With `keepsProgramText`, a text the program puts into the box
// while it is not being typed into (a document shown, the box cleared, a party's currency) is
// kept too, as the one the form's values now stand for. Owned by the box.
class TextOnFocus : public QObject
{
public:
    explicit TextOnFocus(QLineEdit *box, bool keepsProgramText = false)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textEdited, this, [this](const QString &text) {
            m_typed = text;
            m_editing = true;
        });
        // A key's change comes as textEdited just before its textChanged.
        if (keepsProgramText)
            connect(box, &QLineEdit::textChanged, this, [this] {
                if (!std::exchange(m_editing, false) && !m_box->hasFocus())
                    keep();
            });
    }
    bool changed() const { return m_box->text() != m_text; }
    const QString &kept() const { return m_text; }
    void keep()
    {
        m_text = m_box->text();
        m_typed = QString();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // What was typed and not yet worked out stays so when the focus comes back to the
        // box holding it (after a question, or from the window's frame).
        if (watched == m_box && event->type() == QEvent::FocusIn && (m_typed.isNull() || m_box->text() != m_typed))
            keep();
        return false;
    }

private:
    QLineEdit *m_box;
    QString m_text;
    QString m_typed; // typed since the text was last kept (null: nothing)
    bool m_editing = false; // a key's textEdited came, its textChanged not yet
};

} // namespace detail

namespace {

using detail::TextOnFocus;

// The one rule of a master taken into a box, picked from its list or typed: whether `taken`
// names another master than `filledFor`, the name the form's values were last filled for.
// Two names the books take for one (as the engine compares names, blanks after them not
// counting) name the same master: chosen again under any spelling, it changes nothing the
// user typed or the document holds; another master brings its own values. Throws db::Error.
bool anotherMaster(DocumentEntryFrame &form, const QString &filledFor, const QString &taken)
{
    return !masters::sameName(form.company(), filledFor, taken);
}

} // namespace

MasterTaking::MasterTaking(DocumentEntryFrame &form, QLineEdit *box)
    : m_form(&form)
    , m_box(box)
    , m_before(new TextOnFocus(box, true))
{ }

bool MasterTaking::take(const QString &name)
{
    const bool another = anotherMaster(*m_form, m_before->kept(), name);
    if (m_box->text() != name)
        m_box->setText(name);
    m_before->keep();
    return another;
}

namespace {

// The other name of the record `name` names, as a pick's list shows it beside the name: the
// description where the box holds short names, else the short name. Empty for a master the
// box does not name by the company's ledger names.
QString otherNameOf(DocumentEntryFrame &form, const MasterField &field, const QString &name)
{
    const MasterKind *kind = findMasterKind(pick::masterPicker(field.master).table);
    if (!field.ledgerNames || !kind || kind->shortName.isEmpty() || name.trimmed().isEmpty())
        return {};
    const bool byShortName = form.companySettings().names.ledgersByShortName;
    return LookupFieldValue(form.company(), name, QString(kind->table),
                            QString(byShortName ? kind->description : kind->shortName),
                            QString(kind->description), QString(kind->shortName), byShortName);
}

} // namespace

void bindMasterField(DocumentEntryFrame &frame, const MasterField &field)
{
    FormConventions &keys = frame.keys();
    DocumentEntryFrame *form = &frame;
    // A name taken into the box, picked or typed: another master than the one the values
    // were filled for shows its other name beside the box (`otherName`, read when null) and
    // then runs `taken`; the same master again changes nothing.
    const auto taking = std::make_shared<MasterTaking>(frame, field.box);
    const auto take = [form, field, taking](const QString &name, const std::optional<QString> &otherName) {
        if (!taking->take(name))
            return;
        if (field.otherName)
            field.otherName->setText(otherName ? *otherName : otherNameOf(*form, field, name));
        if (field.taken)
            field.taken(name);
    };
    keys.setListField(
        field.box,
        [form, field, take](int searchKey) {
            WindowPickerUi ui(form);
            try {
                pick::MasterPick p;
                p.searchKey = field.searchTyped ? searchKey : 0;
                p.byShortName = field.ledgerNames && form->companySettings().names.ledgersByShortName;
                if (field.query)
                    p.query = field.query(p.byShortName);
                if (!field.caption.isEmpty())
                    p.caption = field.caption;
                const pick::Picked picked = pick::pickMaster(ui, form->company(), field.master, p);
                if (!picked.first().isEmpty())
                    take(picked.first(), picked.field(1));
            } catch (const db::Error &e) {
                showError(e.serverText());
            }
        },
        field.button, field.masterForm);
    if (!field.validate && !field.taken && !field.otherName)
        return;
    keys.setCheck(field.box, [form, field, take] {
        QLineEdit *box = field.box;
        try {
            Validation v;
            if (field.validate) {
                v = field.validate(box->text());
                if (!v.accepted)
                    return form->refuse(box, v.message, field.selectsRefused);
            }
            take(takenKey(v, box->text()), std::nullopt);
            return true;
        } catch (const db::Error &e) {
            return form->refuse(box, e.serverText(), field.selectsRefused);
        }
    });
}

void bindClassField(DocumentEntryFrame &frame, QLineEdit *box, QAbstractButton *button, const QString &masterForm)
{
    FormConventions &keys = frame.keys();
    DocumentEntryFrame *form = &frame;
    keys.setCheck(box, [form, box] { return validateClassField(form->company(), box); });
    keys.setListField(
        box, [form, box](int) { pickClassField(form->company(), box); }, button, masterForm);
}

QString figureText(const QString &typed, Figure figure, const FigureFormats &formats)
{
    if (figure == Figure::QuantityFigure)
        return Quantity::typed(typed).format(formats.quantity);
    return Amount::typed(typed).format(formats.amount);
}

void bindFigureBox(DocumentEntryFrame &frame, QLineEdit *box, const FigureBox &rules)
{
    FormConventions &keys = frame.keys();
    keys.setNumeric(box, true);
    auto *before = new TextOnFocus(box);
    DocumentEntryFrame *form = &frame;
    keys.setCheck(box, [form, box, before, rules] {
        if (rules.changed && before->changed() && !rules.changed())
            return form->refuse(box, decimal::tooLargeMessage());
        if (rules.blankIsZero || !box->text().trimmed().isEmpty())
            box->setText(figureText(box->text(), rules.figure, form->companySettings().formats));
        // What followed this figure is worked out: the same text left again changes nothing.
        before->keep();
        return !rules.then || rules.then();
    });
}

void bindProductLine(DocumentEntryFrame &frame, const ProductLine &line)
{
    FormConventions &keys = frame.keys();
    DocumentEntryFrame *form = &frame;
    QLineEdit *product = line.product;
    // The product the line's units and rate were last filled for: what the box held as it
    // took the focus, or as a product was last taken into it.
    auto *before = new TextOnFocus(product);
    // The units and the rate of the product in the box: all of them for another product than
    // the one the line was filled for, only those the line lacks for the same one; what
    // follows a filled rate is then worked out.
    const auto fill = [form, line](bool another) {
        const auto filled
            = [another](QLineEdit *box) { return box && (another || box->text().isEmpty()) ? box : nullptr; };
        QLineEdit *rate = filled(line.rate);
        const QString rateBefore = rate ? rate->text() : QString();
        FillProductUnitsAndRate(form->company(), line.product->text(), filled(line.altUnit),
                                filled(line.unit), rate, line.rateModule,
                                form->companySettings().names.productsByShortName);
        if (rate && rate->text() != rateBefore && line.rateFilled)
            line.rateFilled();
    };
    const auto showStock = [form, product] {
        if (form->itemInfo()) {
            const EntrySettings settings = form->companySettings();
            form->itemInfo()->setText(
                ShowProductStockInfo(form->company(), product->text(), settings.names, settings.formats));
        }
    };
    // A product taken into the line, picked from the list or typed, by the masters' one rule:
    // another product than the one the line was filled for brings its units and rate, while
    // the same product chosen again, under whatever spelling, keeps the line's rate (a typed
    // one among them) and units. Throws db::Error, the box then left as it is.
    const auto take = [form, product, before, fill, showStock] {
        const bool another = anotherMaster(*form, before->kept(), product->text());
        before->keep();
        showStock();
        fill(another);
    };
    keys.setCheck(product, [form, line, product, before, take] {
        if (form->leavesEmptyRow(product))
            return true;
        try {
            const Validation v = ValidateProduct(form->company(), product->text(), true,
                                                 form->companySettings().names.productsByShortName);
            if (!v.accepted)
                return form->refuse(product, v.message);
            if (const QString key = takenKey(v, product->text()); product->text() != key)
                product->setText(key);
            if (line.checkFillsLine)
                take();
            else
                before->keep();
        } catch (const db::Error &e) {
            return form->refuse(product, e.serverText());
        }
        return true;
    });
    keys.setListField(
        product,
        [form, line, product, take](int searchKey) {
            WindowPickerUi ui(form);
            try {
                pick::ProductPick p;
                const EntrySettings settings = form->companySettings();
                p.byShortName = settings.names.productsByShortName;
                p.quantityFormat = settings.formats.quantity;
                p.popupType = form->productListFirst();
                p.searchKey = searchKey;
                p.query = line.query;
                p.rateKind = line.listRate;
                const pick::Picked picked = pick::ShowProductList(ui, form->company(), p);
                if (!picked.first().isEmpty()) {
                    product->setText(picked.first());
                    take();
                }
            } catch (const db::Error &e) {
                showError(e.serverText());
            }
            product->setFocus(Qt::OtherFocusReason);
        },
        nullptr, u"FrmProduct"_s);
}

RateProposal::RateProposal(QLineEdit *box, std::function<QString()> rateOfTheDay)
    : m_box(box)
    , m_rateOfTheDay(std::move(rateOfTheDay))
{
    // A key that changes the rate makes it the user's, whatever it then reads.
    QObject::connect(box, &QLineEdit::textEdited, box, [this] { forget(); });
}

void RateProposal::propose()
{
    const QString rate = m_rateOfTheDay();
    m_box->setText(rate);
    m_proposed = m_box->text();
}

void RateProposal::followDate()
{
    if (standsAsProposed())
        propose();
}

bool RateProposal::standsAsProposed() const
{
    return m_proposed && m_box->text() == *m_proposed;
}

bool meetStockCheck(DocumentEntryFrame &frame, QLineEdit *box, const std::function<CheckAnswer()> &check)
{
    try {
        const CheckAnswer answer = check();
        if (answer.action == CheckAnswer::Action::Stop)
            return frame.refuse(box, answer.message);
        if (answer.action == CheckAnswer::Action::Ask && !askYesNo(answer.message))
            return frame.refuse(box, QString());
    } catch (const db::Error &e) {
        showError(e.serverText());
    }
    return true;
}

} // namespace vantrel
