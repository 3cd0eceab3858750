/*
 * Shows found tax records as table rows that can be ticked and gives back the ids of the chosen
 * ones. `fill` copies the dataset into table items and stores the id and the raw taxpayer number
 * in them as item data, so later calls need the table alone. Row numbers are positions in the
 * table, so those taken before `keepTicked` or a new `fill` may no longer fit afterwards.
 */
#include "ui/copy_source_list.h"

#include "common/decimal.h"
#include "db/dataset.h"
#include "ui/guarded.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These are indexes into kColumns and into the table, so a column added or moved here must be
// added or moved there at the same place.
enum Column { Centang, Tahun, Bulan, TglEntri, Nopok, Ke, NamaBu, Pemilik, Omset, Pajak, Nossp, TglSspd, RpSspd };

struct GridColumn {
    const char *caption;
    const char *field; // the list's column; empty where the cell is made otherwise
    bool money;
    bool hidden;
};

const GridColumn kColumns[] = {
    {"..", "", false, false},           {"Tahun", "THP", false, false},     {"Bulan", "BLP", false, false},
    {"Tgl Entri", "", false, false},    {"Nopok", "NOPOK", false, false},   {"Ke", "KE", false, false},
    {"Nama BU", "BNAMA", false, false}, {"Pemilik", "PNAMA", false, false}, {"Omset", "RPOMZ", true, true},
    {"Pajak", "PAJAK", true, false},    {"Nossp", "NOSSP", false, false},   {"Tgl SSPD", "", false, true},
    {"RP SSPD", "RPSSP", true, false},
};

QString cellText(const GridColumn &column, const QVariant &value)
{
    // A null amount becomes an empty cell, not a zero; an amount that Decimal cannot read is shown
    // as its raw text.
    if (!column.money || value.isNull())
        return value.toString();
    const std::optional<Decimal> amount = Decimal::fromVariant(value);
    return amount ? amount->format(Decimal::indonesian(), 2) : value.toString();
}

QTableWidgetItem *readOnly(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The entry date of a listed record; a placeholder has an entry month but
// no day (0), and shows the month alone.
QString entryDateText(int day, int month, int year2)
{
    // The numbers are not padded: day 5, month 3, year 24 give "5/3/2024", and day 0 gives
    // "3/2024".
    const QString monthYear = QStringLiteral("%1/%2").arg(month).arg(2000 + year2);
    return day >= 1 ? QStringLiteral("%1/%2").arg(day).arg(monthYear) : monthYear;
}

} // namespace

CopySourceList::CopySourceList(QWidget *parent)
    : QWidget(parent)
    , centangSemua_(new QCheckBox(QStringLiteral("Centang Semua")))
    , grid_(new QTableWidget(0, std::size(kColumns)))
{
    centangSemua_->setObjectName(QStringLiteral("cbcentangsemua"));
    grid_->setObjectName(QStringLiteral("grid"));
    QStringList captions;
    for (const GridColumn &c : kColumns)
        captions << QString::fromLatin1(c.caption);
    grid_->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < grid_->columnCount(); ++c)
        grid_->setColumnHidden(c, kColumns[c].hidden);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(centangSemua_, &QCheckBox::toggled, this, guarded::slot(this, &CopySourceList::tickAll));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(centangSemua_);
    layout->addWidget(grid_);
}

void CopySourceList::fill(Dataset *list)
{
    clear();
    const int rows = list->rowCount();
    grid_->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        auto *tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(Qt::Unchecked);
        // The id sits in the tick item itself, so it moves with its row when rows above are
        // removed.
        tick->setData(Qt::UserRole, list->value(row, QStringLiteral("id")));
        grid_->setItem(row, Centang, tick);
        for (int c = Tahun; c < grid_->columnCount(); ++c) {
            const GridColumn &column = kColumns[c];
            if (*column.field)
                grid_->setItem(row, c, readOnly(cellText(column, list->value(row, QString::fromLatin1(column.field)))));
        }
        const auto number = [&](const char *field) { return list->value(row, QString::fromLatin1(field)).toInt(); };
        grid_->setItem(row, TglEntri, readOnly(entryDateText(number("HRESPT"), number("BLESPT"), number("THESPT"))));
        // The loop above has already made this item; the raw value is kept beside the text for
        // `rowNopok`.
        grid_->item(row, Nopok)->setData(Qt::UserRole, list->value(row, QStringLiteral("NOPOK")));
    }
}

void CopySourceList::clear()
{
    // The rows go first: unticking the box may run `tickAll`, which then finds an empty table.
    grid_->setRowCount(0);
    centangSemua_->setChecked(false);
}

int CopySourceList::rowCount() const
{
    return grid_->rowCount();
}

void CopySourceList::tickAll(bool ticked)
{
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->item(row, Centang)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QList<int> CopySourceList::tickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < grid_->rowCount(); ++row)
        if (grid_->item(row, Centang)->checkState() == Qt::Checked)
            rows << row;
    return rows;
}

QVariant CopySourceList::rowId(int row) const
{
    // `row` must lie in 0 to rowCount() - 1, because `item` gives null outside the table.
    return grid_->item(row, Centang)->data(Qt::UserRole);
}

qint64 CopySourceList::rowNopok(int row) const
{
    return grid_->item(row, Nopok)->data(Qt::UserRole).toLongLong();
}

QList<QVariant> CopySourceList::keepTicked()
{
    // Goes from the bottom up, because removing a row moves those below it up by one: going down
    // with rows 1 and 2 unticked, removing 1 would turn 2 into 1 and the loop would step past it.
    for (int row = grid_->rowCount() - 1; row >= 0; --row)
        if (grid_->item(row, Centang)->checkState() != Qt::Checked)
            grid_->removeRow(row);
    QList<QVariant> ids;
    for (int row = 0; row < grid_->rowCount(); ++row)
        ids << rowId(row);
    return ids;
}
