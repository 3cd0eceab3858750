/*
 * Copies a query result into a checkable item model and reads the numbers of the ticked rows back
 * out of it. Fields are taken by position, so the column order of the result has to match the
 * headers, and tickedNumbers() depends on the same order.
 */
#include "register/taxpayer_search_ticklist.h"

#include "common/number_list.h"
#include "db/dataset.h"

namespace {
const QStringList kHeaders{"Sts Print", "NPWP", "GOL", "NOPOK", "KELURAHAN", "KECAMATAN", "NAMA USER", "ALAMAT", "BBU"};
} // namespace

TaxpayerTickList::TaxpayerTickList(QObject *parent)
    : QStandardItemModel(0, kHeaders.size(), parent)
{
    setHorizontalHeaderLabels(kHeaders);
}

void TaxpayerTickList::fill(Dataset &result)
{
    removeRows(0, rowCount());
    const int rows = result.rowCount();
    // The tick box has no field: 9 headers leave the first 8 fields, and NOPOK, the third of them,
    // lands in column 3.
    const QStringList fields = result.fieldNames().mid(0, kHeaders.size() - 1);
    for (int r = 0; r < rows; ++r) {
        QList<QStandardItem *> items;
        auto *tick = new QStandardItem;
        tick->setCheckable(true);
        tick->setCheckState(Qt::Checked);
        tick->setEditable(false);
        items << tick;
        for (const QString &field : fields) {
            auto *item = new QStandardItem(result.value(r, field).toString());
            item->setEditable(false);
            items << item;
        }
        appendRow(items);
    }
}

QList<qint64> TaxpayerTickList::tickedNumbers() const
{
    QList<qint64> numbers;
    for (int r = 0; r < rowCount(); ++r) {
        if (item(r, kTickColumn)->checkState() != Qt::Checked)
            continue;
        const QStandardItem *nopok = item(r, kNopokColumn);
        if (const std::optional<qint64> n = nopok ? parseWholeNumber(nopok->text()) : std::nullopt)
            numbers << *n;
    }
    return numbers;
}
