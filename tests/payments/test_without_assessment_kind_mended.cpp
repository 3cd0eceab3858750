#include "bank_stations.h"
#include "db/connection.h"
#include "db/migrations.h"
#include "payments/slip_validation.h"
#include "table_rows.h"
#include "test_database.h"

#include <QSqlQuery>

namespace {

constexpr int kKindOnPaymentRows = 50;
constexpr int kKindMended = 53;

// Taxpayer 1001's incidental advertising record of 9 April 2025 ("Setoran
// Ke" 2, kind letter "I") paid at the counter, and beside it on the same
// day, sequence and account a payment without assessment, written before
// slips carried kind letters: the first labelling gave both slips the
// record's letter, the bank's row of a booked one too.
class WithoutAssessmentKindMended : public DatabaseTest {
protected:
    // The database as it stood before `migration`, the two payments written
    // into it; `letters` when it carries kind letters (as the first labelling
    // left them), `withoutAssessmentBanked` when the bank booked that one.
    void writeOlderDatabase(int migration, bool letters, bool withoutAssessmentBanked)
    {
        startBefore(migration);
        if (IsSkipped() || HasFatalFailure())
            return;
        const NamedValues key{{"NOPOK", 1001}, {"THP", 25}, {"BLP", 4}, {"HRP", 9}, {"PEND", 4},
                              {"PAD", 1},      {"PJK", 1},  {"AYT", 4}, {"JEN", 62}};
        const auto row = [&](NamedValues more) {
            NamedValues values = key;
            if (letters)
                more << qMakePair(QStringLiteral("KDRE"), QVariant("I"));
            overrideValues(values, more);
            return values;
        };
        insertRow("wpr", {{"NOPOK", 1001}, {"BNAMA", "Toko Terang"}, {"BKEC", 2}, {"BKEL", 5}});
        NamedValues record = key;
        overrideValues(
            record,
            {{"KE", 2}, {"KDRE", "I"}, {"PAJAK", 1249567}, {"NOSKP", 17}, {"RPSSP", 1249567}, {"NOSSP", "SSPD/I"}});
        insertRow("sptre", record);
        const NamedValues day{{"THSET", 25}, {"BLSET", 4}, {"HRSET", 9}, {"KEP", 2}, {"NMSU", "SKPD"}};
        NamedValues recordsSlip = day;
        overrideValues(recordsSlip, {{"NOSU", 17},
                                     {"THSU", 25},
                                     {"BLSU", 4},
                                     {"HRSU", 2},
                                     {"THESSP", 25},
                                     {"BLESSP", 4},
                                     {"HRESSP", 9},
                                     {"PAJAK", 1249567},
                                     {"RPSET", 1249567},
                                     {"NOSSP", "SSPD/I"}});
        insertRow("setbpd", row(recordsSlip));
        NamedValues withoutAssessment = day;
        overrideValues(withoutAssessment, {{"PAJAK", 175000}, {"RPSET", 175000}, {"NOSSP", "TK-1"}});
        if (withoutAssessmentBanked)
            overrideValues(withoutAssessment, {{"BPD", "Y"}});
        insertRow("setbpd", row(withoutAssessment));
        if (withoutAssessmentBanked)
            insertRow("seto", row({{"KEP", 2},
                                   {"NMSU", "SKPD"},
                                   {"NOSSP", "TK-1"},
                                   {"PAJAK", 175000},
                                   {"RPSET", 175000},
                                   {"THSET", 25},
                                   {"BLSET", 4},
                                   {"HRSET", 9}}));
    }

    static QMap<QString, qlonglong> bookedByLetter()
    {
        QMap<QString, qlonglong> booked;
        QSqlQuery q = runSql(recordDb(), "SELECT COALESCE(KDRE, ''), SUM(RPSET) FROM seto GROUP BY COALESCE(KDRE, '')");
        while (q.next())
            booked.insert(q.value(0).toString(), q.value(1).toLongLong());
        return booked;
    }
};
INSTANTIATE_ON_ENGINES(WithoutAssessmentKindMended);

} // namespace

