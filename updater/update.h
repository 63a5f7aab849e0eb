#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <chrono>
#include <stdexcept>

// The updater: fetches a new set of program files from the maker's download server and
// installs it in place of the program folder. Nothing is unpacked before the archive is found
// signed by the maker (a detached Ed25519 signature checked against the public key shipped
// with the program), no entry may reach outside the folder it is unpacked into, and the new
// folder is made complete beside the old one and then swapped with it in one step, the old one
// kept for a way back. The server rows of the installation's settings file are carried into the
// new one, each once.
namespace vantrel::updater {

// The archive holds one top folder whose content is the new program folder.
inline const QString TopFolder = QStringLiteral("Vantrel Files");
// The download path on the maker's server, used when the setting names the server only.
inline const QString DefaultDownloadPath = QStringLiteral("/Download/Vantrel%20Files.zip");
// The maker's public key, beside the programs: 32 bytes in hexadecimal.
inline const QString PublicKeyFileName = QStringLiteral("vantrel-update.pub");
// The signature of an archive is fetched from the archive's address with this added.
inline const QString SignatureSuffix = QStringLiteral(".sig");

// A failed update. Nothing of the installation was changed.
class UpdateError : public std::runtime_error
{
public:
    explicit UpdateError(const QString &text);
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The address to fetch the archive from, made from the setting UpdateAddress: an https
// address, given the default path when it names the server only. Throws UpdateError when the
// setting is empty or not such an address.
QUrl downloadAddress(const QString &setting);

// The setting UpdateAddress as the desk's local settings file in `dataFolder` holds it, else as
// the shipped one in `programFolder` does. Throws UpdateError, naming the file, where the desk's
// file (or the log SQLite keeps beside it) is another user's or one others can write into.
QString downloadAddressSetting(const QString &dataFolder, const QString &programFolder);

// The maker's public key shipped in `programFolder`. Throws UpdateError when it is missing or
// is not a key.
QByteArray readPublicKey(const QString &programFolder);

// Throws UpdateError, saying so plainly, when this user may not replace `programFolder` (the
// folder, and the folder that holds it, must be writable).
void requireWritable(const QString &programFolder);

// Fetches `url` into `file` (made readable by its owner alone) over https, following no
// redirect to a less safe address; gives up when nothing arrives for `stall`. Throws
// UpdateError for a failed connection, a certificate refused, an HTTP error status or a
// transfer cut short.
void download(const QUrl &url, const QString &file, std::chrono::milliseconds stall = std::chrono::seconds(60));

// Whether `signature` (64 bytes, or those bytes in hexadecimal) is the signature of the content
// of `file` made with the secret key of `publicKey`.
bool signatureMatches(const QString &file, const QByteArray &signature, const QByteArray &publicKey);

// Installs the archive `archive` (already checked) in place of `programFolder`: the folder is
// copied into a sibling, the archive's top folder unpacked over the copy (its files replace
// those of the same name, the others stay), the server rows of the old settings file written
// into the new one, everything flushed to disk, and the copy swapped with the folder in one
// step. The old folder is kept beside it ("<folder>.old", replacing an earlier one), whose path
// is given. An archive entry that would reach outside the folder, a link, or an archive without
// the top folder is refused before anything is written. Any failure removes the copy and
// throws UpdateError: the installation is as it was.
QString installArchive(const QString &archive, const QString &programFolder);

// The whole update: the archive and its signature fetched into a private temporary folder, the
// signature checked with `publicKey`, the archive installed (off the window's thread, with the
// progress window). Gives the folder the old program files are kept in. Throws UpdateError.
QString runUpdate(const QUrl &address, const QString &programFolder, const QByteArray &publicKey);

} // namespace vantrel::updater
