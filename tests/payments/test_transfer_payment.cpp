#include "db/connection.h"
#include "payments/transfer_payment.h"
#include "payments_fixture.h"
#include "save_race.h"

namespace {

PaymentEntry transferOf(const PaymentLookup &found, PaymentKind kind, const QDate &enteredOn)
{
    return paymentEntryOf(found, kind, QStringLiteral("TRF/9"), enteredOn, QDate(2025, 5, 9));
}

// The ledger rows booked, in the order written.
QList<QVariantMap> ledgerRows()
{
    QList<QVariantMap> rows;
    QSqlQuery q = runSql(recordDb(), "SELECT NMSU, RPSET, BUSKP, DDSKP, PJK, AYT, JEN, PAJAK, RPSSKP, LUNAS, KDSET, "
                                     "KDBANK, AYSU, THSET, BLSET, HRSET, NMUK FROM seto ORDER BY id");
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i).toUpper(), q.value(i));
        rows << row;
    }
    return rows;
}

Decimal bookedSum()
{
    Decimal sum;
    for (const QVariantMap &row : ledgerRows())
        sum += Decimal::fromVariant(row.value("RPSET")).value_or(Decimal(-1000000000));
    return sum;
}

} // namespace

class TransferPaymentTest : public PaymentsTest {
protected:
    PaymentLookup lookUpTransfer(PaymentKind kind, TransferBy by, const QDate &enteredOn)
    {
        const PaymentWindowSettings &settings = by == TransferBy::Office ? transferPaymentSettings()
                                                                         : adminTransferSettings();
        PaymentLookup found = lookUp(kind, settings);
        if (found.outcome == LookupOutcome::Open && found.computed)
            found.amounts = transferAmounts(by, kind, found.record, enteredOn, WaktuServer().date());
        return found;
    }
};

