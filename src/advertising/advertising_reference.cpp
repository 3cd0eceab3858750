/*
 * Reads the score weights and the rate row of an account that an advertising tax is computed from.
 * Both lookups return a result with an error text, and the caller has to test that text before it
 * uses the figures. Account codes are compared part by part with bound values; only table and
 * column names from fixed lists are put into the SQL text.
 */
#include "advertising/advertising_reference.h"

#include "db/db_error.h"
#include "db/kept_statements.h"
#include "taxrecord/account_list.h"

#include <QSqlQuery>

namespace {

// Keeps a missing figure apart from a stored 0: null or blank text gives no value, while "0" gives
// the number 0.
std::optional<Decimal> number(const QVariant &value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    return Decimal::fromVariant(value);
}

// Gives "X = ? AND Y = ?" with one mark per account part. accountValues binds the numbers by
// position, so the order of accountParts has to match the order of AccountCode.
QString accountCondition()
{
    QStringList parts;
    for (const QString &part : accountParts())
        parts << part + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

QVariantList accountValues(const AccountCode &account)
{
    QVariantList values;
    for (int part : account)
        values << part;
    return values;
}

QString dotted(const AccountCode &account)
{
    QStringList parts;
    for (int part : account)
        parts << QString::number(part);
    return parts.join(QLatin1Char('.'));
}

// The price column of a 2016 tariff kind, or an error text.
std::pair<QString, QString> kindColumn(const QSqlDatabase &db, int kind)
{
    QSqlQuery q = runSql(db,
                         QStringLiteral("SELECT REFJENISREKLAMETARI_FIELDTARIF FROM refjenisreklametarif "
                                        "WHERE REFJENISREKLAMETARIF_ID = ?"),
                         {kind});
    if (!q.next())
        return {{}, QStringLiteral("Jenis tarif reklame %1 tidak ada di referensi").arg(kind)};
    const QString named = q.value(0).toString().trimmed();
    // The column name ends up in the SQL text, so the spelling from the fixed list is returned and
    // not the text of the reference row. A row that names "tarif_rokok" gives "TARIF_ROKOK", and
    // an unlisted name gives an error.
    for (const QString &column : tariffPriceColumns())
        if (column.compare(named, Qt::CaseInsensitive) == 0)
            return {column, {}};
    return {{},
            QStringLiteral("Jenis tarif reklame %1 menunjuk kolom harga '%2' yang tidak dikenal").arg(kind).arg(named)};
}

} // namespace

const QStringList &tariffPriceColumns()
{
    static const QStringList columns{QStringLiteral("TARIF"), QStringLiteral("TARIF_KOMERSIAL"),
                                     QStringLiteral("TARIF_ROKOK"), QStringLiteral("TARIF_NONKOMERSIAL")};
    return columns;
}

WeightsLookup loadScoreWeights(const QSqlDatabase &db)
{
    WeightsLookup w;
    // The order by id makes the first row the same one on every read.
    QSqlQuery q = runSql(db, QStringLiteral("SELECT refbobotreklame_kjalan, refbobotreklame_sudutpandang, "
                                            "refbobotreklame_ketinggian FROM refbobotreklame ORDER BY id"));
    if (!q.next()) {
        w.error = QStringLiteral("Bobot reklame belum ada di referensi");
        return w;
    }
    const auto road = number(q.value(0)), view = number(q.value(1)), height = number(q.value(2));
    if (!road || !view || !height) {
        w.error = QStringLiteral("Bobot reklame di referensi belum lengkap");
        return w;
    }
    w.weights = {*road, *view, *height};
    return w;
}

RateLookup loadRate(const QSqlDatabase &db, RateTable table, const AccountCode &account, std::optional<int> tariffKind)
{
    RateLookup r;
    QString priceColumn = QStringLiteral("TARIF");
    // The older table, or a 2016 lookup without a tariff kind, stays with the column TARIF.
    if (table == RateTable::Rule2016 && tariffKind) {
        const auto [column, error] = kindColumn(db, *tariffKind);
        if (!error.isEmpty()) {
            r.error = error;
            return r;
        }
        priceColumn = column;
    }
    const QString tableName = table == RateTable::Older ? QStringLiteral("tblrnd") : QStringLiteral("tblrnd_baru");
    QSqlQuery own;
    QSqlQuery &q = runKept(
        own, db,
        QStringLiteral("SELECT NMREK, PCT, %1 FROM %2 WHERE %3").arg(priceColumn, tableName, accountCondition()),
        accountValues(account));
    if (!q.next()) {
        r.error = QStringLiteral("Tarif rekening %1 belum ada di %2").arg(dotted(account), tableName);
        return r;
    }
    // The name is set before the figures are tested, so a caller can still show it when the price
    // or the percent is missing.
    r.accountName = q.value(0).toString();
    const auto rate = number(q.value(1)), price = number(q.value(2));
    // The price is tested first, so when both figures are missing the error names the price.
    if (!price) {
        r.error = QStringLiteral("Harga dasar %1 rekening %2 belum ada").arg(priceColumn, dotted(account));
        return r;
    }
    if (!rate) {
        r.error = QStringLiteral("Tarif persen rekening %1 belum ada").arg(dotted(account));
        return r;
    }
    r.pricing = {*price, *rate};
    return r;
}
