#pragma once
#include <QList>
#include <QVariant>
#include <QWidget>

class Dataset;
class QCheckBox;
class QTableWidget;

// The list of the copy windows: one row per found tax record with a tick box
// in front, the record's period, entry date, taxpayer, amounts and payment,
// and "Centang Semua" above it to tick or untick every row. The list reads
// the columns id, THP, BLP, THESPT, BLESPT, HRESPT, NOPOK, KE, BNAMA, PNAMA,
// RPOMZ, PAJAK, NOSSP and RPSSP.
class CopySourceList : public QWidget {
    Q_OBJECT
public:
    explicit CopySourceList(QWidget *parent = nullptr);

    // One unticked row per row of the list; "Centang Semua" starts unticked.
    void fill(Dataset *list);
    void clear();
    int rowCount() const;
    QList<int> tickedRows() const;
    QVariant rowId(int row) const;
    qint64 rowNopok(int row) const;
    // Removes every row that is not ticked; gives the row ids of those left.
    QList<QVariant> keepTicked();

private:
    void tickAll(bool ticked);

    QCheckBox *centangSemua_;
    QTableWidget *grid_;
};
