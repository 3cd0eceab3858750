#pragma once
#include "shell/access_rights.h"
#include "shell/main_status_bar.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>
#include <memory>

class MainMenu;
class NavigationPanel;
class QAction;
class QMdiArea;
class QToolButton;
struct MenuRow;

// The frame of the whole application: the menu bar, the working-window area,
// the navigation panel and the status bar. One instance, reachable from every
// window through formutama().
class Tformutama : public QMainWindow {
    Q_OBJECT
public:
    static const char *const kCaption;
    static const char *const kApplicationTitle;

    using Panel = MainStatusBar::Panel;
    static constexpr Panel PanelKoneksi = MainStatusBar::PanelKoneksi;
    static constexpr Panel PanelPesan = MainStatusBar::PanelPesan;
    static constexpr Panel PanelWaktuServer = MainStatusBar::PanelWaktuServer;

    // programFolder overrides the program folder (BELUNOR_HOME or the
    // executable's folder) for the show step.
    explicit Tformutama(const QString &programFolder = QString(), QWidget *parent = nullptr);
    ~Tformutama() override;

    QMdiArea *mdiArea() const { return mdi_; }
    MainStatusBar *sb() const { return sb_; }
    QString statusText(int panel) const { return sb_->text(panel); }
    void setStatusText(int panel, const QString &text, const QColor &color = QColor());

    // A menu entry by name (a submenu through its menuAction()), or nullptr.
    QAction *menuEntry(const QString &name) const;
    // A navigation pane item by name (`dxNavItemLogin` ...), or nullptr.
    QToolButton *navItem(const QString &name) const;

    // Runs what choosing the named menu entry does, as the menu and the
    // navigation pane do; the entry's enabled state is not checked.
    void chooseEntry(const QString &name);

    // Enables the entries that the operator's rights rows name.
    void TerapkanHakAkses(const QList<HakAkses> &rows);
    // After a successful login: Login off, Logout and "Ubah Password User" on.
    void setLoggedIn();
    // The logout: Login back on, Logout and "Ubah Password User" off, every
    // guarded entry off, the identity cleared and every working window closed.
    void Logout();
    // Disables every entry that only the rights enable.
    void disableGuardedEntries();

    // Filled by the windows that are built elsewhere. An empty hook makes
    // its entry say in the status bar that the window is not available yet.
    std::function<void()> onLogin;         // "Login": the login window
    std::function<void()> onUbahPassword;  // "Ubah Password User"
    std::function<void()> onPengaturan;    // "Pengaturan": the connection settings
    std::function<void()> onSettingReport; // "Setting Report": the report designer
    // Every entry that opens a working window; gets the entry's name and
    // answers whether it handled it.
    std::function<bool(const QString &entryName)> onOpenEntry;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void runEntry(const MenuRow &row);
    void runHook(const std::function<void()> &hook, const MenuRow &row);
    void reportUnavailable(const MenuRow &row);
    void clearUnavailableNotice();
    void setLoginShown(bool loggedIn);

    QString programFolderOverride_;
    QString unavailableNotice_; // the status text of the last unavailable entry
    QMdiArea *mdi_;
    QPointer<QMdiSubWindow> lastActive_; // the working window last in front
    NavigationPanel *nav_;
    MainStatusBar *sb_;
    std::unique_ptr<MainMenu> menu_;
};

// The main window, or nullptr before it is created and after it is gone.
Tformutama *formutama();
