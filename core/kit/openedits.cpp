#include "core/kit/openedits.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The form's list of holders, kept on the form itself so that it goes with it.
class OpenEdits : public QObject
{
public:
    struct Entry
    {
        QPointer<const QObject> holder;
        std::function<bool()> commit;
    };

    explicit OpenEdits(QWidget &form)
        : QObject(&form)
    {
        setObjectName(name());
    }

    static QString name() { return u"vantrelOpenEdits"_s; }
    static OpenEdits *of(QWidget &form, bool create)
    {
        auto *edits = form.findChild<OpenEdits *>(name(), Qt::FindDirectChildrenOnly);
        if (!edits && create)
            edits = new OpenEdits(form);
        return edits;
    }

    QList<Entry> entries;
};

} // namespace

void addOpenEdit(QWidget &form, const QObject *holder, std::function<bool()> commit)
{
    OpenEdits::of(form, true)->entries.append({ holder, std::move(commit) });
}

bool settleOpenEdits(QWidget &form)
{
    OpenEdits *edits = OpenEdits::of(form, false);
    if (!edits)
        return true;
    // A commit may open a dialog whose answer closes the form: the list is walked as a copy.
    const QList<OpenEdits::Entry> entries = edits->entries;
    for (const OpenEdits::Entry &entry : entries) {
        if (entry.holder && entry.commit && !entry.commit())
            return false;
    }
    return true;
}

} // namespace vantrel
