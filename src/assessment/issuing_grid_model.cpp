/*
 * Keeps the rows of an issuing run with their tick, number and typed mark, and serves them to a
 * view. Loading candidates or changing a tick before the run renumbers the rows, while typing a
 * number changes that row alone. The run takes its input from tickedRows, and typedNumbers carries
 * typed entries over to the next load. Once issued records are loaded, the numbers are the stored
 * ones and are neither recomputed nor editable.
 */
#include "assessment/issuing_grid_model.h"

namespace {

// The order must match kTick, kNumber and kDate, since headerData indexes this list by section.
const QStringList kOwnColumns{QStringLiteral("Sts Print"), QStringLiteral("NOMOR SKP"), QStringLiteral("Tanggal SKPD")};

} // namespace

IssuingGridModel::IssuingGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void IssuingGridModel::setCandidates(const Candidates &candidates, Mode mode, int startNumber, const QDate &assessedOn,
                                     const QHash<qint64, int> &typedNumbers)
{
    beginResetModel();
    mode_ = mode;
    start_ = startNumber;
    assessedOn_ = assessedOn;
    columns_ = candidates.columns;
    rows_.clear();
    for (const CandidateRow &record : candidates.rows) {
        // The normal mode starts with every row ticked, the other modes with none. The typed mark
        // comes from the presence of the id, so a typed 0 is kept as typed too.
        Row row{record, mode == Mode::Normal, 0, typedNumbers.contains(record.id)};
        if (row.typed)
            row.number = typedNumbers.value(record.id);
        rows_ << row;
    }
    // Numbers are set before the reset ends, so views never read rows that are still unnumbered. A
    // typed number on a row that arrives unticked is dropped here.
    renumber();
    endResetModel();
}

void IssuingGridModel::setIssued(const Candidates &issued, const QDate &assessedOn)
{
    beginResetModel();
    mode_ = Mode::Issued;
    assessedOn_ = assessedOn;
    columns_ = issued.columns;
    rows_.clear();
    // There is no renumbering afterwards, as that would replace the stored numbers with proposals.
    for (const CandidateRow &record : issued.rows)
        rows_ << Row{record, true, record.issuedNumber.toInt(), false};
    endResetModel();
}

// A typed row keeps its number but still uses up a rank. With start 100 and three ticked rows, the
// second typed as 250, the numbers are 100, 250 and 102. Unticking the first row then gives 250
// and 101.
void IssuingGridModel::renumber()
{
    int rank = 0;
    for (Row &row : rows_) {
        if (!row.ticked) {
            // Unticking forgets a typed number; ticking the row again gives it a proposed one.
            row.number = 0;
            row.typed = false;
            continue;
        }
        if (!row.typed)
            row.number = start_ + rank;
        ++rank;
    }
}

QHash<qint64, int> IssuingGridModel::typedNumbers() const
{
    QHash<qint64, int> typed;
    for (const Row &row : rows_)
        if (row.typed)
            typed.insert(row.record.id, row.number);
    return typed;
}

QList<RunRow> IssuingGridModel::tickedRows() const
{
    QList<RunRow> ticked;
    for (const Row &row : rows_)
        if (row.ticked)
            ticked << RunRow{row.record.id, row.number, row.typed, row.record.amount, row.record.label()};
    return ticked;
}

QList<CandidateRow> IssuingGridModel::tickedRecords() const
{
    QList<CandidateRow> ticked;
    for (const Row &row : rows_)
        if (row.ticked)
            ticked << row.record;
    return ticked;
}

int IssuingGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int IssuingGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kFirstField + int(columns_.size());
}

QVariant IssuingGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const Row &row = rows_.at(index.row());
    const int column = index.column();
    if (column == kTick)
        return role == Qt::CheckStateRole ? QVariant(row.ticked ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // An unticked row shows an empty cell rather than its 0; in the issued mode this hides the
    // number without losing it.
    if (column == kNumber)
        return row.ticked ? QVariant(row.number) : QVariant();
    if (column == kDate)
        return assessedOn_.toString(QStringLiteral("dd/MM/yyyy"));
    const QVariant value = row.record.values.value(column - kFirstField);
    return value.isNull() ? QVariant() : QVariant(value.toString());
}

QVariant IssuingGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < kFirstField)
        return kOwnColumns.at(section);
    return columns_.value(section - kFirstField);
}

Qt::ItemFlags IssuingGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kTick)
        f |= Qt::ItemIsUserCheckable;
    // The value call returns a default, unticked row for an index outside the list, so an invalid
    // index is not editable.
    if (index.column() == kNumber && mode_ != Mode::Issued && rows_.value(index.row()).ticked)
        f |= Qt::ItemIsEditable;
    return f;
}

bool IssuingGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rows_.size())
        return false;
    Row &row = rows_[index.row()];
    if (index.column() == kTick && role == Qt::CheckStateRole) {
        const bool ticked = value.toInt() == Qt::Checked;
        if (ticked == row.ticked)
            return true;
        // The tick is left as it is and only the signal goes out; the row changes when the
        // receiver reloads the candidates. Returning true reports the click as handled.
        if (mode_ == Mode::Normal && !ticked) {
            emit untickedInNormalMode(row.record.id);
            return true;
        }
        row.ticked = ticked;
        // In the issued mode a tick only selects rows for tickedRows and tickedRecords.
        if (mode_ != Mode::Issued)
            renumber();
        // One tick can shift the numbers of all later rows, so the tick and number columns are
        // announced for the whole grid.
        emit dataChanged(this->index(0, kTick), this->index(int(rows_.size()) - 1, kNumber));
        return true;
    }
    if (index.column() == kNumber && role == Qt::EditRole && (flags(index) & Qt::ItemIsEditable)) {
        bool ok = false;
        const QString typed = value.toString().trimmed();
        // An empty entry becomes 0 and leaves ok false, which is why the next test exempts it. "
        // 12 " is accepted as 12, while "abc" and "-3" are refused and the old number stays.
        const int number = typed.isEmpty() ? 0 : typed.toInt(&ok);
        if (!typed.isEmpty() && (!ok || number < 0))
            return false;
        row.number = number;
        // From here on renumber leaves the number alone, including a 0 from an emptied cell;
        // issueRun refuses such a row as long as it is ticked.
        row.typed = true;
        emit dataChanged(index, index);
        return true;
    }
    return false;
}
