/*
 * Builds paths afresh from the program folder at each call and holds the one shared state, created
 * on first use.
 */
#include "ui/login_state.h"

#include <QDir>

QString LoginState::confIni() const
{
    return QDir(FolderAplikasi).filePath(QStringLiteral("conf.ini"));
}

QString LoginState::folderOutfile() const
{
    return QDir(FolderAplikasi).filePath(QStringLiteral("Outfile"));
}

void LoginState::clearIdentity()
{
    // Folders, template name and connection values stay set.
    IdPengguna.clear();
    NamaPengguna.clear();
    IdBlokSistem.clear();
}

LoginState &loginState()
{
    static LoginState state;
    return state;
}
