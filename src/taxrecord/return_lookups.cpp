/*
 * Runs the lookups a return window needs around its computation: the taxpayer row is opened first,
 * its business-type columns then select the account rows, and the refusal check reads the current
 * row of both. A typed taxpayer number and a stored record opened for change use the same two
 * openers and fill the same search panel. They differ in the account shown: the first of the list
 * for a typed number, the record's own for a change. The results stay in the caller's datasets, so
 * taxpayer, accounts and check must keep that order.
 */
#include "taxrecord/return_lookups.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "taxrecord/account_list.h"
#include "taxrecord/return_calc.h"
#include "ui/entry_panels.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"
#include "ui/stored_figures.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include <QSqlQuery>

namespace {

// Business-type columns of wpr that a window may name.
bool isBusinessTypeColumn(const QString &column)
{
    // The comparison is case-sensitive, so the settings must spell the column in capitals.
    return column == QLatin1String("BBU") || column == QLatin1String("PBU");
}

} // namespace

void openTaxpayer(Dataset *taxpayer, int nopok)
{
    taxpayer->setSql(QStringLiteral("SELECT * FROM wpr WHERE NOPOK = :nopok"));
    taxpayer->setParam(QStringLiteral("nopok"), nopok);
    taxpayer->open();
}

void openBusinessAccounts(Dataset *accounts, const Dataset &taxpayer, const ReturnWindowSettings &settings)
{
    QStringList types;
    for (const QString &column : settings.businessTypes) {
        // A wrong column name stops here, before the accounts dataset gets a new statement.
        if (!isBusinessTypeColumn(column))
            throw DbError(QStringLiteral("wpr: %1 is no business type").arg(column));
        const QString type = taxpayer.fieldText(column).trimmed();
        if (!type.isEmpty())
            types << type;
    }
    QStringList conditions;
    for (qsizetype i = 0; i < types.size(); ++i)
        conditions << QStringLiteral("tabbdu.KDBU = :kdbu%1").arg(i);
    // Without a business type the WHERE clause would be empty and the statement malformed; 1 = 0
    // opens the query with its columns but without rows, which taxpayerRefusal then turns away.
    if (conditions.isEmpty())
        conditions << QStringLiteral("1 = 0");
    // With two types, %3 becomes "tabbdu.KDBU = :kdbu0 OR tabbdu.KDBU = :kdbu1"; a further AND
    // condition would need parentheses around it. The sort order matters beyond display, because
    // the check and the search panel use the first row.
    accounts->setSql(QStringLiteral("SELECT tblrek.*, %1 AS rekening, %2 AS ayat FROM tabbdu "
                                    "INNER JOIN tblrek ON tabbdu.PEND = tblrek.PEND AND tabbdu.PAD = tblrek.PAD "
                                    "AND tabbdu.PJK = tblrek.PJK AND tabbdu.AYAT = tblrek.AYT "
                                    "AND tabbdu.JENIS = tblrek.JEN WHERE %3 ORDER BY tblrek.SUB, tblrek.id")
                         .arg(dottedAccountSql(accountParts()), dottedAccountSql(accountParts().mid(7, 5)),
                              conditions.join(QStringLiteral(" OR "))));
    for (qsizetype i = 0; i < types.size(); ++i)
        accounts->setParam(QStringLiteral("kdbu%1").arg(i), types[i]);
    accounts->open();
}

QString taxpayerRefusal(const Dataset &taxpayer, const Dataset &accounts, const ReturnWindowSettings &settings)
{
    // compared as text, as the office's windows do; no account row fits nothing
    const bool fits = accounts.fieldText(QStringLiteral("PAD")) == QLatin1String("1")
                      && accounts.fieldText(QStringLiteral("PJK")) == QLatin1String("1")
                      && accounts.fieldText(QStringLiteral("AYT")) == QString::number(settings.taxKind)
                      && settings.groups.contains(taxpayer.fieldText(QStringLiteral("GOL")));
    // A wrong tax or group is reported before inactivity, so an inactive taxpayer of another tax
    // gets notThisTax.
    if (!fits)
        return settings.notThisTax;
    if (taxpayer.fieldText(QStringLiteral("STA")) == QLatin1String("N"))
        return office_texts::taxpayerInactive();
    return QString();
}

