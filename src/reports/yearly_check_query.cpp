#include "reports/yearly_check_query.h"

#include "taxrecord/record_rows.h"

#include <QSet>
#include <QStringList>

#include <utility>

namespace {

constexpr int kAdvertisingKind = 4;

// A number of a date triple as the records show it: empty when absent.
QString part(const QString &column)
{
    return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(10)), '')").arg(column);
}

// A two-digit year after "20": 5 is written "05".
QString yearPart(const QString &column)
{
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN '' WHEN %1 < 10 THEN '0' || CAST(%1 AS VARCHAR(10))"
                          " ELSE CAST(%1 AS VARCHAR(10)) END)")
        .arg(column);
}

// "day/month/20yy".
QString joinedDate(const QString &day, const QString &month, const QString &year)
{
    return QStringLiteral("(%1 || '/' || %2 || '/20' || %3)").arg(part(day), part(month), yearPart(year));
}

// The same, or empty when the year is not filled.
QString joinedDateWhenFilled(const QString &day, const QString &month, const QString &year)
{
    return QStringLiteral("(CASE WHEN COALESCE(%1, 0) = 0 THEN '' ELSE %2 END)")
        .arg(year, joinedDate(day, month, year));
}

enum class Use { List, Report };

struct Parts {
    QString sql;
    QHash<QString, QVariant> params;
};

// The three selects, joined so that every row stays.
Parts paymentsUnion(const YearlyCheckKey &key, Use use)
{
    const QString t = QLatin1Char('"') + key.table + QLatin1Char('"');
    const QString s = QStringLiteral("s");
    const bool report = use == Use::Report;
    const bool advertising = key.ayt == kAdvertisingKind;

    // returns and assessments: their own payments
    const QString returns =
        QStringLiteral("SELECT %1.THSKP AS THSKP, %1.BLSKP AS BLSKP, %1.HRSKP AS HRSKP, %1.THP AS THP,"
                       " COALESCE(%1.BLP, 0) AS BLP, %1.HRP AS HRP, %1.KE AS KE, %1.NOPOK AS NOPOK,"
                       " %1.NOSSP AS NOSSP, s.THSET AS THSET, s.BLSET AS BLSET, s.HRSET AS HRSET, %1.PEND AS PEND,"
                       " %1.PAD AS PAD, %1.PJK AS PJK, %1.AYT AS AYT, %1.JEN AS JEN, %1.PAJAK AS PAJAK,"
                       " s.AYSU AS AYSU, s.NMSU AS NMSU,%3 s.RPSET AS RPSET, %1.NOSKP AS NOSKP,"
                       " 1 AS part, %1.id AS record, s.id AS ledger"
                       " FROM %1 JOIN seto s ON %2 AND %4"
                       " WHERE s.NOPOK = :nopok1 AND s.THP = :thp1")
            .arg(t, rowOnRecordAccount(s, t, key.table), report ? QStringLiteral(" s.NMSU AS NMSU1,") : QString(),
                 rowLetterIs(RowLetter::Own, s));

    // instalment terms of every kind, paid or not; a yearly term's ledger
    // row has no month either
    const QString terms =
        QStringLiteral("SELECT a.THSKP, a.BLSKP, a.HRSKP, a.THP, COALESCE(a.BLBSKP, 0), a.HRP, a.KE, a.NOPOK,"
                       " s.NOSSP, s.THSET, s.BLSET, s.HRSET, a.PEND, a.PAD, a.PJK, a.AYT, a.JEN, a.RPANG, s.AYSU,"
                       " 'SKPD-A',%1 s.RPSET, a.NOSKP, 2, a.id, s.id"
                       " FROM angsur a LEFT JOIN seto s ON s.THP = a.THP AND COALESCE(s.BLP, 0) = COALESCE(a.BLP, 0)"
                       " AND COALESCE(s.HRP, 0) = COALESCE(a.HRP, 0) AND COALESCE(s.KEP, 0) = a.KE"
                       " AND s.NOPOK = a.NOPOK AND s.PEND = a.PEND AND s.PAD = a.PAD AND s.PJK = a.PJK"
                       " AND s.AYT = a.AYT AND %2"
                       " WHERE a.NOPOK = :nopok2 AND a.THP = :thp2")
            .arg(report ? QStringLiteral(" 'SKPD-A',") : QString(), rowLetterIs(RowLetter::Instalment, s));

    // SKPDKB: the money of the paid ones (its tax rows and its own interest
    // and penalty rows), or on the print every one but advertising's; its
    // principal stands on its first row alone, so the SKPD column adds up
    // as its total counts it, once
    const bool everyUnderpayment = report && !advertising;
    const QString principal = advertising
                                  ? QStringLiteral("0")
                                  : QStringLiteral(
                                        "CASE WHEN ROW_NUMBER() OVER (PARTITION BY %1.id ORDER BY COALESCE(s.KEP, 0),"
                                        " COALESCE(s.id, 0)) = 1 THEN %1.PAJAKP END")
                                        .arg(t);
    QString nmsu1;
    if (report)
        nmsu1 = advertising ? QStringLiteral(" 'SKPDKB',")
                            : QStringLiteral(" CASE WHEN COALESCE(%1.NOANG, 0) = 0 THEN 'SKPDKB'"
                                             " ELSE 'SKPDKB di angsur' END,")
                                  .arg(t);
    const QString underpayments =
        QStringLiteral("SELECT %1.THSKP, %1.BLSKP, %1.HRSKP, %1.THP, COALESCE(%1.BLP, 0), %1.HRP, s.KEP, %1.NOPOK,"
                       " s.NOSSP, s.THSET, s.BLSET, s.HRSET, s.PEND, s.PAD, s.PJK, s.AYT, s.JEN, %2, s.AYSU,"
                       " 'SKPDKB',%3 s.RPSET, %1.NOKB, 3, %1.id, s.id"
                       " FROM %1 %4 JOIN seto s ON %5"
                       " WHERE %1.NOPOK = :nopok3 AND %6 = :thp3 AND COALESCE(%1.NOKB, 0) <> 0")
            .arg(t, principal, nmsu1, everyUnderpayment ? QStringLiteral("LEFT") : QString(),
                 underpaymentMoneyRow(s, t, key.table),
                 everyUnderpayment ? t + QStringLiteral(".THP") : QStringLiteral("s.THP"));

    Parts parts;
    parts.sql = QStringList{returns, terms, underpayments}.join(QStringLiteral(" UNION ALL "));
    for (int i = 1; i <= 3; ++i) {
        parts.params.insert(QStringLiteral("nopok%1").arg(i), key.nopok);
        parts.params.insert(QStringLiteral("thp%1").arg(i), key.year);
    }
    return parts;
}

