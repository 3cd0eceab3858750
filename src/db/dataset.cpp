/*
 * Runs a statement on a named connection and holds its rows in memory, with a current row, an edit
 * buffer and a table model for grids. A plain statement is read whole into rows_ and can be
 * edited; a paged one is loaded step by step and is read only. setSql and setPagedSelect close the
 * dataset and clear the parameters, so setParam comes after them and before open. edit or insert
 * fills buffer_, setField changes it, and post writes it at once or, in cached mode, queues it in
 * pending_. applyUpdates then runs that queue in one transaction and brings ids and versions in
 * rows_ up to date.
 */
#include "db/dataset.h"

#include "db/bound_query.h"
#include "db/column_spelling.h"
#include "db/column_widths.h"
#include "db/dataset_paging.h"
#include "db/db_error.h"
#include "db/db_error_texts.h"
#include "db/dialect.h"
#include "db/first_row.h"
#include "db/kept_statements.h"
#include "db/postgres_cursor.h"
#include "db/postgres_statement.h"
#include "db/row_version.h"
#include "db/table_columns.h"
#include "db/transaction.h"
#include "db/typed_text.h"

#include <QSet>
#include <QSqlDriver>
#include <QSqlField>
#include <QTimer>

#include <algorithm>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace dataset_paging;

namespace {

// a cursor unread this long is closed
constexpr int kCursorIdleMs = 10000;

QVector<QVariant> valuesOf(const QSqlRecord &record)
{
    QVector<QVariant> values(record.count());
    for (int i = 0; i < record.count(); ++i)
        values[i] = record.value(i);
    return values;
}

// NULL matches only NULL. Other values are compared as text, so the number 5 and the text "5"
// count as the same whatever types the driver returned.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() != b.isNull())
        return false;
    return a.isNull() || a.toString() == b.toString();
}

// The row as the database holds it after a write: an insert starts at
// version 0, an update adds one.
void followWrite(QSqlRecord &row, bool inserted)
{
    // Keeps the loaded version in step without reading the row again: a row loaded at version 3
    // and saved holds 4 here, and its next save is checked against 4. A NULL version stays NULL.
    const int col = row.indexOf(kRowVersion);
    if (col < 0)
        return;
    if (inserted)
        row.setValue(col, 0);
    else if (!row.isNull(col))
        row.setValue(col, row.value(col).toLongLong() + 1);
}

// The same for a row kept as its values.
void followWrite(QVector<QVariant> &values, int versionCol, bool inserted)
{
    if (versionCol < 0 || versionCol >= values.size())
        return;
    if (inserted)
        values[versionCol] = 0;
    else if (!values[versionCol].isNull())
        values[versionCol] = values[versionCol].toLongLong() + 1;
}

} // namespace

Dataset::Dataset(const QString &name, const QString &connectionName, QObject *parent)
    : QObject(parent)
    , name_(name)
    , connection_(connectionName)
    , cursorIdle_(new QTimer(this))
{
    setObjectName(name);
    cursorIdle_->setSingleShot(true);
    cursorIdle_->setInterval(kCursorIdleMs);
    // Only the cursor is dropped; the pages already loaded stay.
    connect(cursorIdle_, &QTimer::timeout, this, [this] { cursor_.reset(); });
}

Dataset::~Dataset() = default;

QSqlDatabase Dataset::database() const
{
    // With false, a closed connection is handed back as it is instead of being opened by the
    // look-up.
    return QSqlDatabase::database(connection_, false);
}

void Dataset::setSql(const QString &sql)
{
    close();
    sql_ = sql;
    // Clearing both makes this a plain dataset again after a paged select.
    pagedAsSet_ = paged_ = PagedSelect();
    params_.clear();
}

void Dataset::setPagedSelect(const PagedSelect &select)
{
    close();
    // Kept as it was given, because open() restores paged_ from it each time and so drops what the
    // last run made of its working copy.
    pagedAsSet_ = select;
    paged_ = select;
    sql_ = select.sql();
    params_.clear();
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    params_.insert(name.toLower(), value);
}

