#pragma once
#include "common/print_signatory.h"
#include "register/data_card_query.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The header row of a data card and who signs it.

// The official who signs the data cards of a tax kind, from the officials
// table through the signatories of the print "kartudata": the advertising
// signatory also signs asset rental (23); swiftlet nests (9) and BPHTB (11)
// carry no signature. Empty when the office named nobody. Throws DbError.
PrintSignatory dataCardSignatory(const QString &ayt);

// The header fields in the order the templates know them: JUDUL, TGLSPT,
// thesptstr, blesptstr, hrespt, petugas, nip, tahun, bulan, CARA1, CARA2.
QList<QPair<QString, QVariant>> dataCardHeader(const DataCardInput &input, const DataCardQuery &query,
                                               const QDate &today, const PrintSignatory &signatory);