// Each kind paid by transfer books its rows straight into the ledger, marked
// paid, adding up to the amount received; the penalty of an assessment counts
// to the entry date as a calendar date, an underpayment's to the server's
// date. A second booking of the same record is refused and books nothing.
TEST_P(TransferPaymentTest, EachKindBooksRowsThatAddUpToTheAmountReceived)
{
    const struct {
        PaymentKind kind;
        QDate enteredOn;
        const char *denda, *total;
        QStringList labels; // NMSU of the rows booked
    } cases[] = {
        {PaymentKind::Sptpd, QDate(2025, 5, 13), "0", "1020000", {"BNG SKP", "SPTPD"}},
        // one monthly step (10 April) lies before 10 May; the server's time of day is no part of it
        {PaymentKind::Skpd, QDate(2025, 5, 10), "20000", "1040000", {"BNG SKP", "DND SKP", "SKPD"}},
        {PaymentKind::Skpd, QDate(2025, 4, 10), "0", "1020000", {"BNG SKP", "SKPD"}},
        {PaymentKind::Stpd, QDate(2025, 5, 13), "0", "1005000", {"BNG STP", "STPD"}},
        // five months of 2 % of RPKB and the increase NAKB
        {PaymentKind::Skpdkb, QDate(2025, 5, 13), "1250000", "1657000", {"BNG KB", "DND KB", "SKPDKB"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(paymentKindWord(c.kind).toStdString() + " " + c.enteredOn.toString().toStdString());
        for (const char *table : {"sptht", "seto", "setbpd", "tblhistoriproses"})
            runSql(recordDb(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const qint64 id = addRecord();
        const PaymentLookup found = lookUpTransfer(c.kind, TransferBy::Office, c.enteredOn);
        ASSERT_EQ(found.outcome, LookupOutcome::Open) << found.messages.join(" ").toStdString();
        EXPECT_EQ(found.amounts.denda, dec(c.denda));
        EXPECT_EQ(found.amounts.total, dec(c.total));

        const PaymentEntry entry = transferOf(found, c.kind, c.enteredOn);
        ASSERT_EQ(saveTransfer(TransferBy::Office, entry, found.amounts.principal), TransferResult::Saved);
        const QList<QVariantMap> rows = ledgerRows();
        QStringList labels;
        for (const QVariantMap &row : rows) {
            labels << row.value("NMSU").toString();
            EXPECT_EQ(row.value("LUNAS").toString(), "L");
            EXPECT_EQ(row.value("KDSET").toInt(), 1);
            EXPECT_EQ(row.value("KDBANK").toInt(), 10);
            EXPECT_EQ(row.value("HRSET").toInt(), 9) << "the transfer date";
        }
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(bookedSum(), dec(c.total));
        // the rows of the bank's booking of the same counter slip: the tax row
        // carries the interest and the whole penalty, as the books add them up
        const auto amountOf = [](const QVariantMap &row, const char *column) {
            return Decimal::fromVariant(row.value(QLatin1String(column))).value_or(Decimal());
        };
        EXPECT_EQ(amountOf(rows.last(), "BUSKP") + amountOf(rows.last(), "DDSKP"),
                  dec(c.total) - found.amounts.principal);
        if (found.amounts.denda > Decimal()) {
            EXPECT_EQ(amountOf(rows.at(1), "DDSKP"), found.amounts.denda) << "the penalty row's penalty";
        }
        EXPECT_EQ(rows.first().value("NMUK").toString(), "BKP     Operator Satu  12:05:2509:30:00");
        EXPECT_EQ(rows.first().value("PJK").toInt(), 4);
        EXPECT_EQ(rows.first().value("AYT").toInt(), 6);
        EXPECT_EQ(rows.last().value("PJK").toInt(), 1) << "the tax row keeps the record's account";
        EXPECT_EQ(count("setbpd"), 0) << "a transfer writes no slip";
        // an SKPDKB's payment stands in its rows, never in the record's own columns
        const bool own = c.kind != PaymentKind::Skpdkb;
        expectStored(recordDb(), "sptht", id,
                     {{"NOSSP", own ? QVariant("TRF/9") : QVariant()},
                      {"RPSSP", own ? found.amounts.principal.toVariant() : QVariant()},
                      {"TPSET", own ? QVariant("B") : QVariant()},
                      {"HRSSP", own ? QVariant(c.enteredOn.day()) : QVariant()},
                      {"HRESSP", own ? QVariant(c.enteredOn.day()) : QVariant()}});
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM seto WHERE NOSSP = 'TRF/9'").toInt(), rows.size());
        ASSERT_EQ(auditRows().size(), 1);
        EXPECT_TRUE(auditRows().first().endsWith("| Operator Satu | Input Penyetoran Transfer"));

        EXPECT_EQ(saveTransfer(TransferBy::Office, entry, found.amounts.principal), TransferResult::PaidMeanwhile);
        EXPECT_EQ(ledgerRows().size(), rows.size());
    }
}

// The administrator's transfer needs the right "admin" 8; it books the typed
// tax without any penalty, keeps the assessed tax beside it and audits both.
TEST_P(TransferPaymentTest, AdministratorBooksTheTypedTaxOnlyWithTheRight)
{
    const qint64 id = addRecord();
    const PaymentLookup found = lookUpTransfer(PaymentKind::Skpd, TransferBy::Administrator, QDate(2027, 1, 1));
    ASSERT_EQ(found.outcome, LookupOutcome::Open);
    EXPECT_EQ(found.amounts.denda, dec("0")) << "no penalty, however late";
    PaymentEntry entry = transferOf(found, PaymentKind::Skpd, QDate(2025, 5, 12));
    entry.amounts.principal = dec("900000");
    entry.amounts.total = dec("900000");

    loginState().IdPengguna = QStringLiteral("op1");
    runSql(userDb(), "INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) VALUES ('op1', 'admin', 7)");
    EXPECT_EQ(saveTransfer(TransferBy::Administrator, entry, dec("1000000")), TransferResult::NotAllowed);
    EXPECT_EQ(count("seto"), 0);
    expectStored(recordDb(), "sptht", id, {{"RPSSP", {}}, {"NOSSP", {}}});
    EXPECT_TRUE(auditRows().isEmpty());

    runSql(userDb(), "INSERT INTO tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks) VALUES ('op1', 'admin', 8)");
    ASSERT_EQ(saveTransfer(TransferBy::Administrator, entry, dec("1000000")), TransferResult::Saved);
    const QList<QVariantMap> rows = ledgerRows();
    ASSERT_EQ(rows.size(), 2) << "interest and tax, never a penalty";
    EXPECT_EQ(Decimal::fromVariant(rows.last().value("RPSET")), dec("900000"));
    EXPECT_EQ(Decimal::fromVariant(rows.last().value("PAJAK")), dec("900000"));
    EXPECT_EQ(Decimal::fromVariant(rows.last().value("RPSSKP")), dec("1000000"));
    expectStored(recordDb(), "sptht", id, {{"RPSSP", 900000}});
    const QStringList audit = auditRows();
    ASSERT_EQ(audit.size(), 2);
    EXPECT_TRUE(audit.last().contains("Ketetapan:1000000 Diterima:900000 Operator:Operator Satu"))
        << audit.last().toStdString();
    EXPECT_TRUE(audit.last().endsWith("| Input Penyetoran Transfer Admin"));
    runSql(userDb(), "DELETE FROM tblmenu");
}

INSTANTIATE_ON_ENGINES(TransferPaymentTest);
