/*
 * Builds the update window and runs the update from its button. The address is worked out from the
 * setting twice: once while the window is built, to show it, and again on a click, so a run uses
 * what the setting holds by then. A click gets the address and the public key before it starts the
 * update, so a bad setting or key ends the run before anything is fetched. Failures arrive as
 * exceptions and become the text of one message box.
 */
#include "updater/updatewindow.h"

#include "core/kit/placement.h"
#include "core/kit/programicon.h"
#include "core/entry/messages.h"
#include "platform/db/paths.h"
#include "platform/ui/screen.h"
#include "updater/update.h"

#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QScreen>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace vantrel::updater {

// CustomizeWindowHint turns off the default title bar hints, so the title and the close button
// have to be asked for by name.
Form1::Form1(const QString &programFolder, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint)
    , m_programFolder(programFolder)
    , m_address(new QLabel(this))
    , m_update(new QPushButton(u"Please click for update"_s, this))
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Application Update"_s);
    setWhiteBackground(this);

    auto *picture = new QLabel(this);
    picture->setObjectName(u"Picture1"_s);
    picture->setPixmap(programPicture(96));
    auto *title = new QLabel(u"Vantrel Update"_s, this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 4);
    title->setFont(bold);
    auto *what = new QLabel(u"Fetches the latest program files from the maker's download server and installs them "
                            u"in place of the program folder, keeping the connection settings. Close Vantrel "
                            u"before you update; the earlier program files are kept beside the new ones."_s,
                            this);
    what->setWordWrap(true);
    m_address->setObjectName(u"LblAddress"_s);
    m_address->setWordWrap(true);
    // An unusable setting does not keep the window from opening: the reason stands where the
    // address would, and the button still works, since a click reads the setting afresh.
    try {
        m_address->setText(u"From: "_s
                           + downloadAddress(downloadAddressSetting(paths::dataFolder(), programFolder)).toDisplayString());
    } catch (const UpdateError &e) {
        m_address->setText(e.text());
    }

    m_update->setObjectName(u"cmdUpdate"_s);
    QFont arial(u"Arial"_s, 12);
    arial.setBold(true);
    m_update->setFont(arial);
    m_update->setDefault(true);
    connect(m_update, &QPushButton::clicked, this, &Form1::runUpdate);

    auto *layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addWidget(what, 1, 1);
    layout->addWidget(m_address, 2, 1);
    layout->addWidget(m_update, 3, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    // The size has to be set before the move, because rect() gives the centre of the current size.
    // A twip is 1/1440 inch, so at 96 pixels per inch 8490 by 2850 comes to 566 by 190 pixels.
    setFixedSize(ui::twipsToPixelsX(8490, this), ui::twipsToPixelsY(2850, this));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form1::runUpdate()
{
    // Stays disabled until the run is over, so a second click cannot start another update
    // meanwhile.
    m_update->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString failure;
    QString kept;
    try {
        const QUrl address = downloadAddress(downloadAddressSetting(paths::dataFolder(), m_programFolder));
        const QByteArray key = readPublicKey(m_programFolder);
        // The namespace must be written out: inside this method a plain runUpdate would find the
        // member, which takes no arguments.
        kept = updater::runUpdate(address, m_programFolder, key);
    } catch (const UpdateError &e) {
        failure = e.text();
    } catch (const std::exception &e) {
        // This handler must come second, as UpdateError is a std::exception too and would
        // otherwise be caught here, losing its QString text.
        failure = QString::fromUtf8(e.what());
    }
    // Neither handler returns, so the cursor and the button are restored after a failure as well,
    // and before a message box opens. Override cursors stack, so the one set above needs exactly
    // one restore.
    QGuiApplication::restoreOverrideCursor();
    m_update->setEnabled(true);
    if (!failure.isEmpty()) {
        showError(u"Failed to update file.\n"_s + failure);
        return;
    }
    showInformation(u"File Update successfully.\nThe earlier program files are kept in "_s + kept + u"."_s);
}

} // namespace vantrel::updater
