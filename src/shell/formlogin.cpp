/*
 * Builds the login window and turns a correct user name and password into a logged-in session.
 * Login connects, checks the operator and reads the rights, and only when all of that has worked
 * fills the shared LoginState, hands the rights to the main window and closes. The reserved key
 * combinations take a separate path that enables the settings entry without a login: the event
 * filter catches them in the two fields, keyPressEvent on the window itself.
 */
#include "shell/formlogin.h"

#include "db/db_error.h"
#include "shell/connection_step.h"
#include "shell/formutama.h"
#include "shell/login_service.h"
#include "shell/login_state.h"
#include "shell/routines.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool isSettingsKey(const QKeyEvent *key)
{
    // The whole combination is compared, so F10 with Ctrl alone, or with Alt added to Ctrl and
    // Shift, does not count.
    return std::ranges::find(Tformlogin::kSettingsKeys, key->keyCombination()) != std::end(Tformlogin::kSettingsKeys);
}

} // namespace

Tformlogin::Tformlogin(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , edituser_(new QLineEdit)
    , editpass_(new QLineEdit)
    , login_(new QPushButton(QStringLiteral("Login")))
{
    setObjectName(QStringLiteral("formlogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowOpacity(200.0 / 255.0);
    setFocusPolicy(Qt::StrongFocus); // the window itself can hold the focus

    auto *heading = new QLabel(QStringLiteral("LOGIN  OPERATOR"));
    heading->setObjectName(QStringLiteral("lbljudul"));
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);

    edituser_->setObjectName(QStringLiteral("edituser"));
    editpass_->setObjectName(QStringLiteral("editpass"));
    editpass_->setEchoMode(QLineEdit::Password);
    login_->setObjectName(QStringLiteral("btnLogin"));
    auto *tutup = new QPushButton(QStringLiteral("Tutup"));
    tutup->setObjectName(QStringLiteral("btnTutup"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Username"), edituser_);
    fields->addRow(QStringLiteral("Password"), editpass_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(login_);
    buttons->addWidget(tutup);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setFixedWidth(380);

    // Enter goes from the user name to the password, and there logs in.
    connect(edituser_, &QLineEdit::returnPressed, editpass_, [this] { editpass_->setFocus(); });
    connect(editpass_, &QLineEdit::returnPressed, login_, &QPushButton::click);
    connect(login_, &QPushButton::clicked, this, guarded::slot(this, &Tformlogin::Login));
    connect(tutup, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    edituser_->installEventFilter(this);
    editpass_->installEventFilter(this);
}

void Tformlogin::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Half the window's own size is taken off the main window's centre to get the top left corner:
    // with that centre at x = 960 and a width of 380, rect().center() is at 189 and the window
    // starts at 771.
    if (Tformutama *main = formutama())
        move(main->frameGeometry().center() - rect().center());
    activateWindow();
    edituser_->setFocus();
}

bool Tformlogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isSettingsKey(static_cast<QKeyEvent *>(event))) {
        enableSettings();
        close();
        // Taking the key here keeps it from the field and from keyPressEvent. Deletion on close is
        // deferred, so the object still exists at this point.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tformlogin::keyPressEvent(QKeyEvent *event)
{
    if (event->keyCombination() == kWindowSettingsKey)
        enableSettings();
    else
        QWidget::keyPressEvent(event);
}

void Tformlogin::enableSettings()
{
    ShowStatus(QStringLiteral("Menu Aplikasi -> Pengaturan Diaktifkan"), true);
    if (Tformutama *main = formutama())
        main->menuEntry(QStringLiteral("Mpengaturan"))->setEnabled(true);
}

void Tformlogin::Login()
{
    // The connection is asked for before the fields are looked at, so this step runs even when the
    // user name is empty.
    if (!SambungKoneksi(this))
        return;
    const QString user = edituser_->text();
    if (user.isEmpty()) {
        edituser_->setFocus();
        return;
    }
    std::optional<OperatorIdentity> found;
    QList<HakAkses> rights;
    // Both reads finish before any shared state changes: if reading the rights fails, the login is
    // abandoned even though the password was right.
    try {
        found = checkOperatorLogin(user, editpass_->text());
        if (found)
            rights = readOperatorRights(found->id);
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    if (!found) {
        refuse();
        return;
    }

    LoginState &state = loginState();
    state.IdPengguna = found->id;
    state.NamaPengguna = found->nama;
    state.IdBlokSistem = found->idBlokSistem;
    Tformutama *main = formutama();
    if (main) {
        main->TerapkanHakAkses(rights);
        main->setLoggedIn();
    }
    close();
    // The panel is given its own current text again, so only the colour changes, to black.
    if (main)
        main->setStatusText(Tformutama::PanelPesan, main->statusText(Tformutama::PanelPesan), Qt::black);
}

// An unknown operator and a wrong password get the same answer.
void Tformlogin::refuse()
{
    messages::info(office_texts::wrongPassword(), this);
    // The user name is kept, so only the password has to be typed again.
    editpass_->setFocus();
    editpass_->clear();
}
