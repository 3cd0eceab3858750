#pragma once
#include <QString>

// Who signs the lists of the collection section, per print and tax kind, from
// the officials the office assigned (penandatangan). Empty when nobody is
// assigned. Throws DbError.

struct CollectionSignatory {
    QString name; // petugas
    QString nip;
};

namespace collection_prints {
inline const QString kArrears = QStringLiteral("tunggakan");   // monthly arrears lists
inline const QString kDueDates = QStringLiteral("jatuhtempo"); // advertising due-date list
inline const QString kReceivables = QStringLiteral("piutang"); // receivables book, report and card
} // namespace collection_prints

CollectionSignatory collectionSignatory(const QString &print, int taxKind);