// Upgraded from before the first labelling, or from a database upgraded
// since through the later one, each slip carries its own letter: both are
// booked at every bank station, in either order, and the ledger holds the
// money received, 1,424,567, each payment under its own letter.
TEST_P(WithoutAssessmentKindMended, BothPaymentsOfTheDayAreBookedAtEveryStation)
{
    const struct {
        const char *what;
        int before;
        bool letters;
        bool withoutAssessmentBanked;
    } databases[] = {
        {"written before the first labelling", kKindOnPaymentRows, false, false},
        {"written before the first labelling, the payment without assessment banked", kKindOnPaymentRows, false, true},
        {"upgraded through the later labelling", kKindMended, true, false},
        {"upgraded through the later labelling, the payment without assessment banked", kKindMended, true, true},
    };
    const QDateTime now(QDate(2025, 4, 9), QTime(10, 0));
    for (const auto &database : databases) {
        for (const auto &station : kBankStations) {
            for (const bool recordFirst : {true, false}) {
                if (database.withoutAssessmentBanked && !recordFirst)
                    continue;
                SCOPED_TRACE(std::string(database.what) + ", " + station.what
                             + (recordFirst ? ", the record's slip first" : ", the other first"));
                writeOlderDatabase(database.before, database.letters, database.withoutAssessmentBanked);
                if (IsSkipped() || HasFatalFailure())
                    return;

                ASSERT_NO_THROW(migrate(recordDb()));

                QList<qint64> slips;
                QSqlQuery q = runSql(recordDb(), QStringLiteral("SELECT id FROM setbpd WHERE COALESCE(BPD, '') <> 'Y' "
                                                                "ORDER BY CASE WHEN NOSSP = 'SSPD/I' THEN %1 ELSE %2 "
                                                                "END")
                                                     .arg(recordFirst ? 0 : 1)
                                                     .arg(recordFirst ? 1 : 0));
                while (q.next())
                    slips << q.value(0).toLongLong();
                for (qint64 slip : slips)
                    EXPECT_TRUE(validateSlip(recordDb(), slip, station.how, "Teller Satu", now).has_value())
                        << "slip " << slip << " booked";
                const QMap<QString, qlonglong> expected{{"I", 1249567}, {"TK", 175000}};
                EXPECT_EQ(bookedByLetter(), expected);
            }
        }
    }
}

// The same beside a rental of the day's key: a payment without assessment on
// the rental account takes its own letter back, while the rental's own slip,
// which names its letter, and a slip that names its assessment keep theirs.
TEST_P(WithoutAssessmentKindMended, OnlyPaymentsWithoutAssessmentTakeTheirLetterBack)
{
    for (const int before : {kKindOnPaymentRows, kKindMended}) {
        SCOPED_TRACE(before == kKindOnPaymentRows ? "written before the first labelling"
                                                  : "upgraded through the later labelling");
        startBefore(before);
        if (IsSkipped() || HasFatalFailure())
            return;
        const bool letters = before == kKindMended;
        const NamedValues key{{"NOPOK", 1001}, {"THP", 25}, {"BLP", 4},  {"HRP", 9}, {"PEND", 4},
                              {"PAD", 1},      {"PJK", 4},  {"AYT", 23}, {"JEN", 0}};
        NamedValues rental = key;
        overrideValues(rental, {{"KE", 2}, {"KDRE", "I"}});
        insertRow("sptaset", rental);
        const struct {
            NamedValues more;
            const char *kind; // after the upgrade
        } slips[] = {
            {{{"NMSU", "SKPD"}, {"NOSSP", "TK-1"}}, "TK"},
            {{{"NMSU", "SKPD"}, {"NOSSP", "SW-1"}, {"AYSU", "J"}, {"KDKB", "I"}}, "I"},
            {{{"NMSU", "SKPD"}, {"NOSSP", "SW-2"}, {"NOSU", 3}, {"THSU", 25}, {"BLSU", 4}, {"HRSU", 1}}, "I"},
        };
        for (const auto &slip : slips) {
            NamedValues values = key;
            overrideValues(values, {{"KEP", 2}, {"THSET", 25}, {"BLSET", 4}, {"HRSET", 9}, {"RPSET", 1000}});
            overrideValues(values, slip.more);
            if (letters)
                overrideValues(values, {{"KDRE", "I"}});
            insertRow("setbpd", values);
        }

        ASSERT_NO_THROW(migrate(recordDb()));

        QStringList kinds, expected;
        QSqlQuery q = runSql(recordDb(), "SELECT KDRE FROM setbpd ORDER BY id");
        while (q.next())
            kinds << q.value(0).toString();
        for (const auto &slip : slips)
            expected << QString::fromLatin1(slip.kind);
        EXPECT_EQ(kinds, expected);
    }
}
