/*
 * Plays two workstations that edit the same row, and checks that the later save is refused and the
 * stored row keeps the earlier one. SecondWorkstation supplies the other connection; loadRow() and
 * type() bring a dataset to the point where a window would save it. expectLaterSaveRefused() runs
 * the whole race through the save function it is given, then reads the row back and compares it
 * with expectStored().
 */
#include "save_race.h"

#include "common/decimal.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "db/transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Amounts compare as numbers (PostgreSQL may add a scale), the rest as text.
bool sameValue(const QVariant &stored, const QVariant &expected)
{
    // Null equals only null, so a column left null does not pass for an empty text or a zero.
    if (stored.isNull() || expected.isNull())
        return stored.isNull() == expected.isNull();
    // 7450000 and 7450000.00 are equal as numbers though their texts differ; text is compared only
    // when either side is no number.
    const std::optional<Decimal> a = Decimal::fromVariant(stored);
    const std::optional<Decimal> b = Decimal::fromVariant(expected);
    if (a && b)
        return *a == *b;
    return stored.toString() == expected.toString();
}

QSqlRecord storedRow(const QSqlDatabase &db, const QString &table, const QVariant &id)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {id});
    return q.next() ? q.record() : QSqlRecord();
}

void type(Dataset &row, const QVariantMap &values)
{
    row.edit();
    for (auto it = values.begin(); it != values.end(); ++it)
        row.setField(it.key(), it.value());
}

} // namespace

SecondWorkstation::SecondWorkstation(const TestDatabase &database, int busyTimeoutMs)
    : error_(database.openConnection(kConnection, busyTimeoutMs))
{
}

QSqlDatabase SecondWorkstation::db() const
{
    // False keeps the lookup from opening a closed connection by itself.
    return QSqlDatabase::database(kConnection, false);
}

void SecondWorkstation::saveRow(const QString &table, const QVariant &id, const QVariantMap &changes) const
{
    Dataset row(QStringLiteral("second"), kConnection);
    loadRow(row, table, id);
    type(row, changes);
    postInTransaction(row);
}

void loadRow(Dataset &dataset, const QString &table, const QVariant &id)
{
    dataset.setSql(QStringLiteral("SELECT * FROM %1 WHERE id = :id").arg(table));
    dataset.setUpdateTable(table);
    dataset.setParam(QStringLiteral("id"), id);
    dataset.open();
}

void postInTransaction(Dataset &row)
{
    // When the post throws, the commit is never reached and the transaction rolls back as it goes
    // out of scope.
    Transaction tx(row.database());
    row.post();
    tx.commit();
}

void expectLaterSaveRefused(const TestDatabase &database, const SaveRace &race)
{
    SCOPED_TRACE(race.table.toStdString());
    const SecondWorkstation other(database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    Dataset first(QStringLiteral("first"), kConnRecord);
    Dataset second(QStringLiteral("second"), SecondWorkstation::kConnection);
    // Both load before either saves; otherwise the second would already hold the new row version
    // and its save would be no conflict.
    loadRow(first, race.table, race.id);
    loadRow(second, race.table, race.id);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    // Kept from before the first save, as the source of the old column values and the old version.
    const QSqlRecord loaded = storedRow(first.database(), race.table, race.id);

    type(first, race.first);
    ASSERT_NO_THROW(race.save(first));
    type(second, race.second);
    try {
        race.save(second);
        ADD_FAILURE() << "the later save was not refused";
    } catch (const SaveConflict &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(SaveConflict::kMessage));
    }
    EXPECT_EQ(second.state(), Dataset::State::Edit);
    for (auto it = race.second.begin(); it != race.second.end(); ++it)
        EXPECT_TRUE(sameValue(second.field(it.key()), it.value())) << it.key().toStdString();

    // With first {A: 1} and second {A: 2, B: 3}, the row must hold A = 1 and B as loaded; a loaded
    // version of 4 must now be 5.
    QVariantMap expected = race.first;
    for (auto it = race.second.begin(); it != race.second.end(); ++it)
        if (!expected.contains(it.key()))
            expected.insert(it.key(), loaded.value(it.key()));
    expected.insert(kRowVersion, loaded.value(kRowVersion).toLongLong() + 1);
    expectStored(first.database(), race.table, race.id, expected);
}

void expectStored(const QSqlDatabase &db, const QString &table, const QVariant &id, const QVariantMap &values)
{
    const QSqlRecord row = storedRow(db, table, id);
    ASSERT_FALSE(row.isEmpty()) << table.toStdString() << " row " << id.toString().toStdString() << " is gone";
    for (auto it = values.begin(); it != values.end(); ++it)
        EXPECT_TRUE(sameValue(row.value(it.key()), it.value()))
            << it.key().toStdString() << ": stored " << row.value(it.key()).toString().toStdString() << ", expected "
            << it.value().toString().toStdString();
}
