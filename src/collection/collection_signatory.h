#pragma once
#include "db/signatory.h"

#include <QString>

// The prints of the collection section under which the office assigns who
// signs them (penandatangan), per tax kind; looked up with printSignatory.
namespace collection_prints {
inline const QString kArrears = QStringLiteral("tunggakan");   // monthly arrears lists
inline const QString kDueDates = QStringLiteral("jatuhtempo"); // advertising due-date list
inline const QString kReceivables = QStringLiteral("piutang"); // receivables book, report and card
} // namespace collection_prints
