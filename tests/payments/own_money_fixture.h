#pragma once
#include "db/connection.h"
#include "payments/penalty_only_payment.h"
#include "payments/slip_validation.h"
#include "payments/transfer_payment.h"
#include "payments_fixture.h"
#include "shell/login_state.h"
#include "slip_fixture.h"

// The ways of taking the money of the hotel (or restaurant) record of March
// 2025, each as its window runs it: the lookup, then the save of what the
// lookup asked, on 12 May 2025. The administrator, who may edit payments,
// types the tax the lookup found.
enum class Way { Counter, Transfer, AdminTransfer, PenaltyOnlyCounter, PenaltyOnlyTransfer };

// The payments fixture with an operator who may edit payments: the
// administrator's transfer needs the right "admin" 8.
class AdministratorPaymentsTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        loginState().IdPengguna = QStringLiteral("op1");
        runSql(userDb(),
               "INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) VALUES ('op1', 'admin', 8)");
    }
    void TearDown() override
    {
        if (!IsSkipped())
            runSql(userDb(), "DELETE FROM tblmenu");
        PaymentsTest::TearDown();
    }
};

class OwnMoneyFixture : public AdministratorPaymentsTest {
protected:
    static QDate paidOn() { return QDate(2025, 5, 12); }

    static bool writesSlip(Way way) { return way == Way::Counter || way == Way::PenaltyOnlyCounter; }
    static bool penaltyOnly(Way way) { return way == Way::PenaltyOnlyCounter || way == Way::PenaltyOnlyTransfer; }

    static void clearPayments()
    {
        for (const char *table : {"sptht", "sptrm", "seto", "setbpd", "angsur", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }

    static std::optional<qint64> oneLocation(const QList<RecordLocation> &)
    {
        ADD_FAILURE() << "one location expected";
        return std::nullopt;
    }

    static PaymentLookup lookUpBy(Way way, PaymentKind kind, const QString &table = QStringLiteral("sptht"))
    {
        const QDateTime now = WaktuServer();
        switch (way) {
        case Way::Counter: return lookUp(kind, counterPaymentSettings(), hotelKey(table));
        case Way::Transfer:
            return lookUpTransfer(transferPaymentSettings(), TransferBy::Office, hotelKey(table), kind, now, paidOn(),
                                  oneLocation);
        case Way::AdminTransfer:
            return lookUpTransfer(adminTransferSettings(), TransferBy::Administrator, hotelKey(table), kind, now,
                                  paidOn(), oneLocation);
        case Way::PenaltyOnlyCounter:
            return lookUpPenaltyOnly(penaltyOnlyCounterSettings(), PenaltyOnlyBy::Counter, hotelKey(table), kind, now,
                                     paidOn(), oneLocation);
        case Way::PenaltyOnlyTransfer:
            return lookUpPenaltyOnly(penaltyOnlyTransferSettings(), PenaltyOnlyBy::Transfer, hotelKey(table), kind, now,
                                     paidOn(), oneLocation);
        }
        return {};
    }

    // Saves the payment looked up; true when saved.
    static bool save(Way way, PaymentKind kind, const PaymentLookup &found,
                     const QString &table = QStringLiteral("sptht"))
    {
        PaymentEntry entry = paymentEntryOf(found, kind, "SSPD/" + table, paidOn(), paidOn());
        entry.table = table;
        switch (way) {
        case Way::Counter: return savePayment(entry) == SaveResult::Saved;
        case Way::Transfer:
        case Way::AdminTransfer: {
            const TransferBy by = way == Way::Transfer ? TransferBy::Office : TransferBy::Administrator;
            return saveTransfer(by, entry, entry.amounts.principal) == TransferResult::Saved;
        }
        case Way::PenaltyOnlyCounter: return savePenaltyOnly(PenaltyOnlyBy::Counter, entry) == PenaltyOnlyResult::Saved;
        case Way::PenaltyOnlyTransfer:
            return savePenaltyOnly(PenaltyOnlyBy::Transfer, entry) == PenaltyOnlyResult::Saved;
        }
        return false;
    }

    // Looks the record up and pays what was asked: the amount received, or
    // nothing (with a failure) when the way refuses.
    static Decimal pay(Way way, PaymentKind kind, const QString &table = QStringLiteral("sptht"))
    {
        const PaymentLookup found = lookUpBy(way, kind, table);
        if (!found.savable()) {
            ADD_FAILURE() << "refused: " << found.messages.join(' ').toStdString();
            return {};
        }
        EXPECT_TRUE(save(way, kind, found, table));
        return found.amounts.total;
    }

    // Validates every slip not yet validated at the station; false when one is refused.
    static bool validateSlips(SlipValidation how)
    {
        QList<qint64> ids;
        QSqlQuery q = runSql(recordDb(), "SELECT id FROM setbpd WHERE COALESCE(BPD, '') <> 'Y' ORDER BY id");
        while (q.next())
            ids << q.value(0).toLongLong();
        for (qint64 id : ids)
            if (!validateSlip(recordDb(), id, how, "Teller Satu", WaktuServer()))
                return false;
        return true;
    }

    // The tax kind of the record of `table` in the fixture.
    static int aytOf(const QString &table) { return table == QLatin1String("sptht") ? 1 : 2; }

    // The ledger rows of the record of `table`: its tax rows and its interest
    // and penalty rows (accounts 4.6 and 4.7 naming the kind in JEN).
    static Decimal bookedFor(const QString &table)
    {
        return slip_fixture::sum("SELECT COALESCE(SUM(RPSET), 0) FROM seto WHERE (PJK = 1 AND AYT = ?) "
                                 "OR (PJK = 4 AND JEN = ?)",
                                 {aytOf(table), aytOf(table)});
    }
};
