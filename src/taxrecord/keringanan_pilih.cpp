/*
 * Shows the records of a dataset in a modal list and moves the dataset to the one the operator
 * picks. The column table drives both the headings and the cells, and the grid keeps the dataset's
 * row order, so a grid row number can be used directly as a record number.
 * positionOnReductionRecord() asks only when there is not exactly one row.
 */
#include "taxrecord/keringanan_pilih.h"

#include "common/decimal.h"
#include "db/dataset.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Number and Text both show the stored value as it is and differ only in alignment; Money is also
// formatted.
enum class Shown { Number, Money, Text };

struct Column {
    const char *field;
    const char *title;
    Shown shown;
};

// The order here is the order of the grid's columns; a new entry needs no other change.
const QList<Column> &columns()
{
    static const QList<Column> list{
        {"HRP", "Hari", Shown::Number},
        {"KE", "Lokasi", Shown::Number},
        {"RPOMZ", "Penjualan / Bulan", Shown::Money},
        {"RPOMT", "Penjualan/ Hari", Shown::Money},
        {"PAJAK", "Pajak", Shown::Money},
        {"NOSSP", "No SSP", Shown::Text},
    };
    return list;
}

QString cellText(const QVariant &value, Shown shown)
{
    // Tested before the money format, so an empty amount stays blank instead of appearing as a
    // figure.
    if (value.isNull() || value.toString().isEmpty())
        return QString();
    if (shown == Shown::Money) {
        const std::optional<Decimal> d = Decimal::fromVariant(value);
        // A value that cannot be read as a decimal is shown as stored, so the operator still sees
        // it.
        return d ? d->format(Decimal::indonesian(), 2) : value.toString();
    }
    return value.toString();
}

} // namespace

int chooseReductionRecord(Dataset &records, QWidget *parent)
{
    // Lives on the stack and owns the widgets made below, so they are freed on each return.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FormPilihPendataan"));
    dialog.setWindowTitle(QStringLiteral("Pilih Data Pendataan"));

    auto *grid = new QTableWidget(records.rowCount(), static_cast<int>(columns().size()), &dialog);
    grid->setObjectName(QStringLiteral("gridpendataan"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList titles;
    for (const Column &c : columns())
        titles << QString::fromLatin1(c.title);
    grid->setHorizontalHeaderLabels(titles);
    // Rows are copied in the dataset's order and sorting is not enabled; sorting the grid would
    // break the link between its rows and the record numbers.
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int col = 0; col < grid->columnCount(); ++col) {
            const Column &c = columns()[col];
            auto *item = new QTableWidgetItem(cellText(records.value(row, QString::fromLatin1(c.field)), c.shown));
            if (c.shown != Shown::Text)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(row, col, item);
        }
    }
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Preselects the first record, so "Pilih" or Enter at once returns row 0 and not -1.
    grid->selectRow(0);

    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *pilih = buttons->addButton(QStringLiteral("&Pilih"), QDialogButtonBox::AcceptRole);
    pilih->setObjectName(QStringLiteral("btpilih"));
    buttons->addButton(QStringLiteral("&Batal"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("btbatal"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double click first makes its row the current one, so accepting here returns that row.
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(QStringLiteral("Ada beberapa data pada masa pajak ini. Pilih data yang diberi keringanan:")));
    layout->addWidget(grid);
    layout->addWidget(buttons);
    dialog.resize(640, 300);

    // Closing the dialog by its frame or by Escape counts as a cancel too.
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return grid->currentRow();
}

bool positionOnReductionRecord(Dataset &records, QWidget *parent)
{
    // The dataset is not moved here: its only row is taken to be the current one.
    if (records.rowCount() == 1)
        return true;
    const int row = chooseReductionRecord(records, parent);
    // Row 0 is a valid choice, hence the comparison with 0. A failed move also gives false, as
    // does an empty list, where no row can be current.
    return row >= 0 && records.setRecNo(row);
}
