#include "db/dataset.h"

#include "db/db_error.h"
#include "db/row_version.h"
#include "db/transaction.h"

#include <QSet>
#include <QSqlDriver>
#include <QSqlField>

namespace {

constexpr int kFetchBatch = 256;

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
    const int col = row.indexOf(kRowVersion);
    if (col < 0)
        return;
    if (inserted)
        row.setValue(col, 0);
    else if (!row.isNull(col))
        row.setValue(col, row.value(col).toLongLong() + 1);
}

} // namespace

QStringList namedPlaceholders(const QString &sql)
{
    QStringList names;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':')) {
                ++i; // a cast, not a parameter
                continue;
            }
            qsizetype j = i + 1;
            while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            if (j > i + 1) {
                const QString name = sql.mid(i + 1, j - i - 1);
                if (!names.contains(name, Qt::CaseInsensitive))
                    names << name;
            }
            i = j - 1;
        }
    }
    return names;
}

Dataset::Dataset(const QString &name, const QString &connectionName, QObject *parent)
    : QObject(parent), name_(name), connection_(connectionName)
{
    setObjectName(name);
}

Dataset::~Dataset() = default;

QSqlDatabase Dataset::database() const
{
    return QSqlDatabase::database(connection_, false);
}

void Dataset::setSql(const QString &sql)
{
    close();
    sql_ = sql;
    params_.clear();
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    params_.insert(name.toLower(), value);
}

void Dataset::open()
{
    close();
    auto q = std::make_unique<QSqlQuery>(database());
    q->setForwardOnly(true);
    prepareOrThrow(*q, sql_);
    for (const QString &p : namedPlaceholders(sql_))
        q->bindValue(QLatin1Char(':') + p, params_.value(p.toLower()));
    execOrThrow(*q);
    if (model_)
        model_->beginResetModel();
    shape_ = q->record();
    query_ = std::move(q);
    exhausted_ = !query_->isSelect();
    fetchMore(kFetchBatch);
    if (model_)
        model_->endResetModel();
    state_ = State::Browse;
    moveTo(rows_.isEmpty() ? -1 : 0);
    emit stateChanged(state_);
    emit opened();
}

void Dataset::close()
{
    if (state_ == State::Inactive && rows_.isEmpty() && !query_)
        return;
    if (model_)
        model_->beginResetModel();
    query_.reset();
    exhausted_ = true;
    rows_.clear();
    pending_.clear();
    shape_ = QSqlRecord();
    buffer_ = QSqlRecord();
    current_ = -1;
    eof_ = bof_ = true;
    if (model_)
        model_->endResetModel();
    setState(State::Inactive);
}

void Dataset::refresh()
{
    requireOpen();
    const QVariant id = current_ >= 0 && fieldIndex(QStringLiteral("id")) >= 0
        ? rows_[current_].record.value(QStringLiteral("id"))
        : QVariant();
    const int row = current_;
    open();
    if (id.isValid() && !id.isNull() && locate(QStringLiteral("id"), id))
        return;
    if (row >= 0)
        setRecNo(qMin(row, rowCount() - 1));
}

bool Dataset::fetchMore(int count)
{
    if (exhausted_ || !query_)
        return false;
    QVector<Row> batch;
    while (batch.size() < count) {
        if (!query_->next()) {
            exhausted_ = true;
            query_->finish(); // releases the statement (and SQLite's read lock)
            break;
        }
        batch.append({query_->record(), 0});
    }
    if (batch.isEmpty())
        return false;
    const int first = static_cast<int>(rows_.size());
    if (model_)
        model_->beginInsertRows({}, first, first + static_cast<int>(batch.size()) - 1);
    rows_ += batch;
    if (model_)
        model_->endInsertRows();
    return true;
}

void Dataset::fetchAll()
{
    while (fetchMore(4096)) {
    }
}

int Dataset::rowCount()
{
    fetchAll();
    return static_cast<int>(rows_.size());
}

bool Dataset::isEmpty()
{
    if (rows_.isEmpty())
        fetchMore(1);
    return rows_.isEmpty();
}

