/*
 * Keeps a line edit's Qt input mask in step with a Mask, which then interprets the shown text.
 */
#include "platform/ui/maskedbox.h"

namespace vantrel::ui {

MaskedBox::MaskedBox(QWidget *parent)
    : QLineEdit(parent)
{ }

void MaskedBox::setEditMask(const Mask &mask)
{
    // Dropping the old mask first lets clear() work on plain text.
    setInputMask(QString());
    clear();
    m_mask = mask;
    setInputMask(mask.qtInputMask());
}

Mask::Fill MaskedBox::fill() const
{
    if (m_mask.isEmpty())
        return text().isEmpty() ? Mask::Fill::Blank : Mask::Fill::Full;
    return m_mask.fill(displayText());
}

QString MaskedBox::clipText() const
{
    return m_mask.isEmpty() ? text() : m_mask.clipText(displayText());
}

} // namespace vantrel::ui
