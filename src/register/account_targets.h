#pragma once
#include "common/decimal.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

// The yearly revenue targets per account (`tblrektarget`).

// A target's account: the first twelve parts of a tblrek account.
QStringList targetParts();

enum class TargetAdded { Added, Taken };

// Adds the target of the account (its twelve parts, in the order of
// targetParts()) for the budget year `budgetYear2` (less 2000), named `name`,
// in one transaction; Taken (nothing written) when the account already has a
// target for that year. Throws DbError when the database fails.
TargetAdded addAccountTarget(const QSqlDatabase &db, const QVariantList &account, const QVariant &name, int budgetYear2,
                             const Decimal &target);
