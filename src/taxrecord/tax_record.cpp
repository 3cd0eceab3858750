/*
 * Finds, edits and saves one row of a tax table through a Dataset that the window shares. The
 * setters change only the dataset's fields; save checks the figures and then does everything else
 * in one transaction: it removes a replaced placeholder, checks the key or the lock, posts the row
 * and writes the audit text. When a step fails with a DbError, the dataset is put back as it was
 * so that the user can try again. replaceOnSave has to run while the dataset still stands on the
 * placeholder, and a later find forgets it.
 */
#include "taxrecord/tax_record.h"

#include "common/date_triple.h"
#include "common/decimal.h"
#include "common/tax_kind.h"
#include "db/audit.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/first_row.h"
#include "db/kept_statements.h"
#include "db/transaction.h"
#include "taxrecord/money_gate.h"
#include "taxrecord/record_money.h"
#include "taxrecord/record_rows.h"
#include "taxrecord/tax_table_check.h"
#include "ui/date_box.h"
#include "ui/office_texts.h"
#include "ui/stored_figures.h"

#include <QPair>
#include <QSqlQuery>
#include <QVector>

#include <optional>

namespace {

using Snapshot = QVector<QPair<QString, QVariant>>;

// A 0 counts as filled; only null and empty text do not.
bool filled(const QVariant &v)
{
    return !v.isNull() && !v.toString().isEmpty();
}

// An empty column reads as 0, as every reader of the key does.
int number(const QVariant &v)
{
    return v.toString().trimmed().isEmpty() ? 0 : v.toInt();
}

// The figures of a tax record checked before every save, whichever window
// computed them, by the names the return windows give them.
const struct {
    // A column the open table lacks is skipped, so this one list serves the tables of all the
    // taxes.
    const char *column;
    // Used in messages unless the window supplied its own name for the column.
    const char *name;
    StoredFigure::Kind kind;
} kRecordFigures[] = {
    {"RPOMZ", "Omset Bulanan", StoredFigure::Kind::Amount},
    {"RPOMT", "Omset Harian", StoredFigure::Kind::Money},
    {"JUMHR", "Jumlah Hari", StoredFigure::Kind::Amount},
    {"TARIFPC", "Tarif", StoredFigure::Kind::Percent},
    {"PCRING", "Keringanan", StoredFigure::Kind::Percent},
    {"RPRING", "Keringanan", StoredFigure::Kind::Money},
    {"PAJAK", "Pajak", StoredFigure::Kind::Money},
    {"BUSPT", "Bunga", StoredFigure::Kind::Money},
    {"LUAST", "Luas Tanah (Bumi)", StoredFigure::Kind::Amount},
    {"LUASB", "Luas Bangunan", StoredFigure::Kind::Amount},
    {"NJOPT", "NJOP Tanah", StoredFigure::Kind::Money},
    {"NJOPB", "NJOP Bangunan", StoredFigure::Kind::Money},
    {"NIPASAR", "Nilai Pasar / Nilai Jual Beli", StoredFigure::Kind::Money},
    {"HARGAT", "Harga Tanah", StoredFigure::Kind::Amount},
    {"HARGAB", "Harga Bangunan", StoredFigure::Kind::Amount},
    {"NJPBB", "NJOP PBB", StoredFigure::Kind::Amount},
    // advertising
    {"JUMREK", "Jumlah Reklame", StoredFigure::Kind::Amount},
    {"NAIK", "Tinggi Rek.", StoredFigure::Kind::Amount},
    {"PANJANG", "Panjang", StoredFigure::Kind::Amount},
    {"LEBAR", "Lebar", StoredFigure::Kind::Amount},
    {"JUHR", "Lama Pemasangan", StoredFigure::Kind::Amount},
    {"NITI", "Nilai Strategis", StoredFigure::Kind::Amount},
    {"NILAIKONTRAK", "Nilai Kontrak", StoredFigure::Kind::Amount},
    {"PCRINGAN", "Keringanan", StoredFigure::Kind::Percent},
    {"RPRINGAN", "Keringanan", StoredFigure::Kind::Amount},
    // groundwater
    {"VOLUM", "Volume", StoredFigure::Kind::Amount},
    {"NPNA1", "NPA", StoredFigure::Kind::Amount},
};

// An empty `columns` list means every figure the record has; otherwise only the named ones are
// collected.
QList<StoredFigure> recordFigures(const Dataset &record, const QHash<QString, QString> &names,
                                  const QStringList &columns = {})
{
    QList<StoredFigure> figures;
    for (const auto &f : kRecordFigures) {
        const QString column = QString::fromLatin1(f.column);
        if (!record.hasField(column) || (!columns.isEmpty() && !columns.contains(column)))
            continue;
        const QVariant v = record.field(column);
        // An empty column is passed on as no value rather than as 0.
        const std::optional<Decimal> value = filled(v) ? Decimal::fromVariant(v) : std::nullopt;
        figures.append({names.value(column, QString::fromLatin1(f.name)), value, f.kind});
    }
    return figures;
}

// The record's figures as edited differ from those stored: the save changes
// its tax or what the tax is computed from. An empty figure reads as 0.
bool figuresChanged(const Dataset &edited, const QSqlRecord &stored)
{
    // Compared as decimals, not as text, so going from an empty figure to 0 is no change. Edits
    // outside the table above, such as a date, do not count either.
    const auto amount = [](const QVariant &v) { return Decimal::fromVariant(v).value_or(Decimal()); };
    for (const auto &f : kRecordFigures) {
        const QString column = QString::fromLatin1(f.column);
        if (edited.hasField(column) && stored.contains(column)
            && amount(edited.field(column)) != amount(stored.value(column)))
            return true;
    }
    return false;
}

// Keeps the id with the other values, because restore needs it to find an edited row again.
Snapshot snapshot(const Dataset *query)
{
    Snapshot values;
    for (const QString &name : query->fieldNames())
        values.append({name, query->field(name)});
    return values;
}

// Puts the query back into the state and values it had before a failed save
// (the post may have taken the row into the dataset although the
// transaction was rolled back).
void restore(Dataset *query, Dataset::State state, const Snapshot &values)
{
    // The state is unchanged when the failure came before the post took effect; the dataset then
    // still holds the user's values and needs nothing.
    if (query->state() == state)
        return;
    QVariant id;
    for (const auto &[name, value] : values)
        if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            id = value;
    // Reads the stored rows again before the user's values are laid over them.
    query->open();
    if (state == Dataset::State::Insert) {
        query->insert();
    } else {
        // When the row is no longer in the result, the dataset stays open without an edit, as
        // there is nothing to put the values on.
        if (!query->locate(QStringLiteral("id"), id))
            return;
        query->edit();
    }
    // The id only serves to locate the row and is not written back.
    for (const auto &[name, value] : values)
        if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) != 0)
            query->setField(name, value);
}

} // namespace

