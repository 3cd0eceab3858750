#pragma once
#include <QString>
#include <QVariant>

// The taxpayer's data card, printed from the registration window.
inline const QString kKartuDataTemplate = QStringLiteral("KARTUDATA.fr3");

// Fills the main report rows (ZQreport, "frxDBDataset1") with the register
// row of the taxpayer, and the header row ("frxDBvDataset") with what the
// card shows beside the row's own columns: NPWPD, the district and
// sub-district names of the business (NMKEC, NMKEL) and of the owner
// (PNMKEC, PNMKEL), the business type's name (NMBU), the three dates as
// dd/MM/yyyy (TGLKU, TGLTRI, TGLENT, empty when the row has none) and the
// status (STATUS, "AKTIF" or "TIDAK AKTIF"). Throws DbError.
void prepareKartuData(const QVariant &nopok);
