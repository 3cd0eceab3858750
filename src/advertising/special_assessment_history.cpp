/*
 * Keeps the history row of one assessed record in a borrowed dataset from loading until it is
 * posted. open() leaves the dataset in edit or insert, the setters fill the row, claim() checks
 * inside the saving transaction that a new row is still allowed, and write() posts it. The
 * dataset's state alone tells whether a row is being worked on.
 */
#include "advertising/special_assessment_history.h"

#include "common/date_triple.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/dialect.h"

#include <QSqlQuery>

namespace {

QString column(const char *name)
{
    // Callers use the short names: "NOSKP" becomes REFHISTSKPDKHUSUS_NOSKP.
    return QStringLiteral("REFHISTSKPDKHUSUS_") + QString::fromLatin1(name);
}

} // namespace

SpecialAssessmentHistory::SpecialAssessmentHistory(Dataset *query)
    : query_(query)
{
}

void SpecialAssessmentHistory::open(const Dataset &record)
{
    // Kept because claim() needs the id again to lock and look up the same record.
    recordId_ = record.field(QStringLiteral("id"));
    query_->setSql(QStringLiteral("SELECT * FROM refhistskpdkhusus WHERE REFHISTSKPDKHUSUS_SPTRE_ID = :record"));
    query_->setUpdateTable(QStringLiteral("refhistskpdkhusus"));
    query_->setParam(QStringLiteral("record"), recordId_);
    query_->open();
    if (query_->isEmpty()) {
        query_->insert();
        // Only an appended row takes RPLAMA from the record; an existing one keeps its stored
        // amount until setAmounts() replaces it.
        setField("RPLAMA", record.field(QStringLiteral("PAJAK")));
    } else {
        query_->edit();
    }
    const QVariant issued = record.field(QStringLiteral("NOUSKP"));
    setField("NOSKP", issued);
    // A missing number stays null here instead of turning into an empty text.
    setField("NOSURAT", issued.isNull() ? QVariant() : QVariant(issued.toString()));
}

void SpecialAssessmentHistory::close()
{
    // The pending insert or edit is given up first, so closing finds nothing unsaved.
    query_->cancel();
    query_->close();
}

// True only while a row is in edit or insert. A dataset that is open just for reading counts as
// not open here.
bool SpecialAssessmentHistory::isOpen() const
{
    return query_->state() == Dataset::State::Edit || query_->state() == Dataset::State::Insert;
}

QVariant SpecialAssessmentHistory::field(const char *name) const
{
    return query_->field(column(name));
}

void SpecialAssessmentHistory::setField(const char *name, const QVariant &value)
{
    query_->setField(column(name), value);
}

void SpecialAssessmentHistory::setAmounts(const Decimal &full, const Decimal &paid, const Decimal &net)
{
    setField("RPLAMA", full.toVariant());
    setField("RPSDHBAYAR", paid.toVariant());
    setField("RPBARU", net.toVariant());
}

void SpecialAssessmentHistory::setAssessedOn(const QDate &date)
{
    // A date that cannot be split leaves the three fields as they were.
    const std::optional<DateTriple> t = PecahTanggal(date);
    if (!t)
        return;
    setField("THSKP", t->year2);
    setField("BLSKP", t->month);
    setField("HRSKP", t->day);
}

void SpecialAssessmentHistory::copyRecord(const Dataset &record)
{
    for (const char *name : {"NOPOK", "THP", "BLP", "HRP", "KE", "GOL", "PEND", "PAD", "PJK", "AYT", "JEN", "THPER",
                             "BLPER", "HRPER", "NOPER"})
        setField(name, record.field(QString::fromLatin1(name)));
    // open() finds the row by this field, so an appended row needs it to be found again at the
    // next assessment.
    setField("SPTRE_ID", record.field(QStringLiteral("id")));
}

bool SpecialAssessmentHistory::claim()
{
    const QSqlDatabase db = query_->database();
    // The lock comes before the lookup. Two workstations may both have found no row in open() and
    // be in insert; the later one must see the row the earlier one wrote.
    dialect::lockScope(db, QStringLiteral("refhistskpdkhusus/%1").arg(recordId_.toString()));
    // A row in edit was already there when it was loaded, so writing it cannot add a second one.
    if (query_->state() != Dataset::State::Insert)
        return true;
    return !runSql(db, QStringLiteral("SELECT id FROM refhistskpdkhusus WHERE REFHISTSKPDKHUSUS_SPTRE_ID = ?"),
                   {recordId_})
                .next();
}

void SpecialAssessmentHistory::write()
{
    if (!isOpen())
        throw DbError(QStringLiteral("refhistskpdkhusus: no special assessment being recorded"));
    query_->post();
}