void Dataset::open()
{
    // Opening an open dataset runs the statement again. The parameters survive this close, but
    // changes still queued in pending_ do not.
    close();
    if (isPaged()) {
        paged_ = pagedAsSet_;
        // There is nothing to choose without id sets or on an engine other than SQLite.
        idSetsChosen_ = pagedAsSet_.idSets.isEmpty() || engineOf(database()) != Engine::SQLite;
        QSqlRecord shape;
        pageAfter_ = {{}};
        stepAfter_.clear();
        exhausted_ = false;
        // a scattered search's cursor, to find the rows where the first page
        // is slow
        startCursor(true);
        // Read before the model's reset begins. If the query throws, the model is not left inside
        // a reset and the dataset stays inactive, as close() left it. The plain branch below keeps
        // the same order.
        PageRows rows = nextPages(1, &shape);
        if (model_)
            model_->beginResetModel();
        setShape(shape);
        pagedRows_ = rows.size();
        pages_.insert(0, std::move(rows));
        keepPage(0);
    } else {
        // A plain dataset has no further pages, so the model never offers to fetch more.
        exhausted_ = true;
        // every row at once: no statement (and no read snapshot of SQLite)
        // stays open after the action that opened the dataset
        QSqlQuery q(database());
        q.setForwardOnly(true);
        prepareOrThrow(q, sql_);
        bindParams(q, sql_, params_);
        execOrThrow(q);
        // Taken from the executed query rather than from a row, so an empty result still has its
        // columns and headings.
        QSqlRecord shape = q.record();
        const int columns = shape.count();
        QVector<Row> rows;
        while (q.isSelect() && q.next()) {
            QVector<QVariant> values(columns);
            for (int i = 0; i < columns; ++i)
                values[i] = q.value(i);
            rows.append({values, 0});
        }
        q.finish();
        if (model_)
            model_->beginResetModel();
        setShape(shape);
        rows_ = std::move(rows);
    }
    if (model_)
        model_->endResetModel();
    // Assigned directly, not through setState, so that stateChanged goes out only after the
    // current row is set and listeners can read it.
    state_ = State::Browse;
    moveTo(loadedRows() == 0 ? -1 : 0);
    emit stateChanged(state_);
    emit opened();
}

void Dataset::close()
{
    // Cleared even when the dataset is inactive, because an open() that threw may have left a
    // cursor or page queries behind.
    pageQueries_.clear();
    postgresPages_.clear();
    cursor_.reset();
    cursorRefused_ = false;
    indexAnswers_.clear();
    firstPlan_ = PagePlan::Unknown;
    pageMs_ = 0;
    cursorAt_ = 0;
    cursorPace_ = pagePace_ = kMostPagesAtOnce * kPageRows;
    stepCutMs_ = kStepCutMs;
    if (state_ == State::Inactive && loadedRows() == 0)
        return;
    // a grid scrolled far held many rows
    const bool heldMany = loadedRows() > kMostPagesAtOnce * kPageRows;
    if (model_)
        model_->beginResetModel();
    exhausted_ = true;
    rows_.clear();
    pages_.clear();
    pagedRows_ = 0;
    pageAfter_.clear();
    stepAfter_.clear();
    cachedPages_.clear();
    // -1 means not counted yet; countRows() asks the database again after the next open.
    count_ = -1;
    // Changes posted in cached mode but not yet applied are lost here, so applyUpdates() has to
    // run before a close or a reopen that should keep them.
    pending_.clear();
    setShape(QSqlRecord());
    buffer_ = QSqlRecord();
    current_ = -1;
    eof_ = bof_ = true;
    if (model_)
        model_->endResetModel();
    setState(State::Inactive);
#ifdef __GLIBC__
    // their rows were freed in many small blocks, some on the cursor's
    // thread: the allocator keeps them from the system otherwise, and the
    // print or preview that follows the search came on top of them
    if (heldMany)
        malloc_trim(0);
#endif
}

// For a paged dataset this is the number of rows loaded so far, not the size of the result.
int Dataset::loadedRows() const
{
    return isPaged() ? pagedRows_ : static_cast<int>(rows_.size());
}

// Runs the statement again and returns to the same record by its id, loading pages until it turns
// up. If the record is gone, or the rows have no id, the old position is used, cut to the new
// length: row 7 of a result that now has five rows becomes row 4.
void Dataset::refresh()
{
    requireOpen();
    const int idCol = fieldIndex(QStringLiteral("id"));
    const QVariant id = current_ >= 0 && idCol >= 0 ? rowValues(current_).value(idCol) : QVariant();
    const int row = current_;
    open();
    if (id.isValid() && !id.isNull() && locate(QStringLiteral("id"), id))
        return;
    if (row >= 0)
        setRecNo(qMin(row, rowCount() - 1));
}

