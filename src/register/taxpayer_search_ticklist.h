#pragma once
#include <QList>
#include <QStandardItemModel>

class Dataset;

// The tick list of the card prints: one row per result row, in the result's
// order, with "Sts Print" ticked and the first eight result fields (number,
// group, NOPOK, sub-district, district, name, address, business type) as
// text. The operator ticks and unticks rows.
class TaxpayerTickList : public QStandardItemModel {
    Q_OBJECT
public:
    explicit TaxpayerTickList(QObject *parent = nullptr);

    // Replaces the rows by the rows of the result. Throws DbError.
    void fill(Dataset &result);
    // The NOPOK of every ticked row, in row order.
    QList<qint64> tickedNumbers() const;

    static constexpr int kTickColumn = 0;
    static constexpr int kNopokColumn = 3;
};
