/*
 * Builds the whole panel in the constructor: a box with the menu pages and a check box, and below
 * it a read-only log. The menu buttons come from a constant table, and a click leaves the panel as
 * entryChosen() with the table's menu entry, so the panel runs no action itself. No widget is kept
 * in a member; each one that is needed later carries an object name, by which item() finds the
 * buttons.
 */
#include "shell/navigation_panel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The strings are read as Latin-1, so a caption with characters beyond that set would show
// wrongly.
struct NavItem {
    const char *name;
    const char *caption;
    const char *menuEntry;
    QStyle::StandardPixmap icon;
    bool hiddenAtStart;
};

constexpr NavItem kMainMenuItems[] = {
    {"dxNavItemLogin", "Login", "Mlogin", QStyle::SP_DialogApplyButton, false},
    {"dxNavItemLogout", "Logout", "Mlogout", QStyle::SP_DialogCancelButton, true},
    {"dxNavItemhelp", "Buku Panduan", "Mbukupanduan", QStyle::SP_DialogHelpButton, false},
    {"dxNavItemexit", "Keluar", "Mkeluar", QStyle::SP_DialogCloseButton, false},
};

// The group starts without a parent; the tool box takes ownership when the constructor adds it as
// a page.
QWidget *mainMenuGroup(NavigationPanel *panel)
{
    auto *group = new QWidget;
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    for (const NavItem &nav : kMainMenuItems) {
        auto *button = new QToolButton(group);
        button->setObjectName(QLatin1String(nav.name));
        button->setText(QLatin1String(nav.caption));
        button->setIcon(panel->style()->standardIcon(nav.icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // An explicit hide outlasts the showing of the parent, so a hidden item stays hidden until
        // setVisible(true) is called on it.
        button->setVisible(!nav.hiddenAtStart);
        const QString entry = QLatin1String(nav.menuEntry);
        // The entry is captured by value because the lambda outlives the loop; the panel as
        // context ends the connection when it is destroyed.
        QObject::connect(button, &QToolButton::clicked, panel, [panel, entry] { emit panel->entryChosen(entry); });
        layout->addWidget(button);
    }
    layout->addStretch();
    return group;
}

} // namespace

NavigationPanel::NavigationPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationPanel"));
    setMinimumWidth(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto *menuBox = new QGroupBox(QStringLiteral("Menu"), this);
    auto *menuLayout = new QVBoxLayout(menuBox);
    auto *pane = new QToolBox(menuBox);
    pane->setObjectName(QStringLiteral("FA"));
    pane->addItem(mainMenuGroup(this), style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Main Menu"));
    // The privileges group holds only hidden items, so it shows empty.
    pane->addItem(new QWidget, style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                  QStringLiteral("User Prefileges"));
    menuLayout->addWidget(pane);
    auto *smallIcons = new QCheckBox(QStringLiteral("Use small icons"), menuBox);
    smallIcons->setObjectName(QStringLiteral("cbSmallIcons"));
    menuLayout->addWidget(smallIcons);
    // Stretch 3 here against 2 below: the menu box gets about three fifths of the spare height.
    layout->addWidget(menuBox, 3);

    auto *monitoring = new QGroupBox(QStringLiteral("Monitoring Proses"), this);
    monitoring->setObjectName(QStringLiteral("navMonitoring"));
    auto *monitoringLayout = new QVBoxLayout(monitoring);
    auto *log = new QPlainTextEdit(monitoring);
    log->setObjectName(QStringLiteral("memoMonitoring"));
    log->setReadOnly(true);
    monitoringLayout->addWidget(log);
    layout->addWidget(monitoring, 2);
}

QToolButton *NavigationPanel::item(const QString &name) const
{
    // The search goes through all levels and matches the type too, so "cbSmallIcons", a check box,
    // gives nullptr.
    return findChild<QToolButton *>(name);
}
