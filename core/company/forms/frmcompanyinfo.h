#pragma once

#include "core/kit/typedwork.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPixmap;

namespace vantrel {

struct CompanyDetails;

namespace ui {
class MaskedBox;
}

// The company form "Company Master": File > New creates companies (MTab "NEW"), several in
// a row, and File > Edit changes the open one (OpenFor "EDIT"). A new company's database
// is kept in a folder the user chooses, the data folder unless he picks another (on
// PostgreSQL the server keeps it, and the choice is off). Cancel, Esc and the close button
// ask before what was typed since the form showed or saved a company goes. An edit over
// another desk's edit of the company since the form read it is refused, the boxes as typed.
class FrmCompanyInfo : public TypedDialog
{
    Q_OBJECT
    Q_PROPERTY(QString MTab MEMBER MTab)
    Q_PROPERTY(QString OpenFor MEMBER OpenFor)
public:
    explicit FrmCompanyInfo(QWidget *parent = nullptr);
    ~FrmCompanyInfo() override;

    // The largest logo file taken: a logo is printed on documents and kept in every backup, and
    // a picture for that needs far less.
    static constexpr qint64 MostLogoBytes = 5 * 1024 * 1024;

    // Set before the form is shown.
    QString MTab;
    QString OpenFor;

    // "NEW" or "EDIT" once the form has loaded.
    const QString &mode() const { return m_mode; }

    void ClearCompanyFields();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void ok();
    bool checkInitials();
    bool checkName();
    bool checkDate(ui::MaskedBox *box, const QString &message);
    // Why the date in `box` is refused (`invalid` when it is no date), or the empty text.
    QString dateFailure(ui::MaskedBox *box, const QString &invalid) const;
    void refuse(QWidget *field, const QString &message);
    CompanyDetails details() const;
    bool saveNew(const CompanyDetails &company);
    bool saveEdit(const CompanyDetails &company, const QByteArray &logo);
    void showPicture(const QPixmap &picture);
    void showCompanyLogo(const QByteArray &logo);
    // The picture file named in the logo box: empty bytes when none is named, nothing
    // (the failure shown) when it cannot be read.
    std::optional<QByteArray> pickedLogo();
    // The bytes of the picture file `path`, read once; nothing, the reason shown, when it is
    // one of the program's own files, no plain file (a named pipe, a device, a folder), larger
    // than MostLogoBytes, or cannot be read; the reason under `heading`, a line of its own,
    // when there is one.
    std::optional<QByteArray> readLogo(const QString &path, const QString &heading = {});
    void pickBackupPath();
    void pickLogo();
    void pickDataFolder();

    QString m_mode;
    QString m_loadedStamp; // EDIT: the company's stamp, read with its details
    bool m_loaded = false;
    QLineEdit *m_initial;
    QLineEdit *m_name;
    QLineEdit *m_city;
    QLineEdit *m_address;
    QLineEdit *m_phone;
    QLineEdit *m_mobile;
    QLineEdit *m_pan;
    QLineEdit *m_email;
    ui::MaskedBox *m_dateFrom;
    ui::MaskedBox *m_dateTo;
    QLineEdit *m_dataFolder;
    QLineEdit *m_backupPath;
    QLineEdit *m_logoPath;
    // The logo file picked with "...", as its bytes were read then: what the preview shows is
    // what is saved while the box names that file.
    QString m_pickedLogoPath;
    QByteArray m_pickedLogo;
    QLineEdit *m_fiscalYear;
    QLineEdit *m_irdUser;
    QLineEdit *m_irdPassword;
    QCheckBox *m_defaultData;
    QLabel *m_picture;
    QAbstractButton *m_dumpDataFolder;
    QAbstractButton *m_ok;
    QAbstractButton *m_cancel;
};

} // namespace vantrel
