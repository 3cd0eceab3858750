#pragma once
#include <QSqlDatabase>
#include <QString>

// Creates the operator, or gives an existing one a new name and password, and
// grants every menu right. Runs in one transaction.
void saveOperatorWithAllRights(const QSqlDatabase &db, const QString &id, const QString &name, const QString &password);
