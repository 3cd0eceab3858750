/*
 * Turns a band computation into stored form: name and value pairs for the record's own columns,
 * and separate rows in tblairtanahdetil. The pairs are only returned, so the caller has to put
 * them on the record, while the rows are written here directly. The pairs cover each band in the
 * computation, the rows just the reached ones. Neither function tests the computation for an
 * error, so the caller must do that first.
 */
#include "groundwater/groundwater_records.h"

#include "db/db_error.h"
#include "db/kept_statements.h"
#include "db/transaction.h"

#include <QSqlQuery>

QList<QPair<QString, QVariant>> bandColumns(const BandComputation &c, const Decimal &volume, const Decimal &waterPrice)
{
    QList<QPair<QString, QVariant>> columns;
    // These two values do not depend on the band, so all six columns are filled even when the
    // table has fewer bands.
    for (int i = 1; i <= kMaxVolumeBands; ++i) {
        columns.append({QStringLiteral("NBER%1").arg(i), c.sourceValue.toVariant()});
        columns.append({QStringLiteral("NLIH%1").arg(i), c.recoveryValue.toVariant()});
    }
    // With four bands the list holds no NTUK5 or NVOL6, so a caller applying it leaves those
    // columns as they were.
    for (int i = 0; i < c.bands.size(); ++i) {
        const BandValue &b = c.bands[i];
        columns.append({QStringLiteral("NTUK%1").arg(i + 1), b.userValue.toVariant()});
        columns.append({QStringLiteral("NFAK%1").arg(i + 1), b.fna.toVariant()});
        columns.append({QStringLiteral("NVOL%1").arg(i + 1), b.volume.toVariant()});
        columns.append({QStringLiteral("NPNA%1").arg(i + 1), b.amount.toVariant()});
    }
    columns.append({QStringLiteral("VOL"), volume.toVariant()});
    columns.append({QStringLiteral("HRGA"), waterPrice.toVariant()});
    columns.append({QStringLiteral("TARIFRP"), waterPrice.toVariant()});
    return columns;
}

void replaceBandRows(const QSqlDatabase &db, const BandRowKey &key, const BandComputation &c,
                     const GroundwaterWeights &weights, const GroundwaterChoice &choice, const Decimal &basePrice)
{
    // The delete and the inserts belong together; an exception from any of them leaves the
    // function before the commit.
    Transaction tx(db);
    QSqlQuery removed;
    // Deleting first matters when a new volume reaches fewer bands: going from three to two would
    // otherwise leave the old third row behind.
    runKept(removed, db, QStringLiteral("DELETE FROM tblairtanahdetil WHERE sptibt_id = ?"), {key.recordId});
    const QString insertSql = QStringLiteral(
        "INSERT INTO tblairtanahdetil (sptibt_id, NOPOK, THP, BLP, tblairtanahdetil_urut, "
        "tblairtanahdetil_volumeket, "
        "tblairtanahdetil_volume, refairtanahbobot_sda, refairtanahbobot_kompensasi, refairtanahbobot_pemulihan, "
        "tblairtanah_nilaisda, tblairtanah_nilaikompensasi, tblairtanah_nilaipemulihan, tblairtanahdetil_fna, "
        "tblairtanahdetil_hab, tblairtanahdetil_rupiah) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery inserted;
    // Relies on reached not exceeding the number of priced bands, which holds for a computation
    // that finished without error.
    for (int i = 0; i < c.reached; ++i) {
        const BandValue &b = c.bands[i];
        // The order must match the 16 columns named above. The three tblairtanah_nilai columns
        // take the class factors before weighting, with the weights in columns of their own.
        const QVariantList values{key.recordId,
                                  key.nopok,
                                  key.thp,
                                  key.blp,
                                  i + 1,
                                  b.caption,
                                  b.volume.toVariant(),
                                  weights.source.toString(),
                                  weights.compensation.toString(),
                                  weights.recovery.toString(),
                                  choice.sourceFactor.toVariant(),
                                  b.userFactor.toVariant(),
                                  choice.recoveryFactor.toVariant(),
                                  b.fna.toVariant(),
                                  basePrice.toString(),
                                  b.amount.toVariant()};
        runKept(inserted, db, insertSql, values);
    }
    tx.commit();
}
