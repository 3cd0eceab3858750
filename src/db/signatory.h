#pragma once
#include "common/print_signatory.h"

#include <QString>

// Throws DbError.
PrintSignatory printSignatory(const QString &printName, int taxKind);