// Only the year and month of `period` are used, the year counted from 2000: any date in March 2024
// with day 0 gives THP 24, BLP 3, HRP 0. openRecordForChange adds the 2000 again.
TaxRecordKey TaxRecordKey::of(int nopok, const QDate &period, int day)
{
    return {nopok, period.year() - 2000, period.month(), day};
}

TaxRecord::TaxRecord(Dataset *query, const QString &table)
    : query_(query)
    , table_(table.toLower())
{
    // Checked here, before the name is put into the text of any statement. The lower-case form
    // also matters to keyTaken, which compares it with "sptre".
    requireTaxTable(table_);
}

QString TaxRecord::unlockedCondition()
{
    // The SQL counterpart of isLocked, evaluated on the stored row instead of the values in the
    // dataset. Change the two together, or a window and its save will disagree about what is
    // locked.
    return QStringLiteral("NOT %1 AND NOSKP IS NULL").arg(record_money::paymentLocks(QString()));
}

void TaxRecord::find(const TaxRecordKey &key)
{
    // A placeholder remembered from an earlier search must not be deleted by the save of another
    // record.
    replacedId_.clear();
    // An empty HRP matches day 0, as a monthly record may hold either. The lowest KE comes first,
    // an empty one counting as 0.
    query_->setSql(QStringLiteral("SELECT * FROM %1 WHERE NOPOK = :nopok AND THP = :thp AND BLP = :blp "
                                  "AND COALESCE(HRP, 0) = :hrp ORDER BY COALESCE(KE, 0), id")
                       .arg(table_));
    query_->setUpdateTable(table_);
    query_->setParam(QStringLiteral("nopok"), key.nopok);
    query_->setParam(QStringLiteral("thp"), key.thp);
    query_->setParam(QStringLiteral("blp"), key.blp);
    query_->setParam(QStringLiteral("hrp"), key.hrp);
    query_->open();
}

