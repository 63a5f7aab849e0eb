#pragma once

#include <QtWidgets/QDialog>

class QPlainTextEdit;

namespace vantrel {

// The program's own viewer of a text file it wrote (the import log): the file's text, read
// only, with a Close button; Esc closes it too. Shown modally.
class FrmTextViewer : public QDialog
{
    Q_OBJECT
public:
    // Shows the text of `file` under the caption `title`; a file that cannot be read says so
    // in place of its text.
    FrmTextViewer(const QString &file, const QString &title, QWidget *parent = nullptr);

    QString text() const;

private:
    QPlainTextEdit *m_text;
};

} // namespace vantrel