void Dataset::moveTo(int row)
{
    // as in the office's old tools: eof turns true only when next() finds no
    // further row, so "while (!eof()) { ...; next(); }" visits the last row
    current_ = row;
    bof_ = row <= 0;
    eof_ = row < 0;
    emit currentChanged();
}

bool Dataset::setRecNo(int row)
{
    requireOpen();
    while (row >= rows_.size() && fetchMore(kFetchBatch)) {
    }
    if (row < 0 || row >= rows_.size())
        return false;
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
    if (current_ + 1 >= rows_.size())
        fetchMore(kFetchBatch);
    if (current_ + 1 < rows_.size()) {
        setRecNo(current_ + 1);
    } else {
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

void Dataset::last()
{
    const int n = rowCount();
    if (n > 0)
        setRecNo(n - 1);
}

bool Dataset::locate(const QString &field, const QVariant &value)
{
    requireOpen();
    const int col = fieldIndex(field);
    if (col < 0)
        return false;
    for (int row = 0;; ++row) {
        if (row >= rows_.size() && !fetchMore(kFetchBatch))
            return false;
        if (sameValue(rows_[row].record.value(col), value))
            return setRecNo(row);
    }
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
    return shape_.indexOf(name); // QSqlRecord compares without letter case
}

bool Dataset::hasField(const QString &name) const
{
    return fieldIndex(name) >= 0;
}

QVariant Dataset::field(const QString &name) const
{
    const int col = fieldIndex(name);
    if (col < 0)
        throw DbError(QStringLiteral("%1: field '%2' not found").arg(name_, name));
    if (state_ == State::Edit || state_ == State::Insert)
        return buffer_.value(col);
    if (current_ < 0)
        return QVariant();
    return rows_[current_].record.value(col);
}

QVariant Dataset::value(int row, const QString &name) const
{
    const int col = fieldIndex(name);
    if (row < 0 || row >= rows_.size() || col < 0)
        return QVariant();
    // while inserting, the new row is not among the loaded rows yet
    if (row == current_ && state_ == State::Edit)
        return buffer_.value(col);
    return rows_[row].record.value(col);
}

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

void Dataset::setState(State s)
{
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged(s);
}

void Dataset::edit()
{
    requireOpen();
    if (state_ != State::Browse)
        return;
    if (current_ < 0)
        throw DbError(QStringLiteral("%1: no row to edit").arg(name_));
    buffer_ = rows_[current_].record;
    setState(State::Edit);
}

void Dataset::insert()
{
    requireOpen();
    if (state_ == State::Edit || state_ == State::Insert)
        post();
    buffer_ = shape_;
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

QStringList Dataset::writableColumns(const QSqlRecord &values, bool onlyChanged) const
{
    if (updateTable_.isEmpty())
        throw DbError(QStringLiteral("%1: no table to write to").arg(name_));
    const QSqlRecord table = database().record(updateTable_.toLower());
    if (table.isEmpty())
        throw DbError(QStringLiteral("%1: table %2 not found").arg(name_, updateTable_));
    QStringList columns;
    for (int i = 0; i < values.count(); ++i) {
        const QString name = values.fieldName(i);
        // the version is never typed: the update names it and moves it on
        if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0
            || name.compare(kRowVersion, Qt::CaseInsensitive) == 0 || table.indexOf(name) < 0)
            continue;
        if (onlyChanged && current_ >= 0 && sameValue(values.value(i), rows_[current_].record.value(i)))
            continue;
        if (!onlyChanged && values.isNull(i))
            continue;
        columns << name;
    }
    return columns;
}

QVariant Dataset::runOp(const PendingOp &op)
{
    const QSqlDatabase db = database();
    QSqlQuery q(db);
    const QString table = db.driver()->escapeIdentifier(updateTable_.toLower(), QSqlDriver::TableName);
    auto column = [&](const QString &c) { return db.driver()->escapeIdentifier(c, QSqlDriver::FieldName); };
    switch (op.kind) {
    case OpKind::Update: {
        if (op.columns.isEmpty())
            return op.id;
        QStringList sets;
        QVariantList values;
        for (const QString &c : op.columns) {
            sets << column(c) + QStringLiteral(" = ?");
            values << op.values.value(c);
        }
        const bool versionedTable = db.record(updateTable_.toLower()).indexOf(kRowVersion) >= 0;
        if (versionedTable && op.values.indexOf(kRowVersion) >= 0) {
            updateLoadedRow(db, table, sets, values, op.id, op.values.value(kRowVersion));
            return op.id;
        }
        if (versionedTable)
            sets << kNextRowVersion; // loaded without its version: the write still counts
        values << op.id;
        const QSqlQuery updated = runSql(
            db, QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, sets.join(QStringLiteral(", "))), values);
        if (updated.numRowsAffected() == 0)
            throw DbError(QString::fromUtf8(kRowGone));
        return op.id;
    }
    case OpKind::Insert: {
        QStringList cols, marks;
        for (const QString &c : op.columns) {
            cols << column(c);
            marks << QStringLiteral("?");
        }
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING id").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                  .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        prepareOrThrow(q, sql);
        for (const QString &c : op.columns)
            q.addBindValue(op.values.value(c));
        execOrThrow(q);
        return q.next() ? q.value(0) : QVariant();
    }
    case OpKind::Delete:
        prepareOrThrow(q, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table));
        q.addBindValue(op.id);
        execOrThrow(q);
        return op.id;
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

    PendingOp op{inserting ? OpKind::Insert : OpKind::Update, QVariant(), buffer_,
                 writableColumns(buffer_, !inserting), 0};
    if (!inserting)
        op.id = rows_[current_].record.value(idCol);

    if (cached_) {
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
            for (const QString &c : op.columns)
                if (!earlier->columns.contains(c))
                    earlier->columns << c;
        } else {
            if (inserting)
                op.pendingKey = nextPendingKey_++;
            pending_.append(op);
        }
    } else {
        const QVariant id = runOp(op);
        if (idCol >= 0)
            buffer_.setValue(idCol, id);
        if (inserting || !op.columns.isEmpty())
            followWrite(buffer_, inserting);
    }

    if (inserting) {
        const int row = static_cast<int>(rows_.size());
        if (model_)
            model_->beginInsertRows({}, row, row);
        rows_.append({buffer_, op.pendingKey});
        if (model_)
            model_->endInsertRows();
        current_ = row;
    } else {
        rows_[current_].record = buffer_;
        if (model_)
            emit model_->dataChanged(model_->index(current_, 0), model_->index(current_, shape_.count() - 1));
    }
    buffer_ = QSqlRecord();
    setState(State::Browse);
    moveTo(current_);
}

