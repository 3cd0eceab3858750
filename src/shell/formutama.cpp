/*
 * Builds the application's main window and turns menu and navigation choices into actions. Both
 * routes meet in runEntry, which acts itself, calls a hook filled from outside, or reports the
 * entry as unavailable. On the first show FormShow switches off the guarded entries and sets the
 * folders in LoginState; setLoggedIn and TerapkanHakAkses open the menu for an operator, and
 * Logout takes that back and closes the database connections. The instance registers itself in
 * g_formutama and as the status line's sink, and its destructor withdraws both.
 */
#include "shell/formutama.h"

#include "db/connection.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "shell/login_state.h"
#include "shell/main_menu.h"
#include "shell/main_report_jobs.h"
#include "shell/main_reports.h"
#include "shell/mdi_background.h"
#include "shell/navigation_panel.h"
#include "shell/program_folders.h"
#include "shell/routines.h"
#include "shell/window_rights.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/status_line.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>

namespace {
Tformutama *g_formutama = nullptr;
}

const char *const Tformutama::kCaption =
    "SIM BELUNOR KOTA PRANAVESTA  16:07 11.56 Penerapan Perda Baru dan Surat Teguran Air Tanah";
const char *const Tformutama::kApplicationTitle = "Sim belunor Tarsa";

Tformutama *formutama()
{
    return g_formutama;
}

Tformutama::Tformutama(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent)
    , programFolderOverride_(programFolder)
    , mdi_(new BackgroundMdiArea)
    , nav_(new NavigationPanel)
    , sb_(new MainStatusBar(this))
{
    // Set first, so that code run later in this constructor already gets the window from
    // formutama().
    g_formutama = this;
    // The sink captures this, so the destructor has to clear it before the status bar is gone.
    status_line::setSink([this](const QString &text) { setStatusText(PanelPesan, text, Qt::black); });
    installMainReportJobs();
    installWindowRights();
    setObjectName(QStringLiteral("formutama"));
    setWindowTitle(QString::fromUtf8(kCaption));
    // Without a window manager the maximised state alone leaves the window
    // small, so it also starts at the size of the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->addWidget(mdi_);
    splitter->addWidget(nav_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, true); // the panel snaps closed when dragged far enough
    splitter->setSizes({1000, NavigationPanel::kWidth});
    setCentralWidget(splitter);
    setStatusBar(sb_);

    menuBar()->setObjectName(QStringLiteral("dxBarManager1"));
    menu_ = std::make_unique<MainMenu>(menuBar(), this, [this](const MenuRow &row) { runEntry(row); });
    connect(nav_, &NavigationPanel::entryChosen, this, guarded::slot(this, &Tformutama::chooseEntry));
    // what one working window said is no news for the next one in front
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        // A null window means that none is active, so going from window A to none and back to A
        // keeps the message, while going from A to B clears it. lastActive_ is a QPointer and
        // turns null with its window, so a new window at the same address is not taken for the old
        // one.
        if (window && window != lastActive_) {
            lastActive_ = window;
            setStatusText(PanelPesan, QString(), Qt::black);
        }
    });
    onFirstShow(this, [this] { FormShow(); });
}

Tformutama::~Tformutama()
{
    if (g_formutama == this) {
        g_formutama = nullptr;
        status_line::setSink({});
        removeMainReportJobs();
    }
}

void Tformutama::setStatusText(int panel, const QString &text, const QColor &color)
{
    sb_->setText(panel, text, color);
}

QAction *Tformutama::menuEntry(const QString &name) const
{
    return menu_->entry(name);
}

QToolButton *Tformutama::navItem(const QString &name) const
{
    return nav_->item(name);
}

// The show step: nothing here touches the database.
void Tformutama::FormShow()
{
    disableGuardedEntries();
    LoginState &state = loginState();
    // The program folder comes first, because the calls below work from it.
    state.FolderAplikasi = programFolderOverride_.isEmpty() ? programFolder() : programFolderOverride_;
    state.FolderDataAplikasi = dataFolderFromConf(state.FolderAplikasi);
    ensureOutfileFolder(state.FolderAplikasi);
}

