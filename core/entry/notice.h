#pragma once

#include "core/entry/messages.h"

#include <QtCore/QString>

namespace vantrel {

// A message that domain code gives back instead of showing it: the form or the caller
// that owns the window shows it. An empty text is no message.
struct Notice
{
    MessageKind kind = MessageKind::Information;
    QString text;

    bool isEmpty() const { return text.isEmpty(); }
};

// Shows `notice` (nothing when it is empty).
void showNotice(const Notice &notice);

} // namespace vantrel