bool TaxRecord::isEmpty() const
{
    // A query that was never opened counts as empty, so this may be asked before find.
    return !query_->isOpen() || query_->isEmpty();
}

// Empty parts read as 0, which agrees with the COALESCE in find: a key taken from a record finds
// that record again.
TaxRecordKey TaxRecord::key() const
{
    return {number(query_->field(QStringLiteral("NOPOK"))), number(query_->field(QStringLiteral("THP"))),
            number(query_->field(QStringLiteral("BLP"))), number(query_->field(QStringLiteral("HRP")))};
}

void TaxRecord::setKey(const TaxRecordKey &key, bool daily)
{
    query_->setField(QStringLiteral("NOPOK"), key.nopok);
    query_->setField(QStringLiteral("THP"), key.thp);
    query_->setField(QStringLiteral("BLP"), key.blp);
    // For a monthly record HRP is not written at all and keeps whatever the dataset holds.
    if (daily)
        query_->setField(QStringLiteral("HRP"), key.hrp);
}

bool TaxRecord::isLocked() const
{
    // Judges the values loaded in the dataset, which can be older than the stored row; save asks
    // the database again through stillUnlocked.
    return record_money::paymentLocks(query_->field(QStringLiteral("NOSSP")), query_->field(QStringLiteral("RPSSP")))
           || filled(query_->field(QStringLiteral("NOSKP")));
}

bool TaxRecord::isPlaceholder(const PlaceholderRule &rule) const
{
    const QVariant entryDay = query_->field(QStringLiteral("HRESPT"));
    const QVariant turnover = query_->field(QStringLiteral("RPOMZ"));
    if (!rule.emptyMarksAccepted && (!filled(entryDay) || !filled(turnover)))
        return false;
    // An empty day reaches this line only when the rule accepts empty marks. With the strict rule
    // HRESPT 0 passes, while 1 or 12 does not.
    const bool dayAccepted = !filled(entryDay) || rule.entryDays.contains(entryDay.toInt());
    // Compared as text, so two empty months also match.
    const bool monthAccepted = !rule.entryMonthIsPeriodMonth
                               || query_->fieldText(QStringLiteral("BLESPT"))
                                      == query_->fieldText(QStringLiteral("BLP"));
    const std::optional<Decimal> amount = Decimal::fromVariant(turnover);
    return dayAccepted && monthAccepted && query_->field(QStringLiteral("HRSPT")).toString() == QLatin1String("1")
           && amount && amount->isZero();
}

void TaxRecord::replaceOnSave()
{
    // The id and key are copied because the dataset will hold the new record when save needs them.
    // Nothing is deleted yet.
    replacedId_ = query_->field(QStringLiteral("id"));
    replacedKey_ = key();
}

bool TaxRecord::deletePlaceholder(const QVariant &id, const TaxRecordKey &k, const QString &operatorName) const
{
    // only while it is still an unlocked placeholder without turnover, and
    // no money of its SKPDKB or plan is left without it
    if (!money_gate::recordMayGo(query_->database(), table_, id.toLongLong()))
        return false;
    // The marks and the lock are tested again in the DELETE itself, since the row may have changed
    // after the window recognised it as a placeholder.
    QSqlQuery removed = runSql(query_->database(),
                               QStringLiteral("DELETE FROM %1 WHERE id = ? AND HRSPT = 1 AND COALESCE(RPOMZ, 0) = 0 "
                                              "AND %2")
                                   .arg(table_, unlockedCondition()),
                               {id});
    // No row deleted means it is gone or no longer a placeholder. save then goes on to keyTaken,
    // which reports a duplicate if a row with the new record's key is still there.
    if (removed.numRowsAffected() != 1)
        return false;
    SimpanHistoriProses(
        QStringLiteral("Hapus Data Teguran %1 TH:%2 BL:%3 Nopok :%4").arg(table_).arg(k.thp).arg(k.blp).arg(k.nopok),
        operatorName, office_texts::auditDeleteRecord());
    return true;
}

