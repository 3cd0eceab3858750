#pragma once
#include <QString>

// The program-wide login state: folders, the operator's identity and the
// template about to be printed. One instance, read and written by every
// window through loginState().
struct LoginState {
    // The program folder (conf.ini and "Outfile" live here). Absolute, no
    // trailing separator: join paths with QDir.
    QString FolderAplikasi;
    // The data folder; its "template" folder holds the report templates.
    QString FolderDataAplikasi = QStringLiteral("DataAplikasi");
    QString IdPengguna;   // the logged-in operator's id
    QString NamaPengguna; // the logged-in operator's full name
    QString IdBlokSistem; // the operator's system block
    QString NamaTemplate; // file name of the report template about to be printed
    // Connection values shown and edited by the settings window.
    QString KonfHostname;
    QString KonfDatabasename;
    QString KonfUsername;
    QString KonfPassword;

    // conf.ini in the program folder.
    QString confIni() const;
    // The "Outfile" folder in the program folder.
    QString folderOutfile() const;
    // Forgets the operator's identity (logout).
    void clearIdentity();
};

LoginState &loginState();
