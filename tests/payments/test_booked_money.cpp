// Every path that takes money books ledger rows adding up to what it
// received: the counter windows through the three bank stations that
// validate their slips, the transfers straight away. A slip of interest and
// penalty alone never books a tax row.
#include "advertising_payment_fixture.h"
#include "db/connection.h"
#include "own_money_fixture.h"
#include "payments/advertising_payment.h"
#include "payments/cash_entries.h"
#include "payments/penalty_only_payment.h"
#include "payments/slip_validation.h"
#include "payments/transfer_payment.h"
#include "payments_fixture.h"
#include "shell/login_state.h"
#include "slip_fixture.h"

namespace {

enum class Path {
    Counter,
    PenaltyOnlyCounter,
    AdvertisingCounter,
    WithoutAssessment,
    Transfer,
    AdminTransfer,
    PenaltyOnlyTransfer,
    AdvertisingTransfer,
};

// These four paths leave a setbpd slip and no ledger rows until a station validates it; the other
// four book into seto at once. A new path that writes a slip must be added here, or the test would
// look for its ledger rows too early.
bool writesSlip(Path path)
{
    return path == Path::Counter || path == Path::PenaltyOnlyCounter || path == Path::AdvertisingCounter
           || path == Path::WithoutAssessment;
}

bool penaltyOnly(Path path)
{
    return path == Path::PenaltyOnlyCounter || path == Path::PenaltyOnlyTransfer;
}

// Decides which record addRecordFor stores: an advertising record in sptre or the hotel record.
bool advertising(Path path)
{
    return path == Path::AdvertisingCounter || path == Path::AdvertisingTransfer;
}

// Later than the due date of 15 April 2025 that addRecordFor gives the hotel record, so the
// payment is late and the penalty-only paths have something to collect.
const QDate kPaidOn(2025, 5, 12);
const Decimal kAdminTyped(900000);
const AdvertisingKey kAdvertisingKey{1001, 25, 1, std::nullopt, 0};

// Called when a lookup wants the user to choose among locations. The test data should never need
// that, so a call fails the test and chooses nothing.
std::optional<qint64> noSecondLocation(const QList<RecordLocation> &)
{
    ADD_FAILURE() << "one location expected";
    return std::nullopt;
}

// A value that is no Decimal counts as zero and a query without a row gives -1. The received
// amount is asserted to be above zero, so neither can pass for a correct sum.
Decimal sumOf(const QString &sql)
{
    QSqlQuery q = runSql(recordDb(), sql);
    return q.next() ? Decimal::fromVariant(q.value(0)).value_or(Decimal()) : Decimal(-1);
}

// The -1 for a query without a row cannot be mistaken for the 0 or 1 rows the test expects.
int countOf(const QString &sql)
{
    QSqlQuery q = runSql(recordDb(), sql);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

// Pairs each path with the record it needs and the way it is paid, so the test body can treat all
// paths alike: addRecordFor first, then pay, then a comparison of the ledger with the amount pay
// returned.
class BookedMoneyTest : public AdministratorPaymentsTest {
protected:
    // The record the path pays: the hotel record (its tax paid already for a
    // penalty-only transfer; with the return's due date for the penalty-only
    // windows) or the permanent advertising record.
    static void addRecordFor(Path path)
    {
        if (advertising(path)) {
            addRecord(advertisingRecord(), QStringLiteral("sptre"));
            return;
        }
        // a stated penalty BUNGARP belongs to the underpayment assessment alone
        QVariantMap extra{{"THBSPT", 25}, {"BLBSPT", 4}, {"HRBSPT", 15}, {"BUNGARP", 3000}};
        // With the whole tax entered as already paid, interest and penalty are all that remain for
        // this transfer to take.
        if (path == Path::PenaltyOnlyTransfer)
            extra.insert("RPSSP", 1000000);
        addRecord(extra);
    }

    // Takes the payment and returns the amount received, the total shown.
    static Decimal pay(Path path, PaymentKind kind)
    {
        // The checks in these branches are EXPECT, because ASSERT cannot be used in a function
        // that returns a value. After a failed lookup the branch therefore goes on to save, and
        // further failures may follow from the first.
        switch (path) {
        case Path::Counter: {
            const PaymentLookup found = lookUp(kind);
            EXPECT_TRUE(found.savable()) << found.messages.join(" ").toStdString();
            EXPECT_EQ(savePayment(paymentEntryOf(found, kind, "SSPD/1", kPaidOn, kPaidOn)), SaveResult::Saved);
            return found.amounts.total;
        }
        case Path::PenaltyOnlyCounter:
        case Path::PenaltyOnlyTransfer: {
            // One flag picks both the settings and the kind of booking, which keeps the lookup and
            // the save on the same variant.
            const bool counter = path == Path::PenaltyOnlyCounter;
            const PenaltyOnlyBy by = counter ? PenaltyOnlyBy::Counter : PenaltyOnlyBy::Transfer;
            const PaymentLookup found = lookUpPenaltyOnly(
                counter ? penaltyOnlyCounterSettings() : penaltyOnlyTransferSettings(), by, hotelKey(), kind,
                WaktuServer(), kPaidOn, noSecondLocation);
            EXPECT_TRUE(found.savable()) << found.messages.join(" ").toStdString();
            EXPECT_EQ(savePenaltyOnly(by, paymentEntryOf(found, kind, "SSPD/2", kPaidOn, kPaidOn)),
                      PenaltyOnlyResult::Saved);
            return found.amounts.total;
        }
        case Path::AdvertisingCounter:
        case Path::AdvertisingTransfer: {
            const bool counter = path == Path::AdvertisingCounter;
            const PaymentLookup found = lookUpAdvertisingPayment(
                counter ? advertisingPaymentSettings() : advertisingTransferSettings(), kAdvertisingKey, kind,
                WaktuServer(), [](const QList<AdvertisingCandidate> &) {
                    ADD_FAILURE() << "one record expected";
                    return std::nullopt;
                });
            EXPECT_TRUE(found.savable()) << found.messages.join(" ").toStdString();
            PaymentEntry entry = paymentEntryOf(found, kind, "SSPD/3", kPaidOn, kPaidOn);
            // The entry has to name sptre, where addRecordFor put the advertising record.
            entry.table = QStringLiteral("sptre");
            EXPECT_EQ(saveAdvertisingPayment(counter ? PaymentBooking::Slip : PaymentBooking::Transfer, kAdvertisingKey,
                                             found.record, entry),
                      AdvertisingSaveResult::Saved);
            // the counter shows its penalty unrounded; the slip takes it in whole rupiah
            return BulatkanRupiah(found.amounts.total, 0);
        }
        // There is no record to look up and the kind is not used. The payer simply hands over
        // 750000, and that typed amount is what the ledger must add up to. Taxpayer 1001 has to
        // exist, since the lookup result is dereferenced unchecked.
        case Path::WithoutAssessment: {
            CashEntry entry;
            entry.kind = CashEntryKind::WithoutAssessment;
            entry.day = kPaidOn;
            entry.payer = 1001;
            entry.sequence = 1;
            entry.account = slip_fixture::row("SELECT * FROM tblrek WHERE PEND = 4 AND PAD = 1 AND PJK = 1 "
                                              "AND AYT = 1 ORDER BY id");
            entry.taxpayer = *findTaxpayer(1001);
            entry.slipNumber = QStringLiteral("SSPD/4");
            entry.amount = Decimal(750000);
            saveCashEntry(entry, QStringLiteral("Operator Satu"), false);
            return entry.amount;
        }
        case Path::Transfer:
        case Path::AdminTransfer: {
            const bool admin = path == Path::AdminTransfer;
            const TransferBy by = admin ? TransferBy::Administrator : TransferBy::Office;
            PaymentLookup found = lookUp(kind, admin ? adminTransferSettings() : transferPaymentSettings());
            EXPECT_TRUE(found.savable()) << found.messages.join(" ").toStdString();
            // Replaces the amounts the lookup worked out with those of the transfer, and must come
            // before paymentEntryOf so that the entry is built from them.
            found.amounts = transferAmounts(by, kind, found.record, kPaidOn, kPaidOn);
            PaymentEntry entry = paymentEntryOf(found, kind, "SSPD/5", kPaidOn, kPaidOn);
            // Kept before the administrator's figure overwrites the principal, because
            // saveTransfer takes the assessed tax as a separate argument.
            const Decimal assessed = entry.amounts.principal;
            if (admin) { // as the window takes what the administrator typed
                entry.amounts.principal = kAdminTyped;
                // The total must follow the typed principal, as it is returned as the amount
                // received. With interest of 20000, for example, it becomes 920000.
                entry.amounts.total = entry.amounts.bunga + kAdminTyped;
            }
            EXPECT_EQ(saveTransfer(by, entry, assessed), TransferResult::Saved);
            return entry.amounts.total;
        }
        }
        // Reached only by a path without a case above. The zero it returns is then stopped by the
        // test's check that something was received.
        return {};
    }

    // The tax rows booked: rows on the tax's own account, not interest (4.6)
    // or penalty (4.7).
    static int taxRows() { return countOf("SELECT COUNT(*) FROM seto WHERE NOT (PJK = 4 AND AYT IN (6, 7))"); }
};
INSTANTIATE_ON_ENGINES(BookedMoneyTest);

TEST_P(BookedMoneyTest, EveryPathBooksWhatItReceivedAtEveryStation)
{
    using K = PaymentKind;
    // The kinds make 12 payments that write a slip and 15 transfers. Each slip goes through three
    // stations, which gives 36 validations per engine.
    const QList<K> taxKinds{K::Sptpd, K::Skpd, K::Stpd, K::Skpdkb};
    const QList<K> advertisingKinds{K::Skpd, K::Stpd, K::Skpdkb};
    const struct {
        Path path;
        const char *name;
        QList<K> kinds;
    } paths[] = {
        {Path::Counter, "counter", taxKinds},
        {Path::PenaltyOnlyCounter, "penalty-only counter", taxKinds},
        {Path::AdvertisingCounter, "advertising counter", advertisingKinds},
        {Path::WithoutAssessment, "without assessment", {K::Skpd}},
        {Path::Transfer, "transfer", taxKinds},
        {Path::AdminTransfer, "administrator transfer", taxKinds},
        {Path::PenaltyOnlyTransfer, "penalty-only transfer", taxKinds},
        {Path::AdvertisingTransfer, "advertising transfer", advertisingKinds},
    };
    const struct {
        SlipValidation how;
        const char *name;
    } stations[] = {{SlipValidation::Bank, "bank"},
                    {SlipValidation::Older, "older"},
                    {SlipValidation::PenaltyOnly, "penalty-only"}};

    for (const auto &p : paths) {
        for (K kind : p.kinds) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(p.name), paymentKindWord(kind)).toStdString());
            // The sums and counts below run over whole tables, so rows left from the previous kind
            // would be added to this one's.
            for (const char *table : {"sptht", "sptre", "seto", "setbpd", "tblhistoriproses"})
                runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
            addRecordFor(p.path);
            const Decimal received = pay(p.path, kind);
            // Without this, a path that took nothing would agree with an empty ledger and pass.
            ASSERT_GT(received, Decimal());

            if (!writesSlip(p.path)) {
                EXPECT_EQ(sumOf("SELECT SUM(RPSET) FROM seto"), received);
                if (penaltyOnly(p.path)) {
                    EXPECT_EQ(taxRows(), 0);
                }
                continue;
            }
            // setbpd was emptied before the payment, so the slip just written is the only row. If
            // none was written the id reads as 0, and the next line stops the test.
            const qint64 slipId = slip_fixture::row("SELECT id FROM setbpd").value(0).toLongLong();
            ASSERT_GT(slipId, 0);
            for (const auto &station : stations) {
                SCOPED_TRACE(station.name);
                // Every station gets the same slip afresh: the rows of the station before are
                // removed and its mark on the slip is taken back. Otherwise the slip would count
                // as validated already and the sums would pile up.
                runSql(recordDb(), "DELETE FROM seto");
                runSql(recordDb(), "UPDATE setbpd SET BPD = NULL");
                ASSERT_TRUE(validateSlip(recordDb(), slipId, station.how, "Teller Satu", WaktuServer()));
                EXPECT_EQ(sumOf("SELECT SUM(RPSET) FROM seto"), received);
                // The tax row depends on the slip and not on the station: the penalty-only station
                // must still book the tax of an ordinary slip, and the ordinary stations must add
                // no tax row to a slip of interest and penalty alone.
                EXPECT_EQ(taxRows(), penaltyOnly(p.path) ? 0 : 1);
            }
        }
    }
}