// The suffix completes three column names: "SPT" reads THSPT, BLSPT and HRSPT. If any of them is
// empty or 0 the result is an invalid date, not a partial one.
QDate TaxRecord::date(const QString &suffix) const
{
    const QVariant year = query_->field(QStringLiteral("TH") + suffix);
    const QVariant month = query_->field(QStringLiteral("BL") + suffix);
    const QVariant day = query_->field(QStringLiteral("HR") + suffix);
    if (number(year) == 0 || number(month) == 0 || number(day) == 0)
        return QDate();
    return GabungTanggal(year, month, day);
}

bool TaxRecord::setDate(const QString &suffix, const QDate &date)
{
    // The date is split before the first field is written, so a date that cannot be split leaves
    // all three columns unchanged.
    const std::optional<DateTriple> t = PecahTanggal(date);
    if (!t)
        return false;
    query_->setField(QStringLiteral("TH") + suffix, t->year2);
    query_->setField(QStringLiteral("BL") + suffix, t->month);
    query_->setField(QStringLiteral("HR") + suffix, t->day);
    return true;
}

bool TaxRecord::stillUnlocked(const QVariant &id) const
{
    // a conditional update: it also holds the row until the transaction ends
    QSqlQuery q = runSql(
        query_->database(),
        QStringLiteral("UPDATE %1 SET NOSSP = NOSSP WHERE id = ? AND %2").arg(table_, unlockedCondition()), {id});
    // NOSSP is set to its own value, so the count has to be of rows matched, not of rows whose
    // content changed.
    if (q.numRowsAffected() == 1)
        return true;
    // No row updated can mean locked or deleted; this query tells them apart. Locked returns
    // false, and a missing row is an error, because there is nothing left to save to.
    QSqlQuery exists = runSql(query_->database(), QStringLiteral("SELECT id FROM %1 WHERE id = ?").arg(table_), {id});
    if (!exists.next())
        throw DbError(office_texts::changedElsewhere());
    return false;
}

bool TaxRecord::keyTaken() const
{
    // Asked for new records only: before the post, and once more after a failed one. Empty HRP and
    // KE count as 0 on both sides, so a null day and day 0 collide, while records with different
    // KE may share the rest of the key.
    QString sql = QStringLiteral("SELECT id FROM %1 WHERE NOPOK = ? AND THP = ? AND BLP = ? "
                                 "AND COALESCE(HRP, 0) = ? AND COALESCE(KE, 0) = ?")
                      .arg(table_);
    QVariantList values{query_->field(QStringLiteral("NOPOK")), query_->field(QStringLiteral("THP")),
                        query_->field(QStringLiteral("BLP")), number(query_->field(QStringLiteral("HRP"))),
                        number(query_->field(QStringLiteral("KE")))};
    // advertising records of other kind letters share the rest of the key
    if (table_ == QLatin1String("sptre")) {
        sql += QStringLiteral(" AND COALESCE(KDRE, '') = ?");
        // Appended last, like its condition, because the values are bound by position.
        values << query_->fieldText(QStringLiteral("KDRE"));
    }
    QSqlQuery own;
    return runKept(own, query_->database(), sql, values).next();
}

