#pragma once

class QEvent;
class QLineEdit;
class QObject;
class QString;

namespace vantrel {

// A box of at most n characters cuts what is typed, pasted, dropped or put into it at n
// UTF-16 units, which may split what a reader sees as one character: half of a flag, one
// person of a family emoji, "न" of "ने", "क्" of "क्ष", an e without its accent. Every text
// box of the program (the conventions' dispatcher calls these for each) cuts between the
// characters a reader sees instead: an insertion keeps the whole characters that fit and
// leaves the rest out whole; the text already in the box is never changed.
//
// Watches `box` from now on (once however often it is called).
void keepWholeCharacters(QLineEdit *box);
// Notes the text an input event brings to a watched box before the box handles it (a typed
// key's text, an input method's commit, a drop, a paste by key, by the context menu or by the
// middle button), so that a cut of it can be made between whole characters.
void noteIncomingText(QObject *watched, QEvent *event);

// What a box of `maxLength` shows after an insertion that Qt cut: `after` the box's text,
// `before` its text before, `incoming` the whole text inserted. The insertion is cut back to
// its whole characters; `after` as it is when it was not cut. Gives where the cursor goes in
// `cursor` (the end of what was inserted) when it cut.
QString wholeInsertion(const QString &before, const QString &after, const QString &incoming, int maxLength,
                       int *cursor = nullptr);

} // namespace vantrel