int Dataset::countOf(const QString &countSql) const
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    prepareOrThrow(q, countSql);
    // The count takes the same parameters as the rows, so both see the same search.
    bindParams(q, countSql, params_);
    execOrThrow(q);
    return q.next() ? q.value(0).toInt() : 0;
}

QSqlRecord Dataset::recordOf(const QSqlRecord &shape, const QVector<QVariant> &values)
{
    QSqlRecord record = shape;
    for (int i = 0; i < record.count(); ++i)
        record.setValue(i, values.value(i));
    return record;
}

void Dataset::fetchAll()
{
    while (fetchMore()) {
    }
}

// Loads the whole result to count it, which is costly for a paged dataset; countRows() lets the
// database count instead.
int Dataset::rowCount()
{
    fetchAll();
    return loadedRows();
}

int Dataset::countRows()
{
    requireOpen();
    if (!isPaged())
        return rowCount();
    // Counted once per open; later calls return the kept number.
    if (count_ < 0) {
        // a search read to its end along the order counts as cheaply so
        if (!exhausted_)
            chooseIdSets();
        count_ = countOf(paged_.countSql());
        // the rest's cursor starts at once where the count leaves it rows
        // to read, and goes unopened where a page statement reads them
        if (cursor_ && cursorWanted())
            cursor_->begin();
        else
            cursor_.reset();
    }
    return count_;
}

bool Dataset::isEmpty()
{
    return loadedRows() == 0;
}

void Dataset::moveTo(int row)
{
    // as in the office's old tools: eof turns true only when next() finds no
    // further row, so "while (!eof()) { ...; next(); }" visits the last row
    current_ = row;
    // bof is already true on the first row, while eof waits for a failed next(). Row -1, the empty
    // dataset, sets both.
    bof_ = row <= 0;
    eof_ = row < 0;
    emit currentChanged();
}

// Loads pages until the row is there. A negative row or one past the end returns false and leaves
// the current row and an open edit as they were.
bool Dataset::setRecNo(int row)
{
    requireOpen();
    while (row >= loadedRows() && fetchMore()) {
    }
    if (row < 0 || row >= loadedRows())
        return false;
    // Moving saves an open edit first. If post() throws, the move does not happen and the edit
    // stays open.
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    moveTo(row);
    return true;
}

void Dataset::first()
{
    if (!isEmpty())
        setRecNo(0);
}

void Dataset::next()
{
    requireOpen();
    if (current_ + 1 >= loadedRows())
        fetchMore();
    if (current_ + 1 < loadedRows()) {
        setRecNo(current_ + 1);
    } else {
        // The current row does not change: with three rows, next() on row 2 sets eof and field()
        // still reads row 2.
        eof_ = true;
    }
}

void Dataset::prior()
{
    requireOpen();
    if (current_ > 0)
        setRecNo(current_ - 1);
    else
        bof_ = true;
}

// Loads every remaining page to find the end.
void Dataset::last()
{
    const int n = rowCount();
    if (n > 0)
        setRecNo(n - 1);
}

// Searches from the first row, not from the current one, and loads pages as it goes. Without a
// match the whole result has been loaded, and the current row is unchanged.
bool Dataset::locate(const QString &field, const QVariant &value)
{
    requireOpen();
    const int col = fieldIndex(field);
    if (col < 0)
        return false;
    for (int row = 0;; ++row) {
        if (row >= loadedRows() && !fetchMore())
            return false;
        if (sameValue(rowValues(row).value(col), value))
            return setRecNo(row);
    }
}

void Dataset::setShape(const QSqlRecord &shape)
{
    shape_ = shape;
    // Makes the next write read the update table's columns again.
    updateColumns_.reset();
    fieldIndexes_.clear();
    QStringList names;
    for (int i = 0; i < shape.count(); ++i) {
        names << shape.fieldName(i);
        const QString folded = names.last().toCaseFolded();
        // With two columns of one name, as a join may give, the first one wins, as in
        // QSqlRecord::indexOf.
        if (!fieldIndexes_.contains(folded))
            fieldIndexes_.insert(folded, i);
    }
    // a statement opened again keeps the headings it had: finding them
    // again cost each search a tenth of a millisecond before its first rows
    if (!names.isEmpty() && (names != spelledNames_ || sql_ != spelledSql_)) {
        spelledNames_ = names;
        spelledSql_ = sql_;
        spelledHeadings_ = column_spelling::asWritten(names, sql_);
    }
    // A closed dataset shows no headings, but the spelled ones are kept for the next open.
    headings_ = names.isEmpty() ? QStringList() : spelledHeadings_;
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < shape_.count(); ++i)
        names << shape_.fieldName(i);
    return names;
}