// Payment slips in setbpd and ledger rows in seto are found through values of the record. An edit
// that changes those values would leave the rows behind, so it is refused once such rows exist;
// other edits pass without searching the two tables.
void TaxRecord::requireOwnRowsKept() const
{
    const QSqlDatabase db = query_->database();
    const QSqlRecord stored = firstRow(db, QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table_),
                                       {query_->field(QStringLiteral("id"))});
    if (stored.isEmpty())
        return; // gone: the save's own check tells
    // Starts from the stored row and lays the dataset's fields over it, so a column the dataset
    // does not hold keeps its stored value and cannot look changed.
    QSqlRecord edited = stored;
    for (int i = 0; i < edited.count(); ++i)
        if (query_->hasField(edited.fieldName(i)))
            edited.setValue(i, query_->field(edited.fieldName(i)));
    const auto sameRows = [](const RowCondition &a, const RowCondition &b) {
        // Trimmed text is compared, so padding or a different number type does not count as a
        // change.
        for (qsizetype i = 0; i < a.values.size(); ++i)
            if (a.values.at(i).toString().trimmed() != b.values.at(i).toString().trimmed())
                return false;
        return true;
    };
    const RowCondition slips = rowsOnRecordAccount(stored);
    const RowCondition ledgerRows = ledgerRowsOfRecord(stored);
    if (sameRows(slips, rowsOnRecordAccount(edited)) && sameRows(ledgerRows, ledgerRowsOfRecord(edited)))
        return;
    // Searches with the stored values, since existing payment rows carry those and not the edited
    // ones. The slip values come first to match the order of the placeholders.
    QSqlQuery held = runSql(db,
                            QStringLiteral("SELECT 1 FROM setbpd WHERE %1 UNION ALL SELECT 1 FROM seto WHERE %2")
                                .arg(slips.sql, ledgerRows.sql),
                            slips.values + ledgerRows.values);
    if (held.next())
        throw DbError(office_texts::accountHasPayments());
}

QString TaxRecord::figuresRefusal(const QStringList &columns) const
{
    // Uses the same figures and names as the check inside save, so a window can show the refusal
    // before it tries to save.
    return storedFiguresRefusal(recordFigures(*query_, figureNames_, columns));
}

void TaxRecord::requireFiguresStorable() const
{
    requireStorable(recordFigures(*query_, figureNames_));
}

// Duplicate and Locked are ordinary results, while other failures throw a DbError. An early return
// leaves the transaction uncommitted, so a placeholder deleted in it is still there afterwards,
// and the dataset stays in insert or edit because nothing was posted.
TaxRecord::SaveResult TaxRecord::save(const QString &auditText, const QString &operatorName,
                                      const std::function<void(const QVariant &)> &alsoWrite)
{
    const Dataset::State state = query_->state();
    if (state != Dataset::State::Insert && state != Dataset::State::Edit)
        throw DbError(QStringLiteral("%1: no record being edited").arg(table_));
    const bool inserting = state == Dataset::State::Insert;
    requireFiguresStorable(); // after the window's last computation, before the write
    // Taken before the transaction starts, while the dataset still holds exactly what the user
    // entered.
    const Snapshot before = snapshot(query_);
    // Reset first, so that a save that fails does not report the removal made by an earlier one.
    placeholderRemoved_ = false;
    try {
        Transaction tx(query_->database());
        // a placeholder goes with the save that replaces it, never before
        const bool removed = inserting && replacedId_.isValid()
                             && deletePlaceholder(replacedId_, replacedKey_, operatorName);
        // an edit takes the record's money lock before it holds the row, as
        // every writer of its money does
        std::optional<money_gate::Passage> gate;
        // A new record has no stored row yet, so only an edit passes the gate; for an insert
        // `gate` stays empty and moneyChanged below is false.
        if (!inserting)
            gate = money_gate::enterTaxChange(query_->database(), table_,
                                              query_->field(QStringLiteral("id")).toLongLong());
        // Must follow the placeholder's deletion: the placeholder usually has the key of the
        // record replacing it and would be found as a duplicate.
        if (inserting ? keyTaken() : !stillUnlocked(query_->field(QStringLiteral("id"))))
            return inserting ? SaveResult::Duplicate : SaveResult::Locked;
        // Runs after stillUnlocked, when the row is already held and its stored values can no
        // longer change under the comparison.
        if (!inserting)
            requireOwnRowsKept();
        // once money of the return, its STPD or its SKPDKB was received (an
        // interest alone included) the tax it was taken on stays as it is
        const bool moneyChanged = gate && figuresChanged(*query_, gate->record);
        // A refused verdict blocks only a change of figures; an edit that leaves them alone, for
        // example of a date, is still saved.
        if (moneyChanged && gate->verdict == money_gate::Verdict::Refused)
            return SaveResult::Locked;
        query_->post();
        // Reported after the post and only when figures changed, so it runs with the new row
        // already written.
        if (moneyChanged)
            money_gate::passed(query_->database(), table_, *gate);
        // Runs after the post, when a new record's row exists, and before the commit, so a DbError
        // thrown by the callback undoes the record as well.
        if (alsoWrite)
            alsoWrite(query_->field(QStringLiteral("id")));
        if (!auditText.isEmpty())
            SimpanHistoriProses(auditText, operatorName,
                                inserting ? office_texts::auditInput() : office_texts::auditUpdate());
        tx.commit();
        // Cleared only after the commit: when a save fails, the placeholder is still remembered
        // and the next attempt removes it.
        replacedId_.clear();
        placeholderRemoved_ = removed;
    } catch (const DbError &) {
        // The Transaction object has already been destroyed when the handler runs, so the rows are
        // read again without the failed changes. This must also precede keyTaken, which takes the
        // key from the dataset's fields.
        restore(query_, state, before);
        // the unique key turned the second of two new records away
        if (inserting && keyTaken())
            return SaveResult::Duplicate;
        throw;
    }
    return SaveResult::Saved;
}