// Year, kind of row, month, day and location; then the record and its
// payment, so equal rows keep one order on both engines.
const QString kPaymentsOrder = QStringLiteral("u.THP, COALESCE(u.NMSU, ''), u.BLP, COALESCE(u.HRP, 0),"
                                              " COALESCE(u.KE, 0), u.part, u.record, COALESCE(u.ledger, 0)");

// The rows of the union with their place in that order.
ListQuery numbered(const Parts &parts, const QString &extraColumns)
{
    ListQuery q;
    q.columns = QStringLiteral("v.*");
    q.from = QStringLiteral("(SELECT u.*,%1 ROW_NUMBER() OVER (ORDER BY %2) AS urut FROM (%3) u) v")
                 .arg(extraColumns, kPaymentsOrder, parts.sql);
    q.params = parts.params;
    q.keys = {QStringLiteral("v.urut")};
    q.rowId = QStringLiteral("v.urut");
    return q;
}

ListQuery records(const YearlyCheckKey &key, const QStringList &order)
{
    const QString t = QLatin1Char('"') + key.table + QLatin1Char('"');
    // what its SKPDKB took (its tax, interest and penalty rows) and the terms
    // of its period's plan: its own tax is its RPSSP, and a plan's payments
    // count on the plan's record alone
    const QString s = QStringLiteral("s");
    const QString paid = QStringLiteral("(SELECT SUM(s.RPSET) FROM seto s WHERE (%1) OR (%2 AND %3.id = %4))")
                             .arg(underpaymentMoneyRow(s, t, key.table), instalmentPaymentRow(s, t, key.table), t,
                                  planRecordOf(t, key.table));
    ListQuery q;
    q.columns = QStringLiteral("%1.*, w.*, %2 AS jumlah, %3 AS TGLSSP, COALESCE(%1.BLKB, 0) AS BULANKB, %4 AS TGLKB")
                    .arg(t, paid, joinedDate(t + ".HRSSP", t + ".BLSSP", t + ".THSSP"),
                         joinedDateWhenFilled(t + ".HRKB", t + ".BLKB", t + ".THKB"));
    q.from = QStringLiteral("%1 JOIN wpr w ON w.NOPOK = %1.NOPOK").arg(t);
    q.where = QStringLiteral("w.NOPOK <> 0 AND w.NOPOK = :nopok AND %1.THP = :thp").arg(t);
    q.params = {{QStringLiteral("nopok"), key.nopok}, {QStringLiteral("thp"), key.year}};
    for (const QString &column : order)
        q.keys << QStringLiteral("COALESCE(%1.%2, 0)").arg(t, column);
    q.keys << t + QStringLiteral(".id");
    q.rowId = t + QStringLiteral(".id");
    return q;
}

