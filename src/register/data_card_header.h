#pragma once
#include "common/print_signatory.h"
#include "register/data_card_query.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The header row of a data card (who signs it: dataCardSignatory).

// The header fields in the order the templates know them: JUDUL, TGLSPT,
// thesptstr, blesptstr, hrespt, petugas, nip, tahun, bulan, CARA1, CARA2.
QList<QPair<QString, QVariant>> dataCardHeader(const DataCardInput &input, const DataCardQuery &query,
                                               const QDate &today, const PrintSignatory &signatory);
