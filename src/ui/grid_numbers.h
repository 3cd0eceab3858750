#pragma once
#include <QStyledItemDelegate>
#include <QVariant>

class QAbstractItemView;
class QSqlDatabase;

// How grids show numbers, the same in every grid: money grouped with two
// decimals ("38.860,00"), a count as a whole number ("2"), both right-aligned.
namespace grid_numbers {

enum class Kind { Money, Count };

// A numeric column that counts things (billboards, days, rooms) rather
// than rupiah.
bool isCount(const QString &column);
// The value as the grid shows it; what is no number is shown as it is.
QVariant shown(const QVariant &value, Kind kind);

// Gives the columns of `view` whose headers name NUMERIC columns of `table`
// the money or count delegate, now and whenever the model is reset.
void showTableNumbers(QAbstractItemView *view, const QSqlDatabase &db, const QString &table);

} // namespace grid_numbers

// A grid column's numbers shown the office's way and right-aligned.
class NumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    NumberDelegate(grid_numbers::Kind kind, QObject *parent = nullptr);

    QString displayText(const QVariant &value, const QLocale &locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    grid_numbers::Kind kind_;
};

// A grid over rows of any statement: every number as the office writes it,
// grouped, with decimals only when it has them ("500.000.000", "1.234,50"),
// right-aligned, so a round amount reads the same whether the engine gave a
// whole number (SQLite) or a floating-point one (PostgreSQL's NUMERIC); text
// as it is.
class RowNumberDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
