#pragma once
#include <QDate>
#include <QString>

class QWidget;

// The connection step of the login. Reads conf.ini of the program folder
// (refusing one that cannot be used, see confIniProblem), sets the data
// folder, shows that it connects (ConnectingIndicator), (re)opens
// ZConnection1 and conn_record, brings an older database up to the
// program's schema (a newer one is refused), and
// writes "Koneksi Berhasil" and the server date into the status bar; a
// read-only database gets a warning that changes cannot be saved. On a
// failure it shows the database's message, leaves the status bar as it was
// and answers false. Message boxes stand over messageParent.
bool SambungKoneksi(QWidget *messageParent = nullptr);

// The text of the server-date panel: "Tanggal Server :" directly followed by
// the long Indonesian date ("Senin, 05 Mei 2025").
QString serverDateText(const QDate &date);