int Dataset::fieldIndex(const QString &name) const
{
    // QSqlRecord compares without letter case, and reads "table.field" too;
    // a name found by a look-up rather than by comparing it with each field
    if (name.contains(QLatin1Char('.')))
        return shape_.indexOf(name);
    return fieldIndexes_.value(name.toCaseFolded(), -1);
}

bool Dataset::hasField(const QString &name) const
{
    return fieldIndex(name) >= 0;
}

// An unknown name throws here, while value() returns an empty value for it. During an edit or
// insert the answer comes from the buffer, so a caller reads back what setField stored.
QVariant Dataset::field(const QString &name) const
{
    const int col = fieldIndex(name);
    if (col < 0)
        throw DbError(QStringLiteral("%1: field '%2' not found").arg(name_, name));
    if (state_ == State::Edit || state_ == State::Insert)
        return buffer_.value(col);
    if (current_ < 0)
        return QVariant();
    return rowValues(current_).value(col);
}

QVariant Dataset::value(int row, const QString &name) const
{
    return value(row, fieldIndex(name));
}

QVariant Dataset::value(int row, int column) const
{
    if (row < 0 || row >= loadedRows() || column < 0 || column >= shape_.count())
        return QVariant();
    // while inserting, the new row is not among the loaded rows yet
    if (row == current_ && state_ == State::Edit)
        return buffer_.value(column);
    if (!isPaged())
        return rows_[row].values.value(column);
    // Views ask for values through the model while they paint, and an exception must not pass
    // through Qt's event handling. The place inside the page is the row number modulo kPageRows.
    try {
        return pageOf(row).value(row % kPageRows, column);
    } catch (const DbError &) {
        return QVariant(); // a dropped page could not be read again: the grid shows it empty
    }
}

// Takes a function, not a text: it is called each time the caption is needed, so the caption can
// follow a label that changes.
void Dataset::setFieldCaption(const QString &name, std::function<QString()> caption)
{
    captions_.insert(name.toLower(), std::move(caption));
}

QString Dataset::fieldCaption(const QString &name) const
{
    const auto found = captions_.constFind(name.toLower());
    const QString caption = found != captions_.cend() ? (*found)() : QString();
    // Without a caption, or with an empty one, the column's name in capitals is used, also in
    // runOp's message about a text that is too long.
    return caption.isEmpty() ? name.toUpper() : caption;
}

// Changes only the buffer; the loaded row and the database keep their values until post().
void Dataset::setField(const QString &name, const QVariant &value)
{
    if (state_ != State::Edit && state_ != State::Insert)
        throw DbError(QStringLiteral("%1: not in edit or insert mode").arg(name_));
    const int col = fieldIndex(name);
    if (col < 0)
        throw DbError(QStringLiteral("%1: field '%2' not found").arg(name_, name));
    buffer_.setValue(col, value);
}

void Dataset::requireOpen() const
{
    if (state_ == State::Inactive)
        throw DbError(QStringLiteral("%1: dataset is closed").arg(name_));
}

// edit(), insert() and deleteRow() call this first, so the code behind them may index rows_
// directly, which a paged dataset does not fill.
void Dataset::requireWritable() const
{
    requireOpen();
    if (isPaged())
        throw DbError(QStringLiteral("%1: the rows of a paged dataset are read only").arg(name_));
}

void Dataset::setState(State s)
{
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged(s);
}

void Dataset::edit()
{
    requireWritable();
    // A second edit() must not refill the buffer, or the values typed so far would be lost.
    if (state_ != State::Browse)
        return;
    if (current_ < 0)
        throw DbError(QStringLiteral("%1: no row to edit").arg(name_));
    buffer_ = recordOf(shape_, rows_[current_].values);
    setState(State::Edit);
}

void Dataset::insert()
{
    requireWritable();
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    buffer_ = shape_;
    // Keeps the columns but sets them to NULL. current_ still points at the row before the insert,
    // so cancel() returns to that row.
    buffer_.clearValues();
    setState(State::Insert);
    emit currentChanged();
}