void Dataset::deleteRow()
{
    requireOpen();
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
    const PendingOp op{OpKind::Delete, row.record.value(idCol), QSqlRecord(), {}, 0};
    if (!cached_)
        runOp(op);
    else if (row.pendingKey)
        pending_.removeIf([&](const PendingOp &p) { return p.pendingKey == row.pendingKey; });
    else
        pending_.append(op);
    if (model_)
        model_->beginRemoveRows({}, current_, current_);
    rows_.remove(current_);
    if (model_)
        model_->endRemoveRows();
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
    for (Row &row : rows_) {
        if (row.pendingKey) {
            if (idCol >= 0)
                row.record.setValue(idCol, newIds.value(row.pendingKey));
            row.pendingKey = 0;
            followWrite(row.record, true);
        } else if (idCol >= 0 && updatedIds.contains(row.record.value(idCol).toString())) {
            followWrite(row.record, false);
        }
    }
}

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
    if (pending_.isEmpty())
        return;
    pending_.clear();
    open(); // back to what the database holds
}

QAbstractTableModel *Dataset::model()
{
    if (!model_)
        model_ = new DatasetModel(this);
    return model_;
}

DatasetModel::DatasetModel(Dataset *dataset) : QAbstractTableModel(dataset), dataset_(dataset) {}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(dataset_->rows_.size());
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : dataset_->shape_.count();
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return dataset_->value(index.row(), dataset_->shape_.fieldName(index.column()));
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return dataset_->shape_.fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !dataset_->exhausted_;
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        dataset_->fetchMore(kFetchBatch);
}
