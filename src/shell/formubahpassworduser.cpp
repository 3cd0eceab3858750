/*
 * Lets the logged-in operator replace their own password and then offers a logout. openOperator
 * loads the name and user id of the operator held in LoginState, and field links show them in the
 * window. Simpan has the typed current password checked, asks for confirmation and then hands both
 * passwords to changeOperatorPassword. Both methods catch DbError and show it as a message.
 */
#include "shell/formubahpassworduser.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "shell/formutama.h"
#include "shell/login_service.h"
#include "shell/login_state.h"
#include "ui/enter_navigation.h"
#include "ui/field_link.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/shown_boxes.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *passwordField(const char *name)
{
    auto *field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setEchoMode(QLineEdit::Password);
    return field;
}

} // namespace

TFormUbahPasswordUser::TFormUbahPasswordUser(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , ZQoperator_(new Dataset(QStringLiteral("ZQoperator"), kConnRecord, this))
    , Edtpassword1_(passwordField("Edtpassword1"))
    , Edtpassword2_(passwordField("Edtpassword2"))
{
    setObjectName(QStringLiteral("FormUbahPasswordUser"));
    setWindowTitle(QStringLiteral("Form Ubah Password"));
    setAttribute(Qt::WA_DeleteOnClose);
    EnterNavigation::install(this);

    // Only what the window shows: the stored hash stays in the database.
    ZQoperator_->setSql(QStringLiteral("SELECT id, tblpengguna_id, tblpengguna_nama FROM tblpengguna "
                                       "WHERE tblpengguna_id = :id"));
    QLineEdit *nama = shownText("EdtNama");
    QLineEdit *user = shownText("EdtUser");
    new FieldLink(nama, ZQoperator_, QStringLiteral("tblpengguna_nama"));
    new FieldLink(user, ZQoperator_, QStringLiteral("tblpengguna_id"));

    auto *group = new QGroupBox(QStringLiteral("Form Ubah Password"));
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("NAMA LENGKAP"), nama);
    fields->addRow(QStringLiteral("USER"), user);
    fields->addRow(QStringLiteral("PASSWORD"), Edtpassword1_);
    fields->addRow(QStringLiteral("PASSWORD BARU"), Edtpassword2_);

    auto *simpan = new QPushButton(QStringLiteral("&Simpan"));
    simpan->setObjectName(QStringLiteral("btnSimpan"));
    auto *keluar = new QPushButton(QStringLiteral("&Keluar"));
    keluar->setObjectName(QStringLiteral("btnKeluar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(simpan);
    buttons->addWidget(keluar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setFixedWidth(420);

    connect(simpan, &QPushButton::clicked, this, guarded::slot(this, &TFormUbahPasswordUser::Simpan));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    // openOperator catches DbError itself, so the window is still built, with a message, when the
    // query fails.
    openOperator();
}

// Runs on each show, so the window is centred again over the main window's present place; without
// a main window it stays where it is.
void TFormUbahPasswordUser::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (Tformutama *main = formutama())
        move(main->frameGeometry().center() - rect().center());
    activateWindow();
    Edtpassword1_->setFocus();
}

// Closes the query first, because the same Dataset is run again after a password change. A DbError
// is reported here and not passed on, so a failed reload does not stop Simpan once the new
// password has been stored.
void TFormUbahPasswordUser::openOperator()
{
    try {
        ZQoperator_->close();
        ZQoperator_->setParam(QStringLiteral("id"), loginState().IdPengguna);
        ZQoperator_->open();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

void TFormUbahPasswordUser::Simpan()
{
    const LoginState &state = loginState();
    const QString current = Edtpassword1_->text();
    const QString replacement = Edtpassword2_->text();
    // Only an empty text is refused here, before any query runs; spaces count as characters
    // because nothing is trimmed.
    if (replacement.isEmpty()) {
        messages::warning(QStringLiteral("Password baru tidak boleh kosong"), this);
        Edtpassword2_->setFocus();
        return;
    }
    try {
        // This first check spares the operator the confirmation question when the current password
        // is wrong. It does not replace the check made with the change itself, since time passes
        // while the question is open.
        if (!operatorPasswordMatches(state.IdPengguna, state.NamaPengguna, current)) {
            messages::info(office_texts::wrongPassword(), this);
            return;
        }
        if (messages::ask(QStringLiteral("Apakah Anda yakin Password akan diubah ?"), this)) {
            // Changed meanwhile from another workstation: the typed one is no longer right.
            if (!changeOperatorPassword(state.IdPengguna, state.NamaPengguna, current, replacement)) {
                messages::info(office_texts::wrongPassword(), this);
                return;
            }
            openOperator();
        }
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        // After a database error the logout question is not asked.
        return;
    }
    if (messages::ask(QStringLiteral("Apakah akan Log Out Sekarang ?"), this)) {
        // Logout closes the working windows, possibly this one too, so nothing that uses this
        // window should follow it.
        if (Tformutama *main = formutama())
            main->Logout();
    }
}
