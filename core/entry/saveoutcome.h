#pragma once

#include "core/entry/messages.h"

#include <QtCore/QString>

namespace vantrel {

// The control a refused save sends the user to. One set of names for every form that
// saves: each form puts the focus on its own control of the name, or leaves it where it is.
enum class SaveFocus {
    None,
    Number,
    Date,
    Party,
    Grid,
    DueDate,
    RefInvNo,
    RefInvDate,
    AODate,
    ChequeDate,
    Description,
    Product,
    Qty,
    CostCentre,
    Segment,
    Length,
    Rate, // the currency's rate
};

// Why a check refuses a save, and where the user mends it.
struct Refusal
{
    QString message; // shown as information
    SaveFocus focus = SaveFocus::None;
};

// What the save of a master record, a voucher, a trading or a stock document came to. The
// domain fills it and shows nothing; the form shows it (showSaveOutcome) and puts the focus.
struct SaveOutcome
{
    enum Status {
        Saved,
        Refused, // a check refused: `message` says why (information), `focus` where
        Declined, // the user answered No to a question of the save: nothing more is said
        Failed, // the database refused and nothing was written: `message` is its text (error)
    };
    Status status = Saved;
    QString message;
    SaveFocus focus = SaveFocus::None;
    QString number; // the number or code saved (or deleted) under, where the save knows it

    bool saved() const { return status == Saved; }

    static SaveOutcome savedAs(const QString &number) { return { Saved, {}, SaveFocus::None, number }; }
    static SaveOutcome refused(const Refusal &refusal) { return { Refused, refusal.message, refusal.focus, {} }; }
    static SaveOutcome refused(const QString &message, SaveFocus focus = SaveFocus::None)
    {
        return { Refused, message, focus, {} };
    }
    static SaveOutcome declined() { return { Declined, {}, SaveFocus::None, {} }; }
    static SaveOutcome failed(const QString &text) { return { Failed, text, SaveFocus::None, {} }; }
};

// Tells the user what a save that did not save came to: a refusal as information, a
// failure with the error icon, nothing when the user declined.
inline void showSaveOutcome(const SaveOutcome &outcome)
{
    if (outcome.status == SaveOutcome::Refused)
        showInformation(outcome.message);
    else if (outcome.status == SaveOutcome::Failed)
        showError(outcome.message);
}

} // namespace vantrel
