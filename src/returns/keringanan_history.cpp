/*
 * Keeps the refhistkeringanan row that records one tax reduction, through a dataset handed in by
 * the caller. open() finds the row by the key columns the match mode asks for and puts it into
 * editing, or starts a new one. The set methods and copyRecord then fill it, and claim() followed
 * by write() belongs inside the saving transaction. The same conditions() list drives the lookup,
 * the lock name and the duplicate check, so these agree on what counts as the same reduction.
 */
#include "returns/keringanan_history.h"

#include "common/date_triple.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"

#include <QSqlQuery>

namespace {

const QString kPrefix = QStringLiteral("REFHISTKERINGANAN_");

QString column(const char *name)
{
    return kPrefix + QString::fromLatin1(name);
}

// The record columns every reduction copies into the history row.
const QStringList &copiedColumns()
{
    static const QStringList columns{"THP", "BLP", "HRP", "KE",    "GOL",   "NOPOK", "PEND", "PAD",
                                     "PJK", "AYT", "JEN", "THPER", "BLPER", "HRPER", "NOPER"};
    return columns;
}

// Copied by all but the advertising reductions (those matched by location).
const QStringList &monthlyOnlyColumns()
{
    static const QStringList columns{"PAJAKP", "PCRING"};
    return columns;
}

} // namespace

ReductionHistory::ReductionHistory(Dataset *query, Match match)
    : query_(query)
    , match_(match)
{
}

// Month matches NOPOK, THP and BLP; Location matches NOPOK, THP and KE; Record matches all of
// these plus HRP and AYT. KE and HRP are compared through COALESCE, so a stored NULL matches 0.
QList<QPair<QString, QVariant>> ReductionHistory::conditions() const
{
    QList<QPair<QString, QVariant>> c{{QStringLiteral("REFHISTKERINGANAN_NOPOK"), key_.nopok},
                                      {QStringLiteral("REFHISTKERINGANAN_THP"), key_.thp}};
    const QPair<QString, QVariant> month{QStringLiteral("REFHISTKERINGANAN_BLP"), key_.blp};
    const QPair<QString, QVariant> location{QStringLiteral("COALESCE(REFHISTKERINGANAN_KE, 0)"), ke_};
    switch (match_) {
    case Match::Month: c << month; break;
    case Match::Location: c << location; break;
    case Match::Record:
        c << month << qMakePair(QStringLiteral("COALESCE(REFHISTKERINGANAN_HRP, 0)"), QVariant(key_.hrp)) << location
          << qMakePair(QStringLiteral("REFHISTKERINGANAN_AYT"), QVariant(taxKind_));
        break;
    }
    return c;
}

// Builds the terms in the order of conditions(), on which both callers rely when they supply the
// values. Month gives three terms joined by AND, ending in = :c0, = :c1 and = :c2 for the dataset,
// or each in = ? for runSql.
QString ReductionHistory::where(bool namedValues) const
{
    QStringList terms;
    for (qsizetype i = 0; i < conditions().size(); ++i)
        terms << conditions()[i].first + (namedValues ? QStringLiteral(" = :c%1").arg(i) : QStringLiteral(" = ?"));
    return terms.join(QStringLiteral(" AND "));
}

void ReductionHistory::open(const TaxRecordKey &key, int ke, int taxKind)
{
    key_ = key;
    ke_ = ke;
    taxKind_ = taxKind;
    query_->setSql(QStringLiteral("SELECT * FROM refhistkeringanan WHERE %1 ORDER BY id").arg(where(true)));
    query_->setUpdateTable(QStringLiteral("refhistkeringanan"));
    int n = 0;
    for (const auto &[column, value] : conditions())
        query_->setParam(QStringLiteral("c%1").arg(n++), value);
    query_->open();
    // From here the dataset is in Insert or Edit, and isNew() and isOpen() go by that state alone.
    if (query_->isEmpty())
        query_->insert();
    else
        query_->edit();
}

void ReductionHistory::close()
{
    query_->cancel();
    query_->close();
}

bool ReductionHistory::isOpen() const
{
    return query_->state() == Dataset::State::Edit || query_->state() == Dataset::State::Insert;
}

bool ReductionHistory::isNew() const
{
    return query_->state() == Dataset::State::Insert;
}

void ReductionHistory::set(const char *name, const QVariant &value)
{
    query_->setField(column(name), value);
}

void ReductionHistory::setBefore(const std::optional<Decimal> &interest, const Decimal &tax)
{
    // A row found by open() keeps the amounts from before its first reduction; reducing again must
    // not replace them with later ones.
    if (!isNew())
        return;
    if (interest)
        set("BULAMA", interest->toVariant());
    set("RPLAMA", tax.toVariant());
}

void ReductionHistory::setAfter(const Decimal &reduction, const std::optional<Decimal> &interest, const Decimal &tax)
{
    set("RPRING", reduction.toVariant());
    if (interest)
        set("BUBARU", interest->toVariant());
    set("RPBARU", tax.toVariant());
}

void ReductionHistory::setDate(const QDate &date)
{
    const std::optional<DateTriple> t = PecahTanggal(date);
    // A date that cannot be split leaves the three columns as they were.
    if (!t)
        return;
    set("THRING", t->year2);
    set("BLRING", t->month);
    set("HRRING", t->day);
}

void ReductionHistory::copyRecord(const Dataset &record)
{
    QStringList columns = copiedColumns();
    if (match_ != Match::Location)
        columns += monthlyOnlyColumns();
    for (const QString &name : columns)
        query_->setField(kPrefix + name, record.field(name));
}

// Names the lock after the match mode and its values: NOPOK 1234, THP 24 and BLP 3 under Month
// give refhistkeringanan/bulan/1234/24/3.
QString ReductionHistory::lockScope() const
{
    QString name;
    switch (match_) {
    case Match::Month: name = QStringLiteral("bulan"); break;
    case Match::Location: name = QStringLiteral("lokasi"); break;
    case Match::Record: name = QStringLiteral("rekaman"); break;
    }
    QStringList parts{QStringLiteral("refhistkeringanan"), name};
    for (const auto &[column, value] : conditions())
        parts << value.toString();
    return parts.join(QLatin1Char('/'));
}

// Returns false when a row for the same reduction has appeared since open() found none. The lock
// is taken before the query, as a row inserted between the two would go unseen. A row already
// being edited needs no such check.
bool ReductionHistory::claim()
{
    const QSqlDatabase db = query_->database();
    dialect::lockScope(db, lockScope());
    if (!isNew())
        return true;
    QVariantList values;
    for (const auto &[column, value] : conditions())
        values << value;
    QSqlQuery taken = runSql(db, QStringLiteral("SELECT id FROM refhistkeringanan WHERE %1").arg(where(false)), values);
    return !taken.next();
}

void ReductionHistory::write()
{
    if (!isOpen())
        throw DbError(QStringLiteral("refhistkeringanan: no reduction being recorded"));
    // an existing row writes only what changed, so its amounts before the
    // reduction, never set on it, stay as they are
    query_->post();
}
