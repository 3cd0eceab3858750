/*
 * Races two processes that save a letter on the same record, for four kinds of letter, and checks
 * that one letter survives whole. `saveLetter` turns a save into a short text, so the outcome of
 * the second process can be compared with the test's own. Both sides hand in the row version read
 * before either save, and the one that comes second is refused because the version has moved on.
 * The last test turns to two records that want the same number, where it matters whether that
 * number was typed or proposed.
 */
#include "letters/collection_letter.h"
#include "letters/letter_numbers.h"
#include "letters/nil_letter.h"
#include "letters/overpayment_letter.h"
#include "letters/underpayment_letter.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/row_version.h"
#include "second_process.h"
#include "table_rows.h"
#include "test_database.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

const QDate kDated(2025, 6, 2);

// A letter save of each kind as its window hands it on: the number shown,
// whether it was typed, and the version loaded. The outcome is "saved N" or
// "conflict" (another workstation saved first); anything else is a fault.
QString saveLetter(const QString &kind, qint64 id, qint64 number, bool typed, const QVariant &version)
{
    // Runs in the test and in the second process alike, so it fetches the connection of whichever
    // process it is in.
    const QSqlDatabase db = recordDb();
    const QString who = QStringLiteral("Operator");
    try {
        qint64 stored = 0;
        if (kind == QLatin1String("SKPDKB")) {
            UnderpaymentLetter letter;
            letter.pajakp = letter.rpkb = Decimal(100000);
            letter.nokb = number;
            letter.letterDate = letter.dueDate = letter.audited = kDated;
            letter.numberTyped = typed;
            letter.loadedVersion = version;
            stored = saveUnderpaymentLetter(db, "sptht", id, letter, who);
        } else if (kind == QLatin1String("SKPDN")) {
            NilLetter letter;
            letter.noni = number;
            letter.letterDate = kDated;
            letter.numberTyped = typed;
            letter.loadedVersion = version;
            stored = saveNilLetter(db, "sptht", id, letter, who);
        } else if (kind == QLatin1String("STPD")) {
            CollectionLetter letter;
            letter.number = number;
            // This branch hands on no `typed` flag, so for STPD the argument has no effect.
            letter.letterDate = letter.dueDate = kDated;
            letter.loadedVersion = version;
            stored = saveCollectionLetter(db, "sptht", id, letter, who);
        } else {
            OverpaymentLetter letter;
            letter.overpaid = Decimal(5000);
            letter.number = number;
            letter.letterDate = kDated;
            letter.numberTyped = typed;
            letter.loadedVersion = version;
            // The version here is that of the overpayment row, not of the tax record, and is null
            // when no letter exists yet.
            stored = saveOverpaymentLetter(db, "sptht", id, letter, who).number;
        }
        return QStringLiteral("saved %1").arg(stored);
    } catch (const SaveConflict &) {
        return QStringLiteral("conflict");
    }
}

// Registered during static initialisation, so the work is known before any test runs. The
// arguments go by position: kind, id, number, "typed" or not, and version, where an empty text
// stands for no version.
const bool letterWorkRegistered = registerProcessWork("save letter", [](const QStringList &w) {
    return saveLetter(w.value(0), w.value(1).toLongLong(), w.value(2).toLongLong(), w.value(3) == "typed",
                      w.value(4).isEmpty() ? QVariant() : QVariant(w.value(4).toLongLong()));
});

// First column of the first row. No row gives an invalid value, which reads as 0 when converted to
// a number.
QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = runSql(recordDb(), sql, values);
    return q.next() ? q.value(0) : QVariant();
}

class LetterRaceTest : public DatabaseTest {};
INSTANTIATE_ON_ENGINES(LetterRaceTest);

} // namespace

