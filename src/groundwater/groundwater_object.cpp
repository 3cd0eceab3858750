/*
 * Reads and writes the taxpayer's row in tbair. Loading takes the first band's columns along with
 * the id and row version; the id later decides whether a write inserts or updates, and the version
 * guards the update against a change made in between. Both write functions share that update and
 * differ only in what a new row receives.
 */
#include "groundwater/groundwater_object.h"

#include "db/bound_query.h"
#include "db/db_error.h"
#include "db/row_version.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

Decimal money(const QSqlQuery &q, const char *column)
{
    // A column that yields no decimal counts as zero.
    return Decimal::fromVariant(q.value(QString::fromLatin1(column))).value_or(Decimal());
}

void insertObject(const QSqlDatabase &db, int nopok, const GroundwaterObject &object, const BandComputation &c,
                  const Decimal &ratePercent)
{
    // Names and values grow in step, so each placeholder meets its own value: the taxpayer number
    // plus five columns for each of six bands, 31 in all.
    QStringList columns{QStringLiteral("NOPOK")};
    QVariantList values{nopok};
    for (int i = 1; i <= kMaxVolumeBands; ++i) {
        // a band the table lacks keeps the class's first-band factor
        const Decimal user = i <= c.bands.size() ? c.bands[i - 1].userFactor : object.user;
        const QList<QPair<const char *, Decimal>> band{{"HRGA", object.price},
                                                       {"NSUMBER", object.source},
                                                       {"NUNTUK", user},
                                                       {"NPULIH", object.recovery},
                                                       {"PCT", ratePercent}};
        for (const auto &[prefix, value] : band) {
            columns << QString::fromLatin1(prefix) + QString::number(i);
            values << value.toVariant();
        }
    }
    runSql(db,
           QStringLiteral("INSERT INTO tbair (%1) VALUES (%2)")
               .arg(columns.join(QStringLiteral(", ")), placeholderList(columns.size())),
           values);
}

} // namespace

std::optional<GroundwaterObject> loadGroundwaterObject(const QSqlDatabase &db, int nopok)
{
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT id, row_version, HRGA1, NSUMBER1, NUNTUK1, NPULIH1 FROM tbair "
                                        "WHERE NOPOK = ?"),
                         {nopok});
    if (!q.next())
        return std::nullopt;
    // The values are positional and must keep the field order of the struct.
    return GroundwaterObject{q.value(0),           q.value(1).toInt(),  money(q, "HRGA1"),
                             money(q, "NSUMBER1"), money(q, "NUNTUK1"), money(q, "NPULIH1")};
}

namespace {

// An existing object takes the three chosen classes, only while it holds the
// version it was loaded with.
void updateChoices(const QSqlDatabase &db, const GroundwaterObject &object)
{
    // Only the first band's factor columns are set; the price, the rates and the columns of bands
    // 2 to 6 keep their stored values.
    QSqlQuery q = runSql(
        db,
        QStringLiteral("UPDATE tbair SET NSUMBER1 = ?, NUNTUK1 = ?, NPULIH1 = ?, %1 "
                       "WHERE id = ? AND row_version = ?")
            .arg(kNextRowVersion),
        {object.source.toVariant(), object.user.toVariant(), object.recovery.toVariant(), object.id, object.version});
    // No matching row means the id is gone or its version has moved on; throwing stops the save
    // before the caller can commit.
    if (q.numRowsAffected() != 1)
        throw SaveConflict();
}

} // namespace

void writeGroundwaterObject(const QSqlDatabase &db, int nopok, const GroundwaterObject &object,
                            const BandComputation &computation, const Decimal &ratePercent)
{
    // The computation and the rate matter only for an insert; an update ignores both.
    if (object.isNew())
        insertObject(db, nopok, object, computation, ratePercent);
    else
        updateChoices(db, object);
}

void writeGroundwaterObjectWithoutBands(const QSqlDatabase &db, int nopok, const GroundwaterObject &object)
{
    if (object.isNew())
        runSql(db, QStringLiteral("INSERT INTO tbair (NOPOK, HRGA1) VALUES (?, ?)"), {nopok, object.price.toVariant()});
    else
        updateChoices(db, object);
}
