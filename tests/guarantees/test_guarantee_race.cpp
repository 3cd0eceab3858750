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

// The removal checks and raises the version like a save: a save loaded
// before it is refused and the guarantee stays removed; a removal loaded
// before another workstation's save is refused and the save stands.
TEST_P(GuaranteeRaceTest, RemovalAndSaveLoadedBeforeEachOtherKeepTheFirst)
{
    insertRow("sptre", {{"NOPOK", 120}, {"THP", 24}, {"BLP", 6}, {"HRP", 0}, {"KE", 1}});
    const qint64 id = scalar("SELECT id FROM sptre").toLongLong();
    ASSERT_EQ(saveGuaranteeNumbered(id, 4, scalar("SELECT row_version FROM sptre")), "saved");
    const struct {
        const char *what;
        bool removalFirst;
        const char *left; // the record after both
    } cases[] = {
        {"the removal first", true, "NOJABONG IS NULL AND RPANG1 = 0"},
        {"the save first", false, "NOJABONG = 5 AND RPANG1 = 300000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        runSql(recordDb(), "DELETE FROM tblhistoriproses");
        const QVariant loaded = scalar("SELECT row_version FROM sptre");
        const auto remove = [&] {
            return removeGuarantee(recordDb(), id, loaded, QStringLiteral("Operator"), QStringLiteral("Hapus"));
        };
        if (c.removalFirst) {
            ASSERT_EQ(remove(), GuaranteeWriteResult::Saved);
            EXPECT_EQ(saveGuaranteeNumbered(id, 5, loaded), "conflict");
        } else {
            ASSERT_EQ(saveGuaranteeNumbered(id, 5, loaded), "saved");
            EXPECT_THROW(remove(), SaveConflict);
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM sptre WHERE %1").arg(QLatin1String(c.left))).toInt(), 1);
        EXPECT_EQ(scalar("SELECT row_version FROM sptre").toInt(), loaded.toInt() + 1);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblhistoriproses").toInt(), 1);
    }
}

// A payment locks the record in its next stage, as the record's money owner
// reads it: a payment number, or an amount paid on its own tax; "0" and
// blanks are no number, so such an unpaid record takes a guarantee. A locked
// one refuses it, and nothing is written.
TEST_P(GuaranteeRaceTest, OnlyAPaymentLocksTheGuarantee)
{
    const struct {
        QVariant nossp, rpssp;
        const char *outcome;
    } cases[] = {
        {{}, {}, "saved"}, {"0", {}, "saved"}, {"  ", 0, "saved"}, {"SSPD/1", {}, "refused"}, {"0", 300000, "refused"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.nossp.toString() + " " + c.rpssp.toString()).toStdString());
        runSql(recordDb(), "DELETE FROM sptre");
        insertRow(
            "sptre",
            {{"NOPOK", 120}, {"THP", 24}, {"BLP", 6}, {"HRP", 0}, {"KE", 1}, {"NOSSP", c.nossp}, {"RPSSP", c.rpssp}});
        const qint64 id = scalar("SELECT id FROM sptre").toLongLong();
        EXPECT_EQ(saveGuaranteeNumbered(id, 4, scalar("SELECT row_version FROM sptre")), c.outcome);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM sptre WHERE NOJABONG = 4").toInt(), c.outcome == QLatin1String("saved"));
    }
}