// Two workstations write a letter on the same record at the same moment:
// one keeps the number proposed, the other types the next. Exactly one is
// saved and the other is told another workstation saved first; the record
// holds the saved letter's number and one audit row names it.
TEST_P(LetterRaceTest, LetterAgainstLetterOnOneRecordKeepsOneLetter)
{
    const struct {
        const char *kind;
        const char *storedNumber; // where the saved number stands
        bool letterBefore;        // an overpayment letter to be changed
    } kinds[] = {
        {"SKPDKB", "SELECT NOKB FROM sptht", false},
        {"SKPDN", "SELECT NONI FROM sptht", false},
        {"STPD", "SELECT NOSTP FROM sptht", false},
        {"SKPDLB", "SELECT REFLEBIHBAYAR_NOLB FROM reflebihbayar", false},
        {"SKPDLB", "SELECT REFLEBIHBAYAR_NOLB FROM reflebihbayar", true},
    };
    // One second process serves all kinds and rounds.
    SecondProcess other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    for (const auto &k : kinds) {
        for (int round = 0; round < kRaceRounds; ++round) {
            SCOPED_TRACE(
                QStringLiteral("%1%2 round %3").arg(k.kind, k.letterBefore ? " change" : "").arg(round).toStdString());
            // The queries below have no WHERE clause, so each round must start with its own record
            // alone in these tables.
            for (const char *table : {"sptht", "reflebihbayar", "tblhistoriproses"})
                runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            insertRow("sptht", {{"NOPOK", 1001}, {"THP", 25}, {"BLP", 3}, {"KE", 0}, {"AYT", 1}, {"PAJAK", 100000}});
            const qint64 id = scalar("SELECT id FROM sptht").toLongLong();
            // Read once, before either save, so both sides hold the same version and the later one
            // is bound to be out of date.
            QVariant version = scalar("SELECT row_version FROM sptht");
            if (QLatin1String(k.kind) == QLatin1String("SKPDLB")) {
                version = QVariant();
                if (k.letterBefore) {
                    insertRow("reflebihbayar", {{"REFLEBIHBAYAR_SPT_ID", id},
                                                {"REFLEBIHBAYAR_NOPOK", 1001},
                                                {"REFLEBIHBAYAR_THP", 25},
                                                {"REFLEBIHBAYAR_AYT", 1},
                                                {"REFLEBIHBAYAR_NOLB", 7}});
                    version = scalar("SELECT row_version FROM reflebihbayar");
                }
            }
            // The two sides ask for different numbers, 8 here and 9 there, so the refusal comes
            // from the shared record and not from a taken number, and the number stored tells who
            // won.
            const qint64 proposed = 8;
            // Started before the test's own save and asked for its outcome only afterwards, so
            // that the two saves can overlap.
            other.start("save letter", {k.kind, QString::number(id), QString::number(proposed + 1), "typed",
                                        version.isNull() ? QString() : version.toString()});
            const QString mine = saveLetter(k.kind, id, proposed, QLatin1String(k.kind) == QLatin1String("STPD"),
                                            version);
            const QString theirs = other.outcome();

            const QStringList outcomes{mine, theirs};
            ASSERT_EQ(outcomes.filter(QRegularExpression("^saved \\d+$")).size(), 1)
                << mine.toStdString() << " / " << theirs.toStdString();
            ASSERT_TRUE(outcomes.contains("conflict"));
            const qint64 saved = outcomes.filter("saved").first().section(' ', 1).toLongLong();
            EXPECT_EQ(saved, mine.startsWith("saved") ? proposed : proposed + 1);
            EXPECT_EQ(scalar(k.storedNumber).toLongLong(), saved) << "the record holds the saved letter";
            // When a letter existed before, number 7 is replaced in its own row; a second row
            // would mean the change was added beside it.
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM reflebihbayar").toInt(), QLatin1String(k.kind) == "SKPDLB" ? 1 : 0);
            // The refused save must leave no audit row either.
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblhistoriproses").toInt(), 1);
            EXPECT_TRUE(scalar("SELECT tblhistoriproses_keterangan FROM tblhistoriproses")
                            .toString()
                            .endsWith(QStringLiteral("No:%1").arg(saved)));
            // An overpayment letter stands in its own table, so the tax record stays at version 0;
            // the other kinds write on the record and raise it once.
            EXPECT_EQ(scalar("SELECT row_version FROM sptht").toInt(), QLatin1String(k.kind) == "SKPDLB" ? 0 : 1)
                << "the saved letter raised the record's version";
        }
    }
}

// A number proposed to the clerk that another record took meanwhile gives
// way to the next free one; a typed number taken elsewhere is refused.
TEST_P(LetterRaceTest, AProposedNumberTakenMeanwhileGivesWayToTheNextFree)
{
    // STPD is absent because its save is given no typed flag, and the flag is what this test turns
    // on.
    for (const char *kind : {"SKPDKB", "SKPDN", "SKPDLB"}) {
        SCOPED_TRACE(kind);
        for (const char *table : {"sptht", "reflebihbayar", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        insertRow("sptht", {{"NOPOK", 1001}, {"THP", 25}, {"BLP", 3}, {"KE", 0}, {"AYT", 1}});
        insertRow("sptht", {{"NOPOK", 1002}, {"THP", 25}, {"BLP", 3}, {"KE", 0}, {"AYT", 1}});
        const qint64 first = scalar("SELECT MIN(id) FROM sptht").toLongLong();
        const qint64 second = scalar("SELECT MAX(id) FROM sptht").toLongLong();
        const bool overpayment = QLatin1String(kind) == QLatin1String("SKPDLB");
        const auto versionOf = [&](qint64 id) {
            return overpayment ? QVariant() : scalar("SELECT row_version FROM sptht WHERE id = ?", {id});
        };
        // Read before the first record is saved. That save touches another row, so the version
        // stays current for both attempts below.
        const QVariant secondVersion = versionOf(second);
        // both were proposed 1; the first record keeps it
        ASSERT_EQ(saveLetter(kind, first, 1, false, versionOf(first)), "saved 1");
        // The same number and version are tried twice and only the flag differs: typed, the 1 is
        // refused, as the operator asked for exactly that number; proposed, it becomes 2. The
        // second attempt succeeding also shows that the refused one left the record's version
        // alone.
        EXPECT_THROW(saveLetter(kind, second, 1, true, secondVersion), DbError);
        EXPECT_EQ(saveLetter(kind, second, 1, false, secondVersion), "saved 2");
    }
}
