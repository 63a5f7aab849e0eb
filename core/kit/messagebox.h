#pragma once

#include "core/entry/messages.h"

namespace vantrel {

// The message service of the running program: a modal message box over the active
// window, captioned with the program's title, with the icon and buttons of its kind.
class WindowMessages final : public MessageService
{
public:
    Answer show(MessageKind kind, const QString &text) override;
};

// The program's title, the caption of every message box.
QString programTitle();

} // namespace vantrel