RecordAccount accountOfRecord(const Dataset &record)
{
    // The three lists grow in step, so the nth question mark gets the nth value. The dotted code
    // comes from the record itself and is filled even when tblrek has no match; a null part
    // matches no row in SQL and leaves the name empty.
    QStringList parts, conditions;
    QVariantList values;
    for (const QString &part : accountParts()) {
        parts << record.fieldText(part);
        conditions << part + QStringLiteral(" = ?");
        values << record.field(part);
    }
    RecordAccount account{QString(), parts.join(QLatin1Char('.'))};
    QSqlQuery q = runSql(record.database(),
                         QStringLiteral("SELECT NMREK FROM tblrek WHERE ") + conditions.join(QStringLiteral(" AND ")),
                         values);
    if (q.next())
        account.nmrek = q.value(0).toString();
    return account;
}

bool reductionPercentAccepted(const NumberBox &box, QWidget *parent)
{
    // The box's value is read only when the box is valid; otherwise the range message is shown.
    const QString refused = box.isValid() ? storedFiguresRefusal(
                                {{QStringLiteral("Keringanan"), box.value(), StoredFigure::Kind::Percent}})
                                          : office_texts::reductionPercentRange();
    if (refused.isEmpty())
        return true;
    messages::warning(refused, parent);
    return false;
}

bool taxpayerAccepted(Dataset *taxpayer, Dataset *accounts, const ReturnWindowSettings &settings,
                      const SearchPanel &search, QWidget *parent)
{
    // toInt gives 0 for text that is no number, so the lookup then runs for NOPOK 0.
    openTaxpayer(taxpayer, search.number->text().toInt());
    // Leaves before the accounts and the search panel are touched, so the panel keeps what it
    // showed.
    if (taxpayer->isEmpty()) {
        messages::info(office_texts::notRegistered(), parent);
        return false;
    }
    openBusinessAccounts(accounts, *taxpayer, settings);
    // Filled before the check, so the account of a refused taxpayer stays visible beside the
    // message.
    search.accountName->setText(accounts->fieldText(QStringLiteral("NMREK")));
    search.account->setText(accounts->fieldText(QStringLiteral("rekening")));
    const QString refusal = taxpayerRefusal(*taxpayer, *accounts, settings);
    if (!refusal.isEmpty()) {
        messages::info(refusal, parent);
        return false;
    }
    return true;
}

TaxRecordKey openRecordForChange(const TaxRecord &record, Dataset *taxpayer, Dataset *accounts,
                                 const ReturnWindowSettings &settings, const SearchPanel &search)
{
    Dataset *query = record.query();
    query->setUpdateTable(settings.table);
    if (query->state() == Dataset::State::Browse)
        query->edit();
    const TaxRecordKey key = record.key();
    openTaxpayer(taxpayer, key.nopok);
    openBusinessAccounts(accounts, *taxpayer, settings);
    // Taken from the record, not from the first row of accounts, which can be another account when
    // the taxpayer has several.
    const RecordAccount account = accountOfRecord(*query);
    search.accountName->setText(account.nmrek);
    search.account->setText(account.rekening);
    search.number->setText(QString::number(key.nopok));
    search.daily->setChecked(key.hrp > 0);
    // A monthly record has day 0, which makes no valid date, so the day box is left alone. THP 24,
    // BLP 3, HRP 5 shows 5 March 2024.
    if (key.hrp > 0)
        search.day->setDate(QDate(2000 + key.thp, key.blp, key.hrp));
    return key;
}
