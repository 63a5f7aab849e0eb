#pragma once

#include "platform/ui/mask.h"

#include <QtWidgets/QLineEdit>

namespace vantrel::ui {

// The masked box of the entry forms: a text box with an input mask in the system's
// notation (dates "99/99/9999", numbering masks, the class code "CCC|CC"). Places not yet
// filled show "_". Without a mask it is a plain text box.
class MaskedBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskedBox(QWidget *parent = nullptr);

    // Clears the box, then sets the mask, so the box starts empty.
    void setEditMask(const Mask &mask);
    void setEditMask(const QString &pattern) { setEditMask(Mask::fromPattern(pattern)); }

    // Whether the box is blank, half typed or full. A box without a mask is blank when
    // empty and full otherwise.
    Mask::Fill fill() const;
    // The characters typed into the places, without fixed text and blanks.
    QString clipText() const;

private:
    Mask m_mask;
};

} // namespace vantrel::ui