Decimal amount(const ListRows &rows, int row, const char *field)
{
    return Decimal::fromVariant(rows.value(row, QLatin1String(field))).value_or(Decimal());
}

} // namespace

ListQuery yearlyPaymentsList(const YearlyCheckKey &key)
{
    return numbered(paymentsUnion(key, Use::List), QStringLiteral(" %1 AS TGLSKPD, %2 AS TGLSETOR,")
                                                       .arg(joinedDateWhenFilled("u.HRSKP", "u.BLSKP", "u.THSKP"),
                                                            joinedDate("u.HRSET", "u.BLSET", "u.THSET")));
}

ListQuery yearlyPaymentsReport(const YearlyCheckKey &key)
{
    return numbered(paymentsUnion(key, Use::Report), QString());
}

ListQuery yearlyRecordsList(const YearlyCheckKey &key)
{
    return records(key, {QStringLiteral("BLP"), QStringLiteral("HRP")});
}

ListQuery yearlyRecordsReport(const YearlyCheckKey &key)
{
    return records(key, {QStringLiteral("THSPT"), QStringLiteral("BLSPT"), QStringLiteral("HRSPT"),
                         QStringLiteral("BLP"), QStringLiteral("HRP")});
}

YearlyTotals paymentTotals(const ListRows &rows)
{
    YearlyTotals totals;
    QSet<std::pair<int, qint64>> counted; // (part, record): each record's tax once
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int partOfRow = rows.value(r, QStringLiteral("part")).toInt();
        const bool underpayment = partOfRow == 3;
        const auto record = std::pair{partOfRow, rows.value(r, QStringLiteral("record")).toLongLong()};
        if (!counted.contains(record)) {
            counted.insert(record);
            (underpayment ? totals.skpdkb : totals.skpd) += amount(rows, r, "PAJAK");
        }
        (underpayment ? totals.sskd : totals.sspd) += amount(rows, r, "RPSET");
    }
    return totals;
}

YearlyTotals recordTotals(const ListRows &rows)
{
    YearlyTotals totals;
    for (int r = 0; r < rows.rowCount(); ++r) {
        totals.skpd += amount(rows, r, "PAJAK");
        totals.sspd += amount(rows, r, "RPSSP");
        totals.skpdkb += amount(rows, r, "RPKB");
        totals.sskd += amount(rows, r, "jumlah");
    }
    return totals;
}

QString yearlyPaymentsTemplate(const ListRows &rows)
{
    static const QString v2 = QStringLiteral("PAJAK WP PERTAHUNv2.fr3");
    static const QString v3 = QStringLiteral("PAJAK WP PERTAHUNv3.fr3");
    if (rows.isEmpty())
        return {};
    // the month of a row: -1 when it has none that reads as a number
    const auto month = [&rows](int r) {
        bool number = false;
        const int m = rows.value(r, QStringLiteral("BLP")).toString().trimmed().toInt(&number);
        return number ? m : -1;
    };
    const int first = month(0);
    if (first > 0)
        return v2;
    if (first == 0)
        return v3;
    // a row without a month is read as yearly, as the records read it
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (month(r) > 0)
            return v2;
    }
    return v3;
}

QString yearlyCheckTitle(int ayt)
{
    switch (ayt) {
    case 1: return QStringLiteral("HOTEL");
    case 2: return QStringLiteral("RUMAH MAKAN");
    case 3: return QStringLiteral("HIBURAN");
    case 7: return QStringLiteral("PARKIR");
    case 8: return QStringLiteral("AIR BAWAH TANAH");
    case 11: return QStringLiteral("BPHTB");
    case 23: return QStringLiteral("SEWA ASET");
    default: return {};
    }
}