void showDates(const TaxRecord &record, const DateColumns &dates)
{
    for (const auto &[box, suffix] : dates)
        box->setValue(record.date(QString::fromLatin1(suffix)));
}

void writeDates(TaxRecord &record, const DateColumns &dates)
{
    // An empty box leaves the stored date as it is; emptying a box does not clear the columns.
    for (const auto &[box, suffix] : dates)
        if (!box->isEmpty())
            record.setDate(QString::fromLatin1(suffix), box->value());
}

void writeTaxpayerColumns(Dataset *record, const Dataset &taxpayer)
{
    // The record's column comes first and the taxpayer's second; the last two differ in name, so
    // KEC is filled from BKEC and KEL from BKEL.
    const QList<QPair<const char *, const char *>> identity{
        {"PR", "PR"}, {"GOL", "GOL"}, {"KEC", "BKEC"}, {"KEL", "BKEL"}};
    for (const auto &[column, taxpayerColumn] : identity)
        record->setField(QString::fromLatin1(column), taxpayer.field(QString::fromLatin1(taxpayerColumn)));
}

void writeTaxpayerIdentity(Dataset *record, const Dataset &taxpayer)
{
    writeTaxpayerColumns(record, taxpayer);
    // Both columns copy PAJAK as it is at this moment, so the tax must be written into the record
    // before this call.
    record->setField(QStringLiteral("RPSKP"), record->field(QStringLiteral("PAJAK")));
    record->setField(QStringLiteral("RPSSKP"), record->field(QStringLiteral("PAJAK")));
}

// With account name "Hotel", THP 24, BLP 3, GOL 3, NOPOK 1201, KEC 2 and KEL 5, the prefix is
// followed by "Hotel TH:24 BL:3 Berhasil, Nopok :3.1201.2.5". The values come from the record, so
// its key and taxpayer columns must be filled first.
QString entryAuditText(const Dataset &record, const QString &accountName, const QString &prefix)
{
    const auto text = [&](const char *field) { return record.fieldText(QString::fromLatin1(field)); };
    return prefix + accountName + QStringLiteral(" TH:") + text("THP") + QStringLiteral(" BL:") + text("BLP")
           + QStringLiteral(" Berhasil, Nopok :") + text("GOL") + QLatin1Char('.') + text("NOPOK") + QLatin1Char('.')
           + text("KEC") + QLatin1Char('.') + text("KEL");
}
