#include "db/bulk_insert.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "db/transaction.h"
#include "save_race.h"
#include "test_database.h"

#include <QDate>
#include <QSqlQuery>

#include <stdexcept>

namespace {

class BulkInsert : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QSqlDatabase db = recordDb();
        createScratchTable(
            db, QStringLiteral("bulk"),
            QStringLiteral(
                "KODE INTEGER, NAMA VARCHAR(40), NILAI NUMERIC(15,2), TGL VARCHAR(10), RASIO DOUBLE PRECISION"));
        runSql(db, "CREATE UNIQUE INDEX bulk_kode ON bulk (KODE)");
    }

    static const inline QStringList kColumns{"KODE", "NAMA", "NILAI", "TGL", "RASIO"};
};
INSTANTIATE_ON_ENGINES(BulkInsert);

} // namespace

// More rows than one statement holds, so the last statement is a shorter
// one; every kind of value comes back as it went in, a text without the
// control characters no column keeps.
TEST_P(BulkInsert, EveryRowAndValueArrivesAcrossStatements)
{
    constexpr int kRows = 700;
    const auto strayControls = [](int i) { return i % 7 != 0 && i % 11 != 0 && i % 13 == 0; };
    QVector<QVariantList> rows;
    for (int i = 0; i < kRows; ++i)
        rows.append({i,
                     i % 7 == 0         ? QVariant()
                     : i % 11 == 0      ? QVariant(QStringLiteral("Jl.\tKenari\\N\r\n\\%1").arg(i)) // kept as typed
                     : strayControls(i) ? QVariant(QChar(1) + QStringLiteral("Jl. Kenari") + QChar(0x7f) + QChar(0)
                                                   + QString::number(i))
                                        : QVariant(QStringLiteral("Jl. Kenari Ü %1").arg(i)),
                     QStringLiteral("%1.25").arg(i * 1000), QDate(2025, 1 + i % 12, 1 + i % 28),
                     i % 5 == 0 ? QVariant() : QVariant(i / 8.0)});
    {
        Transaction tx(recordDb());
        insertRows(recordDb(), "bulk", kColumns, rows);
        tx.commit();
    }
    QSqlQuery q = runSql(recordDb(), "SELECT KODE, NAMA, NILAI, TGL, RASIO FROM bulk ORDER BY KODE");
    int count = 0;
    while (q.next()) {
        const int i = q.value(0).toInt();
        SCOPED_TRACE(i);
        EXPECT_EQ(i, count++);
        EXPECT_EQ(q.value(1).toString(),
                  strayControls(i) ? QStringLiteral("Jl. Kenari%1").arg(i) : rows[i][1].toString());
        EXPECT_EQ(q.value(1).isNull(), i % 7 == 0);
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), i * 1000 + 0.25);
        EXPECT_EQ(q.value(3).toString(), QDate(2025, 1 + i % 12, 1 + i % 28).toString(Qt::ISODate));
        EXPECT_EQ(q.value(4).isNull(), i % 5 == 0);
        if (i % 5 != 0) {
            EXPECT_DOUBLE_EQ(q.value(4).toDouble(), i / 8.0);
        }
    }
    EXPECT_EQ(count, kRows);
}

// A refused row stops the insert with the database's reason, and the
// caller's transaction takes back what went before it.
TEST_P(BulkInsert, ARefusedRowIsAnErrorAndNothingStays)
{
    QVector<QVariantList> rows;
    for (int i = 0; i < 500; ++i)
        rows.append({i == 450 ? 3 : i, QStringLiteral("X"), 1, QString(), 1.0});
    try {
        Transaction tx(recordDb());
        insertRows(recordDb(), "bulk", kColumns, rows);
        tx.commit();
        ADD_FAILURE() << "a second row with one key went in";
    } catch (const DbError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*) FROM bulk");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_THROW(insertRows(recordDb(), "bulk", kColumns, {{1, 2}}), DbError) << "a row short of values";
}

// Rows written one at a time as they are made arrive whole across the
// writer's chunks and batches; a writer left unfinished (its load stopped by
// an error of the caller's) leaves the connection usable, and the rollback
// takes back the rows it sent.
TEST_P(BulkInsert, RowsWrittenAsTheyAreMadeArriveOrGoBackWithTheTransaction)
{
    constexpr int kRows = 6000; // more than a batch, and a chunk of COPY data
    const auto rowOf = [](int i) {
        return QVariantList{i, QStringLiteral("Jl. Kenari Raya Gang Mawar Nomor %1").arg(i), i, QString(), 0.5};
    };
    try {
        Transaction tx(recordDb());
        RowWriter writer(recordDb(), "bulk", kColumns);
        for (int i = 0; i < kRows; ++i)
            writer.add(rowOf(i));
        throw std::runtime_error("stopped before the end");
    } catch (const std::runtime_error &) {
    }
    QSqlQuery none = runSql(recordDb(), "SELECT COUNT(*) FROM bulk");
    ASSERT_TRUE(none.next());
    EXPECT_EQ(none.value(0).toInt(), 0);

    {
        Transaction tx(recordDb());
        RowWriter writer(recordDb(), "bulk", kColumns);
        for (int i = 0; i < kRows; ++i)
            writer.add(rowOf(i));
        writer.finish();
        tx.commit();
    }
    QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*), SUM(NILAI), COUNT(DISTINCT NAMA) FROM bulk");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kRows);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), double(kRows) * (kRows - 1) / 2);
    EXPECT_EQ(q.value(2).toInt(), kRows);
    QSqlQuery one = runSql(recordDb(), "SELECT NAMA FROM bulk WHERE KODE = ?", {4321});
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.value(0).toString(), rowOf(4321)[1].toString());
}

// Another workstation holds a key the rows need: the insert waits no longer
// than the busy timeout, ends with the office's message, and keeps nothing.
TEST_P(BulkInsert, AWaitForAnotherWorkstationEndsWithTheBusyMessage)
{
    const SecondWorkstation impatient(*database, 200);
    ASSERT_TRUE(impatient.error().isEmpty()) << impatient.error().toStdString();
    Transaction holder(recordDb());
    insertRows(recordDb(), "bulk", kColumns, {{5, QStringLiteral("HELD"), 1, QString(), 1.0}});
    QVector<QVariantList> rows;
    for (int i = 0; i < 300; ++i)
        rows.append({i, QStringLiteral("X"), 1, QString(), 1.0});
    try {
        Transaction tx(impatient.db());
        insertRows(impatient.db(), "bulk", kColumns, rows);
        tx.commit();
        ADD_FAILURE() << "went in while the other workstation held the key";
    } catch (const DbBusy &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(DbBusy::kMessage));
    }
    holder.commit();
    QSqlQuery q = runSql(recordDb(), "SELECT COUNT(*), MIN(NAMA) FROM bulk");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), "HELD");
}
