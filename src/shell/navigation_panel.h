#pragma once
#include <QWidget>

class QToolButton;

// The right-hand panel of the main window: the pane `FA` in the group box
// "Menu" (Login, Logout, Buku Panduan, Keluar; the empty "User Prefileges"
// group; the "Use small icons" box) and the "Monitoring Proses" pane.
class NavigationPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 263;

    explicit NavigationPanel(QWidget *parent = nullptr);

    // The pane item of that object name (`dxNavItemLogin` ...), or nullptr.
    QToolButton *item(const QString &name) const;

signals:
    // An item was clicked; the argument is the menu entry whose action the
    // item runs (`Mlogin`, `Mlogout`, `Mbukupanduan`, `Mkeluar`).
    void entryChosen(const QString &menuEntry);
};