void Dataset::cancel()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    buffer_ = QSqlRecord();
    setState(State::Browse);
    emit currentChanged();
}

// Reads the columns of the update table at the first write and keeps them until the shape is set
// again. The names are case-folded, so look-ups must fold theirs too.
const Dataset::UpdateColumns &Dataset::updateColumns() const
{
    if (updateTable_.isEmpty())
        throw DbError(QStringLiteral("%1: no table to write to").arg(name_));
    if (!updateColumns_) {
        const QSqlRecord table = tableColumns(database(), updateTable_.toLower());
        if (table.isEmpty())
            throw DbError(QStringLiteral("%1: table %2 not found").arg(name_, updateTable_));
        UpdateColumns columns;
        for (int i = 0; i < table.count(); ++i)
            columns.names.insert(table.fieldName(i).toCaseFolded());
        columns.versioned = columns.names.contains(kRowVersion.toCaseFolded());
        updateColumns_ = std::move(columns);
    }
    return *updateColumns_;
}

// Columns that the update table lacks, such as those joined from another table, are left out. If
// only b of the columns id, a and b differs from the loaded row, an update gets just b.
QStringList Dataset::writableColumns(const QSqlRecord &values, bool onlyChanged) const
{
    const QSet<QString> &table = updateColumns().names;
    QStringList columns;
    for (int i = 0; i < values.count(); ++i) {
        const QString name = values.fieldName(i);
        // the version is never typed: the update names it and moves it on
        if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0
            || name.compare(kRowVersion, Qt::CaseInsensitive) == 0 || !table.contains(name.toCaseFolded()))
            continue;
        if (onlyChanged && current_ >= 0 && sameValue(values.value(i), rows_[current_].values.value(i)))
            continue;
        // An insert leaves out the fields that are NULL, so the table's defaults apply to them.
        if (!onlyChanged && values.isNull(i))
            continue;
        columns << name;
    }
    return columns;
}

// Carries out one write and returns the row's id, which for an insert is the one the database
// gave. post() calls it directly, applyUpdates() once for each queued change.
QVariant Dataset::runOp(const PendingOp &op)
{
    const QSqlDatabase db = database();
    // SQLite would keep a text longer than its column, PostgreSQL refuse it:
    // both refuse it here, before anything is written
    for (const QString &c : op.columns) {
        const QVariant value = op.values.value(c);
        const int width = value.typeId() == QMetaType::QString ? columnWidth(updateTable_, c) : 0;
        if (width > 0 && bindableValue(value).toString().size() > width)
            throw DbError(textTooLongMessage(fieldCaption(c), width));
    }
    const QString table = db.driver()->escapeIdentifier(updateTable_.toLower(), QSqlDriver::TableName);
    auto column = [&](const QString &c) { return db.driver()->escapeIdentifier(c, QSqlDriver::FieldName); };
    switch (op.kind) {
    case OpKind::Update: {
        // Nothing was changed, so nothing is written and the version does not move. post() and
        // applyUpdates() test for the same case before they count the version on.
        if (op.columns.isEmpty())
            return op.id;
        QStringList sets;
        QVariantList values;
        for (const QString &c : op.columns) {
            sets << column(c) + QStringLiteral(" = ?");
            values << op.values.value(c);
        }
        const bool versionedTable = updateColumns().versioned;
        if (versionedTable && op.values.indexOf(kRowVersion) >= 0) {
            updateLoadedRow(db, table, sets, values, op.id, op.values.value(kRowVersion));
            return op.id;
        }
        if (versionedTable)
            sets << kNextRowVersion; // loaded without its version: the write still counts
        // The id is bound last because WHERE follows the SET list. Two changed columns give three
        // values; the version step takes none.
        values << op.id;
        QSqlQuery own;
        const QSqlQuery &updated = runKept(
            own, db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, sets.join(QStringLiteral(", "))),
            values);
        // No row with this id was left to update.
        if (updated.numRowsAffected() == 0)
            throw DbError(QString::fromUtf8(kRowGone));
        return op.id;
    }
    case OpKind::Insert: {
        QStringList cols;
        for (const QString &c : op.columns)
            cols << column(c);
        // An insert with no field filled in still makes a row, from the table's defaults.
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING id").arg(table)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                                      .arg(table, cols.join(QStringLiteral(", ")), placeholderList(cols.size()));
        QVariantList values;
        for (const QString &c : op.columns)
            values << op.values.value(c);
        QSqlQuery own;
        QSqlQuery &inserted = runKept(own, db, sql, values);
        return inserted.next() ? inserted.value(0) : QVariant();
    }
    case OpKind::Delete: {
        // a row loaded with its version goes only while it still holds it
        const bool versioned = updateColumns().versioned && !op.values.value(kRowVersion).isNull();
        QVariantList values{op.id};
        if (versioned)
            values << op.values.value(kRowVersion);
        QSqlQuery own;
        const QSqlQuery &removed = runKept(
            own, db,
            QStringLiteral("DELETE FROM %1 WHERE id = ?%2").arg(table, versioned ? " AND row_version = ?" : ""),
            values);
        // No row matched both id and version, so the delete is reported instead of passing
        // silently. Without a version, deleting a row that is already gone counts as done.
        if (versioned && removed.numRowsAffected() == 0)
            throwNotSaved(db, table, op.id);
        return op.id;
    }
    }
    return QVariant();
}

