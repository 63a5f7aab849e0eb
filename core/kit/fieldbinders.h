#pragma once

#include "core/entry/checks.h"
#include "core/pick/masterpickers.h"
#include "core/entry/validators.h"
#include "core/session/settings.h"

#include <functional>
#include <optional>

class QAbstractButton;
class QLineEdit;

// The wiring every document form repeats for its fields, said once: a master field with
// its list and check, an amount or quantity box held to its column, and the product
// editor of an item line. A form describes its field and the binder gives it the
// program's behaviour.
namespace vantrel {

class DocumentEntryFrame;

// A field that names a master record: the box it is typed into, the box beside it that
// shows the record's other name, its "..." button and the master form Ctrl+N opens for a
// new record. The list opens on F1, on the button and (with the company's automatic
// lists) on typing; a pick goes into the box. Leaving the box runs `validate`: a refusal
// shows its message and keeps the focus in the box, and a database failure is refused
// with the server's text.
//
// A name is taken into the box one way, whether it was picked or typed (the check accepting
// it), by one rule: when the books find another master under it than under the name the
// form's values were last filled for (what the box held as it took the focus, as the form
// last put a name into it, or as a name was last taken), the record's other name shows beside
// the box and `taken` runs, so that what follows the record (a ledger's currency and balance,
// a currency's rate) follows it however it came. The same master chosen again, under any
// spelling, changes nothing the user typed or the document holds.
struct MasterField
{
    QLineEdit *box = nullptr;
    pick::Master master = pick::Master::Ledger;
    QLineEdit *otherName = nullptr;
    QAbstractButton *button = nullptr;
    QString masterForm = {};
    // Listed and handed back as the company names its ledgers (by short name with
    // LedgerStName on, read as the list opens), for the ledger masters.
    bool ledgerNames = false;
    // The list is searched by the key typed into the box; without, it opens unsearched.
    bool searchTyped = true;
    // The records listed, when not the master's every record (given the short-name switch
    // as the list opens), and the list's caption when not the master's own.
    std::function<pick::Query(bool byShortName)> query = {};
    QString caption = {};
    // The check of the box; none when empty.
    std::function<Validation(const QString &text)> validate = {};
    // After another master's name was taken into the box (above), with the name.
    std::function<void(const QString &name)> taken = {};
    // A refused box shows its text selected, so that the next key replaces it; false leaves
    // it unselected.
    bool selectsRefused = true;
};
void bindMasterField(DocumentEntryFrame &frame, const MasterField &field);

namespace detail {
class TextOnFocus;
}

// The one rule of a master taken into a box (bindMasterField's), for a box whose list and
// check a form wires itself: the name the form's values were last filled for is what the box
// held as it took the focus, as the form last put a name into it, or as a name was last taken
// into it.
class MasterTaking
{
public:
    MasterTaking(DocumentEntryFrame &form, QLineEdit *box);
    // Puts `name`, picked or typed, into the box: true when the books find another master
    // under it than under the name the values were filled for, which the form then fills for
    // it; false for the same master under any spelling, which changes nothing. The values
    // stand for `name` from now on. Throws db::Error.
    bool take(const QString &name);

private:
    DocumentEntryFrame *m_form;
    QLineEdit *m_box;
    detail::TextOnFocus *m_before; // owned by the box
};

// A class box: the class list on F1 and on `button` (the code picked segment by segment),
// Ctrl+N opening `masterForm`, and the class check when the box is left.
void bindClassField(DocumentEntryFrame &frame, QLineEdit *box, QAbstractButton *button = nullptr,
                    const QString &masterForm = {});

// What a figure box holds, and so the format (and the decimals its columns keep) it is
// shown in: the company's amount format (rates among them) or its quantity format.
enum class Figure { AmountFigure, QuantityFigure };

// A typed figure as the box shows it once left, at the decimals of its format.
QString figureText(const QString &typed, Figure figure, const FigureFormats &formats);

// An amount, rate or quantity box: it takes digits and one point, refuses a figure no
// column keeps, and when left shows its figure at the decimals its columns keep. The
// box's text as it took the focus tells whether it was changed.
struct FigureBox
{
    Figure figure = Figure::AmountFigure;
    // A blank box shows 0 once left (a grid line's figures); otherwise it stays blank.
    bool blankIsZero = false;
    // Works out what follows a changed figure, before the figure is shown; false refuses
    // the box as holding a figure too large (the form keeps what it had). A
    // decimal::FigureTooLarge it throws refuses the same way.
    std::function<bool()> changed = {};
    // The box's own check once its figure is shown; false refuses (it showed why).
    std::function<bool()> then = {};
};
void bindFigureBox(DocumentEntryFrame &frame, QLineEdit *box, const FigureBox &rules = {});

// The rate box of a document in another currency, whose rate the form proposes: the rate of
// the currency on the document's day. A rate left as proposed follows the date when the date
// changes; a rate the user typed, or the document's own as it was loaded, stays. Every form
// with a currency and a date keeps its rate box by this one rule.
class RateProposal
{
public:
    // `rateOfTheDay` reads the rate of the form's currency on the form's date (the empty text
    // when there is none or no currency); it may throw db::Error.
    RateProposal(QLineEdit *box, std::function<QString()> rateOfTheDay);
    RateProposal(const RateProposal &) = delete;
    RateProposal &operator=(const RateProposal &) = delete;
    // Shows the rate of the day in the box, as proposed.
    void propose();
    // The date was changed: a rate still as proposed is proposed again for the new day.
    void followDate();
    // The rate shown is no proposal (a document's own, as loaded).
    void forget() { m_proposed.reset(); }
    bool standsAsProposed() const;

private:
    QLineEdit *m_box;
    std::function<QString()> m_rateOfTheDay;
    std::optional<QString> m_proposed; // the text proposed, while no key changed it
};

// The product editor of an item line: the product list (the kind's own list where
// `query` gives one), the product's check, and, once a product is picked or checked,
// its units and rate in the line's editors and its stock under the grid. A product is taken
// one way, picked from the list or typed (the check accepting it): another product than the
// one the line was filled for, as the books find a product under each name (its code), fills
// the units and the rate; the same product chosen again, under any spelling, keeps the line's
// rate and units, filling only those still empty, so that a rate typed for it stays.
// Editors may be null.
struct ProductLine
{
    QLineEdit *product = nullptr;
    QLineEdit *altUnit = nullptr;
    QLineEdit *unit = nullptr;
    QLineEdit *rate = nullptr;
    // "S" for the selling rate, anything else the buying rate.
    QString rateModule = {};
    // The rate the product list shows beside the names, "Sales" or "Purchase" (which also
    // asks the company's product group question first); empty: the product's category.
    QString listRate = {};
    // The products offered; every product when empty.
    pick::Query query = {};
    // False: the check only validates the product (the bill of material's lines).
    bool checkFillsLine = true;
    // After a product taken changed the rate: works out what follows the rate (the line's
    // amount), as a rate typed in does.
    std::function<void()> rateFilled = {};
};
void bindProductLine(DocumentEntryFrame &frame, const ProductLine &line);

// The stock check of a line's quantity in `box`: a stop refuses the box with its message,
// a warning asks and No refuses it; when the stock cannot be read the failure is shown
// and the quantity stands. True when the quantity stands.
bool meetStockCheck(DocumentEntryFrame &frame, QLineEdit *box, const std::function<CheckAnswer()> &check);

} // namespace vantrel