void Tformutama::closeEvent(QCloseEvent *event)
{
    // Top-level working windows go with the main window.
    CloseOtherForms(QStringLiteral("formutama"));
    event->accept();
}

void Tformutama::chooseEntry(const QString &name)
{
    // A name that is not in the menu table does nothing.
    if (const MenuRow *row = findMenuRow(name))
        runEntry(*row);
}

void Tformutama::runEntry(const MenuRow &row)
{
    switch (row.action) {
    case MenuAction::None: return;
    case MenuAction::Keluar: close(); return;
    case MenuAction::Logout: Logout(); return;
    case MenuAction::Login: runHook(onLogin, row); return;
    case MenuAction::UbahPassword: runHook(onUbahPassword, row); return;
    case MenuAction::Pengaturan: runHook(onPengaturan, row); return;
    case MenuAction::ReportDesigner: runHook(onSettingReport, row); return;
    case MenuAction::OpenWindow:
        // A missing handler and one that answers false are treated alike: the entry is reported as
        // unavailable. The old notice is cleared only after an entry was handled.
        if (onOpenEntry && onOpenEntry(QLatin1String(row.name)))
            clearUnavailableNotice();
        else
            reportUnavailable(row);
        return;
    }
}

void Tformutama::runHook(const std::function<void()> &hook, const MenuRow &row)
{
    if (hook)
        hook();
    else
        reportUnavailable(row);
}

// The operator reads the entry's caption; the window name stays in the status
// bar for whoever is asked to look into it.
void Tformutama::reportUnavailable(const MenuRow &row)
{
    // The text is kept so that clearUnavailableNotice can later tell this notice from a message
    // written by a window. A row with an empty window name is named by its caption instead.
    unavailableNotice_ = *row.window ? office_texts::windowNotAvailable().arg(QLatin1String(row.window))
                                     : QStringLiteral("%1 belum tersedia").arg(QLatin1String(row.caption));
    ShowStatus(unavailableNotice_, true);
    messages::info(QStringLiteral("Menu \"%1\" belum tersedia di program ini.")
                       .arg(QString::fromUtf8(row.caption).remove(QLatin1Char('&')).trimmed()),
                   this);
}

// A notice about an unavailable entry must not stay beside the window that
// opened since; a message that window wrote itself stays.
void Tformutama::clearUnavailableNotice()
{
    if (!unavailableNotice_.isEmpty() && statusText(PanelPesan) == unavailableNotice_)
        ShowStatus(QString(), true);
    unavailableNotice_.clear();
}

// Only switches entries on. Rights applied for a second operator without disableGuardedEntries in
// between would add to those of the first; Logout makes that call.
void Tformutama::TerapkanHakAkses(const QList<HakAkses> &rows)
{
    menu_->setEnabled(entriesForRights(rows), true);
}

void Tformutama::disableGuardedEntries()
{
    menu_->setEnabled(guardedEntries(), false);
}

// In the menu the entry that does not apply is greyed, while in the navigation panel it is hidden.
// The names must match existing entries, because the lookups return nullptr for unknown ones.
void Tformutama::setLoginShown(bool loggedIn)
{
    menuEntry(QStringLiteral("Mlogin"))->setEnabled(!loggedIn);
    navItem(QStringLiteral("dxNavItemLogin"))->setVisible(!loggedIn);
    menuEntry(QStringLiteral("Mlogout"))->setEnabled(loggedIn);
    navItem(QStringLiteral("dxNavItemLogout"))->setVisible(loggedIn);
    menuEntry(QStringLiteral("btnEditpassword"))->setEnabled(loggedIn);
}

void Tformutama::setLoggedIn()
{
    setLoginShown(true);
}

void Tformutama::Logout()
{
    setLoginShown(false);
    disableGuardedEntries();
    loginState().clearIdentity();
    // The order matters: the windows go first, then the datasets and report rows they may still
    // use, and the connections last, after the queries that ran on them.
    CloseOtherForms(QStringLiteral("formutama"));
    // Nothing reads a row again until the next login connects.
    for (Dataset *query : dm() ? dm()->all() : QList<Dataset *>())
        query->close();
    mainReports().closeRows();
    closeConnections();
}
