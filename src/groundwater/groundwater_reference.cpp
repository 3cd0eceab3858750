/*
 * Collects bands, weights, base price and classes into one object, stopping at the first required
 * part that is missing. The bands belong to no period; weights and classes are read for one period
 * and the price for another that may differ. Each band names its user factor column as text, which
 * is translated here into the number the computation later uses to pick from a class's factors. A
 * missing part is reported in the error field, and the object may then be partly filled, so
 * callers test it before use.
 */
#include "groundwater/groundwater_reference.h"

#include "db/db_error.h"

#include <QSqlQuery>

namespace {

Decimal number(const QVariant &value)
{
    // A value that yields no decimal becomes zero; in a band's width, zero marks the band as open.
    return Decimal::fromVariant(value).value_or(Decimal());
}

QList<NamedFactor> namedFactors(const QSqlDatabase &db, const QString &sql, int period)
{
    QList<NamedFactor> list;
    QSqlQuery q = runSql(db, sql, {period});
    while (q.next())
        list.append({q.value(0).toString(), number(q.value(1))});
    return list;
}

// Appends to the caller's list and returns the error text, empty on success. Bands read before a
// bad row stay in the list.
QString loadBands(const QSqlDatabase &db, QList<VolumeBand> &bands)
{
    // The sort order is needed by splitVolume, which fills bands from the first and takes the last
    // as the top one. The number of bands is not checked here but there.
    QSqlQuery q = runSql(db, QStringLiteral("SELECT refairtanahvolume_batasbawah, refairtanahvolume_bobot, "
                                            "refairtanahvolume_field, refairtanahvolume_keterangan "
                                            "FROM refairtanahvolume ORDER BY refairtanahvolume_batasbawah"));
    while (q.next()) {
        // The column refairtanahvolume_bobot supplies the band's width, not a weight.
        VolumeBand band{number(q.value(0)), number(q.value(1)), userFactorOfColumn(q.value(2).toString()),
                        q.value(3).toString()};
        // Stopping here names the faulty column in the message; computeBands would refuse a factor
        // of 0 too, but could only name the band.
        if (band.userFactor == 0)
            return QStringLiteral("Golongan volume %1 menunjuk kolom faktor pemakai '%2' yang tidak dikenal")
                .arg(band.caption, q.value(2).toString());
        bands << band;
    }
    return {};
}

QList<UserClass> userClasses(const QSqlDatabase &db, int period)
{
    QList<UserClass> list;
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT refairtanahpemakai_nama, refairtanahpemakai_vol1, "
                                        "refairtanahpemakai_vol2, refairtanahpemakai_vol3, refairtanahpemakai_vol4, "
                                        "refairtanahpemakai_vol5, refairtanahpemakai_vol6 FROM refairtanahpemakai "
                                        "WHERE refairtanahpemakai_periode = ? ORDER BY refairtanahpemakai_urut"),
                         {period});
    while (q.next()) {
        UserClass c;
        c.name = q.value(0).toString();
        // Result column 0 is the name, so the factor at index 0 comes from column 1, and so on up
        // to refairtanahpemakai_vol6.
        for (int i = 0; i < kMaxVolumeBands; ++i)
            c.factors[static_cast<size_t>(i)] = number(q.value(i + 1));
        list << c;
    }
    return list;
}

} // namespace

int userFactorOfColumn(const QString &column)
{
    // The whole name must match apart from case and outer spaces: " REFAIRTANAHPEMAKAI_VOL3 "
    // gives 3, while refairtanahpemakai_vol7 or a bare vol3 gives 0.
    for (int i = 1; i <= kMaxVolumeBands; ++i)
        if (column.trimmed().compare(QStringLiteral("refairtanahpemakai_vol%1").arg(i), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

GroundwaterReference loadGroundwaterReference(const QSqlDatabase &db, int period, int pricePeriod)
{
    GroundwaterReference r;
    r.error = loadBands(db, r.bands);
    if (!r.error.isEmpty())
        return r;
    // Several rows may exist for a period; the descending id puts the newest number first and only
    // that row is read. The price query below works the same way.
    QSqlQuery weights = runSql(db,
                               QStringLiteral("SELECT refairtanahbobot_sda, refairtanahbobot_kompensasi, "
                                              "refairtanahbobot_pemulihan FROM refairtanahbobot "
                                              "WHERE refairtanahbobot_periode = ? ORDER BY refairtanahbobot_id DESC"),
                               {period});
    if (!weights.next()) {
        r.error = QStringLiteral("Bobot air tanah periode %1 belum ada di referensi").arg(period);
        return r;
    }
    r.weights = {number(weights.value(0)), number(weights.value(1)), number(weights.value(2))};
    QSqlQuery price = runSql(db,
                             QStringLiteral("SELECT refairtanahharga_rupiah FROM refairtanahharga "
                                            "WHERE refairtanahharga_periode = ? ORDER BY refairtanahharga_id DESC"),
                             {pricePeriod});
    // Tested separately from the weights because the price has its own period, and the message
    // must name that one.
    if (!price.next()) {
        r.error = QStringLiteral("Harga air baku periode %1 belum ada di referensi").arg(pricePeriod);
        return r;
    }
    r.basePrice = number(price.value(0));
    r.sources = namedFactors(db,
                             QStringLiteral("SELECT refairtanahsda_nama, refairtanahsda_bobot FROM refairtanahsda "
                                            "WHERE refairtanahsda_periode = ? ORDER BY refairtanahsda_urut"),
                             period);
    r.userClasses = userClasses(db, period);
    r.recoveries = namedFactors(db,
                                QStringLiteral("SELECT refairtanahpemulihan_nama, refairtanahpemulihan_bobot "
                                               "FROM refairtanahpemulihan WHERE refairtanahpemulihan_periode = ? "
                                               "ORDER BY refairtanahpemulihan_urut"),
                                period);
    // Checked after all three lists are loaded; one empty list is enough for the error, since a
    // choice needs a class from each.
    if (r.sources.isEmpty() || r.userClasses.isEmpty() || r.recoveries.isEmpty())
        r.error =
            QStringLiteral("Kelas sumber air, pemakai atau pemulihan periode %1 belum ada di referensi").arg(period);
    return r;
}
