#pragma once
#include "db/connection.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

// The connection settings: the protocol, server, database, user and password
// of conf.ini (scrambled there) and the data folder. "Test" tries the typed
// values on a connection of its own; closing after a change asks whether to
// save.
class Tformpengaturan : public QWidget {
    Q_OBJECT
public:
    // The name of the connection that "Test" opens and removes again.
    static const QString kTestConnection;

    explicit Tformpengaturan(QWidget *parent = nullptr);

    // The "Test" button.
    void Test();
    // Writes the fields to conf.ini; false (with a message) when the folder is
    // refused or the file cannot be written.
    bool SimpanKoneksi();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Bukakoneksi();
    void browseFolder();
    bool folderIsValid() const;
    void warnAboutFolder();
    void showProtocolHint();
    ConnectionSettings typedSettings() const;

    QComboBox *protocol_;
    QLineEdit *editserver_;
    QLineEdit *edituser_;
    QLineEdit *editpass_;
    QLineEdit *editdb_;
    QLineEdit *dir_;
    bool changed_ = false;
};
