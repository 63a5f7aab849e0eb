#include "core/kit/wholecharacters.h"

#include "core/entry/fixedwidth.h"
#include "core/kit/keyboard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLineEdit>
#include <QtCore/QMimeData>

namespace vantrel {

namespace {

// The watch's name among the box's children.
const char *const WholeCharactersWatch = "vantrelWholeCharacters";

// What a watched box keeps between its changes: its text as last seen, and the text the
// input event being handled brings.
class WholeCharacters : public QObject
{
public:
    explicit WholeCharacters(QLineEdit *box)
        : QObject(box)
        , last(box->text())
    {
        setObjectName(QLatin1String(WholeCharactersWatch));
    }

    QString last;
    QString incoming;
};

WholeCharacters *watchOf(QObject *box)
{
    // By name: the watch has no meta-object of its own for findChild to tell it by.
    return dynamic_cast<WholeCharacters *>(box->findChild<QObject *>(QLatin1String(WholeCharactersWatch), Qt::FindDirectChildrenOnly));
}

// The text `event` brings to a box, if it brings any.
QString textBrought(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste) || (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier))
            return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
        return key->text();
    }
    case QEvent::InputMethod:
        return static_cast<QInputMethodEvent *>(event)->commitString();
    case QEvent::Drop: {
        const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
        return data ? data->text() : QString();
    }
    case QEvent::ContextMenu:
        // Its Paste takes the clipboard.
        return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
            return QGuiApplication::clipboard()->text(QClipboard::Selection);
        return {};
    default:
        return {};
    }
}

} // namespace

QString wholeInsertion(const QString &before, const QString &after, const QString &incoming, int maxLength, int *cursor)
{
    if (maxLength <= 0 || after.size() < maxLength)
        return after;
    // What the change inserted: between what the text kept at its start and at its end.
    qsizetype start = 0;
    while (start < before.size() && start < after.size() && before.at(start) == after.at(start))
        ++start;
    qsizetype end = 0;
    while (end < before.size() - start && end < after.size() - start
           && before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end))
        ++end;
    const qsizetype inserted = after.size() - start - end;
    QString whole;
    qsizetype floor = 0;
    if (inserted > 0 && incoming.size() > inserted && incoming.startsWith(QStringView(after).mid(start, inserted))) {
        // The insertion uncut; the cut never goes into the text that was there.
        whole = after.left(start) + incoming + after.right(end);
        floor = start;
    } else if (inserted == 0 && end == 0 && after.size() < before.size()) {
        // The box's own text cut, as a shorter length cuts it.
        whole = before;
    } else {
        return after;
    }
    const qsizetype cut = std::max(floor, wholeCharactersEnd(whole, start + inserted));
    if (cut == start + inserted)
        return after;
    if (cursor)
        *cursor = int(cut);
    return after.left(cut) + after.right(end);
}

void keepWholeCharacters(QLineEdit *box)
{
    if (watchOf(box))
        return;
    auto *watch = new WholeCharacters(box);
    QObject::connect(box, &QLineEdit::textChanged, watch, [box, watch](const QString &text) {
        int cursor = box->cursorPosition();
        QString kept = wholeInsertion(watch->last, text, watch->incoming, box->maxLength(), &cursor);
        watch->incoming.clear();
        // Whatever put the text there, no half of a character of two units stays.
        kept = withoutHalfCharacters(kept);
        watch->last = kept;
        if (kept == text)
            return;
        const bool modified = box->isModified();
        box->setText(kept);
        box->setModified(modified);
        box->setCursorPosition(std::min(cursor, int(kept.size())));
    });
}

void noteIncomingText(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return;
    }
    if (!qobject_cast<QLineEdit *>(watched))
        return;
    // Each of these replaces what an earlier one brought and the box refused.
    if (WholeCharacters *watch = watchOf(watched))
        watch->incoming = textBrought(event);
}

} // namespace vantrel
