#include "guarantees/guarantee_records.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "second_process.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>

namespace {

// A guarantee save as the entry window hands it on: the typed number and the
// version it loaded. "saved", "conflict" (another workstation saved first),
// or the refusal of a paid record.
QString saveGuaranteeNumbered(qint64 id, qint64 number, const QVariant &version)
{
    GuaranteeWrite write{.recordId = id,
                         .thp = 24,
                         .number = number,
                         .amounts = {Decimal(300000), Decimal(), Decimal(300000), Decimal(25000)},
                         .guaranteeDate = QDate(2024, 6, 14),
                         .operatorName = QStringLiteral("Operator"),
                         .auditText = QStringLiteral("Simpan Jabong %1").arg(number),
                         .loadedVersion = version};
    try {
        return saveGuarantee(recordDb(), write) == GuaranteeWriteResult::Saved ? QStringLiteral("saved")
                                                                               : QStringLiteral("refused");
    } catch (const SaveConflict &) {
        return QStringLiteral("conflict");
    }
}

const bool guaranteeWorkRegistered = registerProcessWork("save guarantee", [](const QStringList &w) {
    return saveGuaranteeNumbered(w.value(0).toLongLong(), w.value(1).toLongLong(), w.value(2).toLongLong());
});

QVariant scalar(const QString &sql)
{
    QSqlQuery q = runSql(recordDb(), sql);
    return q.next() ? q.value(0) : QVariant();
}

class GuaranteeRaceTest : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(GuaranteeRaceTest);

} // namespace

// Two workstations save the guarantee of one billboard at the same moment,
// one under the number shown, the other under the next: one is saved, the
// other told another workstation saved first; the record holds the saved
// number and one audit row names it.
TEST_P(GuaranteeRaceTest, GuaranteeAgainstGuaranteeOnOneRecordKeepsOne)
{
    SecondProcess other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (int round = 0; round < kRaceRounds; ++round) {
        SCOPED_TRACE(round);
        for (const char *table : {"sptre", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        insertRow("sptre", {{"NOPOK", 120}, {"THP", 24}, {"BLP", 6}, {"HRP", 0}, {"KE", 1}});
        const qint64 id = scalar("SELECT id FROM sptre").toLongLong();
        const QVariant version = scalar("SELECT row_version FROM sptre");

        other.start("save guarantee", {QString::number(id), "5", version.toString()});
        const QString mine = saveGuaranteeNumbered(id, 4, version);
        const QString theirs = other.outcome();

        const QStringList outcomes{mine, theirs};
        ASSERT_EQ(outcomes.count("saved"), 1) << mine.toStdString() << " / " << theirs.toStdString();
        ASSERT_EQ(outcomes.count("conflict"), 1);
        EXPECT_EQ(scalar("SELECT NOJABONG FROM sptre").toInt(), mine == "saved" ? 4 : 5);
        EXPECT_EQ(scalar("SELECT row_version FROM sptre").toInt(), version.toInt() + 1);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblhistoriproses").toInt(), 1);
        EXPECT_EQ(scalar("SELECT tblhistoriproses_keterangan FROM tblhistoriproses").toString(),
                  QStringLiteral("Simpan Jabong %1").arg(mine == "saved" ? 4 : 5));
    }
}
