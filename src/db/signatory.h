#pragma once
#include "common/print_signatory.h"

#include <QString>

// Throws DbError.
PrintSignatory printSignatory(const QString &printName, int taxKind);

// The official who signs the data cards of a tax kind, through the
// signatories of the print "kartudata": the advertising signatory also signs
// asset rental (23); swiftlet nests (9) and BPHTB (11) carry no signature.
// Empty when the office named nobody. Throws DbError.
PrintSignatory dataCardSignatory(const QString &ayt);
