#pragma once
#include "shell/access_rights.h"

#include <QList>
#include <QString>

#include <optional>

// The operator's side of the login and of the password change: the lookup in
// `tblpengguna` with the password checked against its stored hash, the rights
// rows of `tblmenu`, and the change of the stored hash. Database failures
// throw DbError.

// The identity the login keeps once the password matched.
struct OperatorIdentity {
    QString id;           // tblpengguna_id
    QString nama;         // tblpengguna_nama
    QString idBlokSistem; // tblkendalibloksistem_id
};

// Looks the operator up on ZConnection1. An unknown operator and a wrong
// password both give no identity, and take about the same time.
std::optional<OperatorIdentity> checkOperatorLogin(const QString &userId, const QString &password);

// The operator's rights rows on ZConnection1, in the order the database
// returns them.
QList<HakAkses> readOperatorRights(const QString &userId);

// True when the operator with that id and full name has that password
// (on conn_record, as the password change works there).
bool operatorPasswordMatches(const QString &userId, const QString &nama, const QString &password);

// Replaces the operator's password hash when the current password still
// matches; false (nothing written) when it does not.
bool changeOperatorPassword(const QString &userId, const QString &nama, const QString &currentPassword,
                            const QString &newPassword);