void Dataset::post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    const bool inserting = state_ == State::Insert;
    const int idCol = fieldIndex(QStringLiteral("id"));
    if (!inserting && idCol < 0)
        throw DbError(QStringLiteral("%1: rows without an id cannot be changed").arg(name_));

    PendingOp op{inserting ? OpKind::Insert : OpKind::Update, QVariant(), buffer_, writableColumns(buffer_, !inserting),
                 0};
    // Taken from the loaded row, not from the buffer, so a changed id field cannot turn the update
    // to another record.
    if (!inserting)
        op.id = rows_[current_].values.value(idCol);

    if (cached_) {
        // A row with a pending key has no record in the database yet, so an update by id would
        // find nothing; its queued insert is rewritten instead.
        if (!inserting && rows_[current_].pendingKey) {
            // still an unwritten insert: change what it will write
            for (PendingOp &p : pending_)
                if (p.pendingKey == rows_[current_].pendingKey) {
                    p.values = buffer_;
                    p.columns = writableColumns(buffer_, false);
                }
        } else if (PendingOp *earlier = inserting ? nullptr : pendingUpdateOf(op.id)) {
            // one update per row, so the version it loaded is checked once
            earlier->values = buffer_;
            // The columns are joined because each post compares with the row as the last post left
            // it. If the first changed a and the second b, op lists only b, yet both must be
            // written.
            for (const QString &c : op.columns)
                if (!earlier->columns.contains(c))
                    earlier->columns << c;
        } else {
            // Ties the new row to its queued insert while it has no id. Key 0 marks a row that is
            // not waiting for an insert.
            if (inserting)
                op.pendingKey = nextPendingKey_++;
            pending_.append(op);
        }
    } else {
        // If this throws, the buffer and the state are still as they were, so the entry can be
        // corrected and posted again or cancelled.
        const QVariant id = runOp(op);
        // The new id lets the row be edited or deleted without a reopen. Other values the database
        // filled in itself show only after the next open.
        if (idCol >= 0)
            buffer_.setValue(idCol, id);
        if (inserting || !op.columns.isEmpty())
            followWrite(buffer_, inserting);
    }

    if (inserting) {
        // A new row goes to the end of the loaded rows, whatever the statement's order; a reopen
        // puts it in its place.
        const int row = static_cast<int>(rows_.size());
        if (model_)
            model_->beginInsertRows({}, row, row);
        rows_.append({valuesOf(buffer_), op.pendingKey});
        if (model_)
            model_->endInsertRows();
        current_ = row;
    } else {
        rows_[current_].values = valuesOf(buffer_);
        if (model_)
            emit model_->dataChanged(model_->index(current_, 0), model_->index(current_, shape_.count() - 1));
    }
    buffer_ = QSqlRecord();
    setState(State::Browse);
    moveTo(current_);
}

