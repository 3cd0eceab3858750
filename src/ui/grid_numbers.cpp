/*
 * Formats grid numbers when a cell is painted, so the model's values stay as they were read.
 * showTableNumbers leaves the table and connection names on the view as dynamic properties, and
 * apply reads them back to give each column a NumberDelegate or none, at once and after each model
 * reset. NumberDelegate gets its text from shown, by the column's kind. RowNumberDelegate knows no
 * table and decides cell by cell from the value's type.
 */
#include "ui/grid_numbers.h"

#include "common/decimal.h"
#include "common/number_value.h"
#include "db/dialect.h"
#include "ui/grid_column_sizer.h"

#include <QAbstractItemView>
#include <QSet>
#include <QSqlDatabase>

namespace grid_numbers {

// The lookup ignores case: "jumrek" counts as "JUMREK".
bool isCount(const QString &column)
{
    // billboards, days, rooms, tables, visitors, hours
    static const QSet<QString> counts{QStringLiteral("JUMREK"), QStringLiteral("JUHR"), QStringLiteral("JUKU"),
                                      QStringLiteral("JUME"),   QStringLiteral("JUPE"), QStringLiteral("JAM")};
    return counts.contains(column.toUpper());
}

QVariant shown(const QVariant &value, Kind kind)
{
    // An empty cell stays empty and never reaches the conversion to a number.
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return value;
    const std::optional<Decimal> d = Decimal::fromVariant(value);
    if (!d)
        return value;
    // As money 38860 reads "38.860,00", as a count 2 reads "2".
    return d->format(Decimal::indonesian(), kind == Kind::Money ? 2 : 0);
}

namespace {

const char *const kTable = "numbersTable";
const char *const kConnection = "numbersConnection";

void apply(QAbstractItemView *view)
{
    if (!view->model())
        return;
    const QString table = view->property(kTable).toString();
    // The false keeps Qt from opening a closed connection here. While it is not open no column
    // gets a number delegate, and those set before are taken away.
    const QSqlDatabase database = QSqlDatabase::database(view->property(kConnection).toString(), false);
    QAbstractItemModel *model = view->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString column = model->headerData(c, Qt::Horizontal).toString();
        QAbstractItemDelegate *old = view->itemDelegateForColumn(c);
        QAbstractItemDelegate *wanted = nullptr;
        if (!column.isEmpty() && database.isOpen() && dialect::isNumericColumn(database, table, column))
            wanted = new NumberDelegate(isCount(column) ? Kind::Count : Kind::Money, view);
        // The view does not own its column delegates, so the one replaced is deleted here, or each
        // reset would leave another behind. A delegate of another class is left to its owner.
        view->setItemDelegateForColumn(c, wanted);
        if (qobject_cast<NumberDelegate *>(old))
            old->deleteLater();
    }
    // the widths follow the texts the delegates show
    if (auto *sizer = view->findChild<GridColumnSizer *>(QString(), Qt::FindDirectChildrenOnly))
        sizer->fit();
}

} // namespace

void showTableNumbers(QAbstractItemView *view, const QSqlDatabase &db, const QString &table)
{
    // A second call for the same view changes the properties without connecting again; the
    // connected lambda reads them at each reset and so follows the latest table.
    const bool first = !view->property(kTable).isValid();
    view->setProperty(kTable, table);
    view->setProperty(kConnection, db.connectionName());
    apply(view);
    if (first)
        QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [view] { apply(view); });
}

} // namespace grid_numbers

NumberDelegate::NumberDelegate(grid_numbers::Kind kind, QObject *parent)
    : QStyledItemDelegate(parent)
    , kind_(kind)
{
}

QString NumberDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    const QVariant shown = grid_numbers::shown(value, kind_);
    // What shown handed back without making it text, a null for instance, gets the base class's
    // text.
    return shown.typeId() == QMetaType::QString ? shown.toString() : QStyledItemDelegate::displayText(shown, locale);
}

void NumberDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base class, which fills in the alignment the model asks for.
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QString RowNumberDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.isNull())
        return {}; // a typed NULL number of PostgreSQL is as empty as SQLite's
    // The value's type decides, so digits held as text keep their form and their alignment: 1234.5
    // reads "1.234,50", the text "1234.5" stays.
    if (isBuiltInNumber(value)) {
        if (const std::optional<Decimal> d = Decimal::fromVariant(value))
            return d->format(Decimal::indonesian(), d->isWhole() ? 0 : 2);
    }
    return QStyledItemDelegate::displayText(value, locale);
}

void RowNumberDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (isBuiltInNumber(index.data(Qt::DisplayRole)))
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}
