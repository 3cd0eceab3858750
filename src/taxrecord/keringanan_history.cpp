/*
 * Keeps the history row of one tax record's reduction in a dataset from opening to saving. open()
 * finds the row by conditions that depend on the Match value and goes into edit, or into insert
 * when there is none; that state is later what isOpen() and isNew() report. The setters and
 * copyRecord() then fill the row, figuresRefusal() checks it, and inside the caller's transaction
 * claim() must come before write(). The same key conditions serve the search, the lock name and
 * the check for a rival row, so the three agree.
 */
#include "taxrecord/keringanan_history.h"

#include "common/date_triple.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"
#include "ui/stored_figures.h"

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

// Copied by all but the advertising reductions.
const QStringList &monthlyOnlyColumns()
{
    static const QStringList columns{"PAJAKP", "PCRING"};
    return columns;
}

// The figures of the row, by the names the reduction panels give them.
const struct {
    const char *column;
    const char *name;
    StoredFigure::Kind kind;
} kHistoryFigures[] = {
    {"NORING", "No Reg. Keringanan", StoredFigure::Kind::Amount},
    {"PCRING", "Keringanan", StoredFigure::Kind::Percent},
    {"RPRING", "Keringanan", StoredFigure::Kind::Amount},
    {"BULAMA", "Bunga", StoredFigure::Kind::Amount},
    {"RPLAMA", "Pajak", StoredFigure::Kind::Amount},
    {"BUBARU", "Bunga", StoredFigure::Kind::Amount},
    {"RPBARU", "Pajak", StoredFigure::Kind::Amount},
};

} // namespace

ReductionHistory::ReductionHistory(Dataset *query, Match match, int taxKind)
    : query_(query)
    , match_(match)
    , taxKind_(taxKind)
{
}

// The order of the conditions matters, as callers number or bind the values by position.
// Match::Location, for example, gives NOPOK, THP and KE.
QList<QPair<QString, QVariant>> ReductionHistory::keyConditions() const
{
    QList<QPair<QString, QVariant>> conditions{{column("NOPOK"), key_.nopok}, {column("THP"), key_.thp}};
    // Lets a stored NULL count as 0, so a row without a location number is found with ke 0.
    const auto zeroWhenEmpty = [](const char *name) { return QStringLiteral("COALESCE(%1, 0)").arg(column(name)); };
    switch (match_) {
    case Match::Month: conditions.append({column("BLP"), key_.blp}); break;
    case Match::Location: conditions.append({zeroWhenEmpty("KE"), ke_}); break;
    case Match::Record:
        conditions.append({{zeroWhenEmpty("BLP"), key_.blp},
                           {zeroWhenEmpty("HRP"), key_.hrp},
                           {zeroWhenEmpty("KE"), ke_},
                           {column("AYT"), taxKind_}});
        break;
    }
    return conditions;
}

QString ReductionHistory::keyWhere() const
{
    QStringList where;
    for (const auto &[expression, value] : keyConditions())
        where << expression + QStringLiteral(" = ?");
    return where.join(QStringLiteral(" AND "));
}

void ReductionHistory::open(const TaxRecordKey &key, int ke)
{
    key_ = key;
    ke_ = ke;
    QStringList where;
    const QList<QPair<QString, QVariant>> conditions = keyConditions();
    // Each condition gets the parameter of its position, :k0, :k1 and so on; the loop that sets
    // the values below must count the same way.
    for (qsizetype i = 0; i < conditions.size(); ++i)
        where << QStringLiteral("%1 = :k%2").arg(conditions[i].first).arg(i);
    // Should several rows match, the one with the lowest id comes first.
    query_->setSql(QStringLiteral("SELECT * FROM refhistkeringanan WHERE %1 ORDER BY id").arg(where.join(" AND ")));
    query_->setUpdateTable(QStringLiteral("refhistkeringanan"));
    for (qsizetype i = 0; i < conditions.size(); ++i)
        query_->setParam(QStringLiteral("k%1").arg(i), conditions[i].second);
    query_->open();
    // This choice decides isNew(), and with it whether setBefore() keeps amounts and claim() looks
    // for a rival row.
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
    // On an existing row the amounts now on the record are already reduced, so they must not
    // replace the first ones.
    if (!isNew())
        return;
    if (interest)
        set("BULAMA", interest->toVariant());
    set("RPLAMA", tax.toVariant());
}

void ReductionHistory::setAfter(const Decimal &reduction, const std::optional<Decimal> &interest, const Decimal &tax)
{
    set("RPRING", reduction.toVariant());
    // Without an interest the column is left untouched, not set to 0.
    if (interest)
        set("BUBARU", interest->toVariant());
    set("RPBARU", tax.toVariant());
}

void ReductionHistory::setDate(const QDate &date)
{
    // A date that cannot be split leaves all three parts alone, so the triple is never half
    // changed.
    const std::optional<DateTriple> t = PecahTanggal(date);
    if (!t)
        return;
    set("THRING", t->year2);
    set("BLRING", t->month);
    set("HRRING", t->day);
}

void ReductionHistory::copyRecord(const Dataset &record)
{
    QStringList columns = copiedColumns();
    // Only Match::Month rows take these two; the list is a local copy, so the shared one does not
    // grow.
    if (match_ == Match::Month)
        columns += monthlyOnlyColumns();
    for (const QString &name : columns)
        query_->setField(kPrefix + name, record.field(name));
}

QString ReductionHistory::figuresRefusal() const
{
    QList<StoredFigure> figures;
    for (const auto &f : kHistoryFigures) {
        const QVariant v = query_->field(column(f.column));
        // An empty box is passed on as no value, apart from a figure of 0.
        const bool empty = v.isNull() || v.toString().trimmed().isEmpty();
        figures.append({QString::fromLatin1(f.name), empty ? std::nullopt : Decimal::fromVariant(v), f.kind});
    }
    return storedFiguresRefusal(figures);
}

QString ReductionHistory::lockScope() const
{
    // The name joins the kind and the key values: location 2 of taxpayer 125 in 2025 gives
    // "refhistkeringanan/lokasi/125/2025/2". Writers of the same key thus ask for the same lock.
    QStringList values;
    for (const auto &[expression, value] : keyConditions())
        values << value.toString();
    // Indexed by the enum's value, so the order must follow Match: Month, Location, Record.
    static const char *const kinds[] = {"bulan", "lokasi", "rekaman"};
    return QStringLiteral("refhistkeringanan/%1/%2").arg(kinds[static_cast<int>(match_)], values.join('/'));
}

bool ReductionHistory::claim()
{
    const QSqlDatabase db = query_->database();
    // The lock comes before the search; otherwise two workstations could both find no row and both
    // append one.
    dialect::lockScope(db, lockScope());
    // An existing row is only updated, so there is no rival to look for.
    if (!isNew())
        return true;
    QVariantList values;
    for (const auto &[expression, value] : keyConditions())
        values << value;
    // Asks the database afresh, because the row may have been appended since open() found none.
    QSqlQuery taken = runSql(db, QStringLiteral("SELECT id FROM refhistkeringanan WHERE %1").arg(keyWhere()), values);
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