// During an insert only the new entry is dropped, and an open edit is discarded before its row is
// deleted. A row without an id column cannot be deleted.
void Dataset::deleteRow()
{
    requireWritable();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (current_ < 0)
        return;
    const int idCol = fieldIndex(QStringLiteral("id"));
    if (idCol < 0)
        throw DbError(QStringLiteral("%1: rows without an id cannot be deleted").arg(name_));
    writableColumns(QSqlRecord(), false); // checks the update table
    const Row &row = rows_[current_];
    const PendingOp op{OpKind::Delete, row.values.value(idCol), recordOf(shape_, row.values), {}, 0};
    // Written before the row leaves rows_, so a refused delete leaves the row on show.
    if (!cached_)
        runOp(op);
    else if (row.pendingKey)
        pending_.removeIf([&](const PendingOp &p) { return p.pendingKey == row.pendingKey; });
    else {
        // the delete checks the version loaded, so an unwritten change of
        // the row goes with it
        pending_.removeIf([&](const PendingOp &p) { return p.kind == OpKind::Update && sameValue(p.id, op.id); });
        pending_.append(op);
    }
    if (model_)
        model_->beginRemoveRows({}, current_, current_);
    rows_.remove(current_);
    if (model_)
        model_->endRemoveRows();
    // The following row moves up into this position. After the last of three rows is deleted, row
    // 1 becomes current; after the only row, -1.
    moveTo(rows_.isEmpty() ? -1 : qMin(current_, static_cast<int>(rows_.size()) - 1));
}

void Dataset::applyUpdates()
{
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    if (pending_.isEmpty())
        return;
    QHash<int, QVariant> newIds;
    QSet<QString> updatedIds;
    {
        // One failing change stops the loop before commit. pending_ and the rows' keys are touched
        // only after it, so the queue is still whole and can be applied again.
        Transaction tx(database());
        for (const PendingOp &op : pending_) {
            const QVariant id = runOp(op);
            if (op.kind == OpKind::Insert)
                newIds.insert(op.pendingKey, id);
            else if (op.kind == OpKind::Update && !op.columns.isEmpty())
                updatedIds.insert(op.id.toString());
        }
        tx.commit();
    }
    pending_.clear();
    const int idCol = fieldIndex(QStringLiteral("id"));
    const int versionCol = fieldIndex(kRowVersion);
    // Brings the loaded rows to what was just written: inserted rows get their ids and version 0,
    // updated ones move on by one. One step is right because post() joins the updates of a row
    // into one.
    for (Row &row : rows_) {
        if (row.pendingKey) {
            if (idCol >= 0)
                row.values[idCol] = newIds.value(row.pendingKey);
            row.pendingKey = 0;
            followWrite(row.values, versionCol, true);
        } else if (idCol >= 0 && updatedIds.contains(row.values.value(idCol).toString())) {
            followWrite(row.values, versionCol, false);
        }
    }
}

// The pointer leads into pending_ and is valid only until that list changes; null means no update
// is queued for the id.
Dataset::PendingOp *Dataset::pendingUpdateOf(const QVariant &id)
{
    for (PendingOp &p : pending_)
        if (p.kind == OpKind::Update && sameValue(p.id, id))
            return &p;
    return nullptr;
}

void Dataset::cancelUpdates()
{
    cancel();
    // With nothing queued only the open entry is dropped, and the statement is not run again.
    if (pending_.isEmpty())
        return;
    pending_.clear();
    open(); // back to what the database holds
}

// Made at the first request and owned by the dataset. Until then model_ is null, which is why each
// change of the rows tests it first.
QAbstractTableModel *Dataset::model()
{
    if (!model_)
        model_ = new DatasetModel(this);
    return model_;
}

DatasetModel::DatasetModel(Dataset *dataset)
    : QAbstractTableModel(dataset)
    , dataset_(dataset)
{
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // Rows in a table have no children, so a valid parent gets 0. Only loaded rows are reported;
    // the view asks for the rest through canFetchMore and fetchMore.
    return parent.isValid() ? 0 : dataset_->loadedRows();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : dataset_->shape_.count();
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const QVariant value = dataset_->value(index.row(), index.column());
    // a NULL shows empty on every engine: PostgreSQL's typed NULL number would show 0
    return role == Qt::DisplayRole && value.isNull() ? QVariant() : value;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return dataset_->headings_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    // exhausted_ is true for a closed or a plain dataset, so only an open paged one with rows left
    // answers yes.
    return !parent.isValid() && !dataset_->exhausted_;
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    // A step whose time ran out before its first row read on from where it
    // stood: the view asks again only for rows it was given, so the next
    // step is asked for once the events waiting meanwhile are handled.
    if (dataset_->fetchStep() == 0 && canFetchMore())
        QTimer::singleShot(0, this, [this] {
            // The events handled in between may have closed the dataset, so the question is put
            // again. With the model as context, Qt drops the call if the model is deleted first.
            if (canFetchMore())
                fetchMore();
        });
}
