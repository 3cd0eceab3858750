#pragma once
#include "common/decimal.h"

#include <QString>
#include <QVariant>

#include <optional>

// The prints of an advertising record: the permit, the receipt of the
// dismantling guarantee and the removal order. Each prints the saved record
// (by its row id) with its taxpayer; the header row carries the values the
// window shows, as values.

inline const QString kPermitTemplate = QStringLiteral("IZIN_PENYELENGGARAAN_REKLAME.fr3");
inline const QString kIncidentalPermitTemplate = QStringLiteral("IZIN_PENYELENGGARAAN_REKLAME_INSIDENTAL.fr3");
inline const QString kGuaranteeTemplate = QStringLiteral("TANDA_TERIMA_JABONG.fr3");
inline const QString kRemovalOrderTemplate = QStringLiteral("SURAT_PERINTAH_PENGAMBILAN_REKLAME.fr3");

// Fills the main report rows with the sptre record of this row id joined
// with its wpr row, and its display period as dates (displayDateColumns).
// Throws DbError when the database fails.
void prepareAdvertisingRows(const QVariant &recordId);

// The names of the 2016 tariff kind and position kind chosen in the window.
struct AdvertisingKindNames {
    QString tariff;   // jenistarif
    QString position; // jenisposisi
};

struct PermitHeader {
    std::optional<Decimal> viewScore;  // IDX: gives sisi, "Satu sisi" ... "Empat sisi"
    QString accountName;               // nmrek
    std::optional<QString> heightName; // ketinggian, incidental permits
    std::optional<AdvertisingKindNames> kinds;
};

// The header row of the permit: (sisi,) (ketinggian,) (jenistarif, jenisposisi,) nmrek.
void preparePermitHeader(const PermitHeader &header);
