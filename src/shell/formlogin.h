#pragma once
#include <QKeyCombination>
#include <QWidget>

class QLineEdit;
class QPushButton;

// The login window: a borderless, always-on-top, semi-transparent window
// centred on the main window, with the operator's user name and password.
// It also carries the reserved keys that enable the "Pengaturan" entry
// before anybody has logged in.
class Tformlogin : public QWidget {
    Q_OBJECT
public:
    // Pressed in either field: enable "Pengaturan" and close the window.
    static constexpr QKeyCombination kSettingsKeys[] = {
        QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F10),
        QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F11),
        QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F12),
    };
    // Also works on the window itself, which then stays open.
    static constexpr QKeyCombination kWindowSettingsKey = kSettingsKeys[2];

    explicit Tformlogin(QWidget *parent = nullptr);

    // The "Login" button: connect, check the operator, apply the rights.
    void Login();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enableSettings();
    void refuse();

    QLineEdit *edituser_;
    QLineEdit *editpass_;
    QPushButton *login_;
};
