/*
 * Builds and reads the criteria fields of searches: typed text is parsed into numbers, dataset
 * rows become drop-down items with keys behind them, and taxpayer keys become query conditions.
 * fillPlaceChoices() opens its lists and passes each to fillChoices(); chosen() reads back the
 * keys stored there, so both must count from Qt::UserRole. On unreadable input typedNumbers()
 * shows the reason itself, while addTaxpayerKeys() returns it to the caller.
 */
#include "ui/filter_fields.h"

#include "common/number_list.h"
#include "db/bound_conditions.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "ui/messages.h"
#include "ui/office_texts.h"
#include "ui/window_build.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit *typedOnly(const char *name, const QString &pattern)
{
    auto *edit = named(new QLineEdit, name);
    // The validator matches the pattern against the whole text and is deleted with its box.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

std::optional<QList<qint64>> typedNumbers(QLineEdit *box, QWidget *parent)
{
    const NumberList numbers = parseNumberList(box->text());
    if (!numbers.ok()) {
        messages::warning(numbers.error, parent);
        box->setFocus();
        // Means unreadable input; a caller must not treat it as an empty list.
        return std::nullopt;
    }
    return numbers.numbers;
}

void fillChoices(QComboBox *box, Dataset *list, const QString &caption, const QStringList &keys)
{
    box->clear();
    // This blank item shifts the rows by one: row 0 becomes item 1, which is why chosen() tests
    // for an index above 0.
    box->addItem(QString());
    const int rows = list->rowCount();
    for (int row = 0; row < rows; ++row) {
        box->addItem(list->value(row, caption).toString());
        for (int k = 0; k < keys.size(); ++k)
            box->setItemData(box->count() - 1, list->value(row, keys[k]), Qt::UserRole + k);
    }
}

QVariant chosen(const QComboBox *box, int key)
{
    // Index -1, no current item, also gives an invalid value.
    return box->currentIndex() > 0 ? box->currentData(Qt::UserRole + key) : QVariant();
}

void fillPlaceChoices(QComboBox *businessType, QComboBox *district, QComboBox *subDistrict)
{
    struct Choices {
        QComboBox *box;
        const char *sql;
        const char *caption;
        QStringList keys;
    };
    const Choices lists[] = {
        {businessType, "SELECT NMBU, KDBU FROM tabbdu ORDER BY KDBU", "NMBU", {QStringLiteral("KDBU")}},
        {district, "SELECT NMKEC, KEC FROM tabkec ORDER BY KEC", "NMKEC", {QStringLiteral("KEC")}},
        {subDistrict,
         "SELECT NMKEL, KEC, KEL FROM tabkel ORDER BY KEC, KEL",
         "NMKEL",
         {QStringLiteral("KEC"), QStringLiteral("KEL")}},
    };
    for (const Choices &c : lists) {
        Dataset list(c.box->objectName(), kConnRecord);
        list.setSql(QString::fromLatin1(c.sql));
        list.open();
        fillChoices(c.box, &list, QString::fromLatin1(c.caption), c.keys);
    }
}

QString addTaxpayerKeys(BoundConditions &c, const QString &numbers, const QString &letter, const QString &group)
{
    const NumberList list = parseNumberList(numbers);
    if (!list.ok())
        return list.error;
    c.addOneOf(QStringLiteral("wpr.NOPOK"), QStringLiteral("nopok"), list.numbers);
    if (!letter.trimmed().isEmpty())
        c.addEqual(QStringLiteral("wpr.PR"), QStringLiteral("pr"), letter.trimmed());
    // A class that cannot be read is found after the conditions above were added, so on a returned
    // reason the caller should not go on with `c`.
    if (!group.trimmed().isEmpty()) {
        const std::optional<qint64> value = parseWholeNumber(group);
        if (!value)
            return office_texts::classNotANumber().arg(group.trimmed());
        c.addEqual(QStringLiteral("wpr.GOL"), QStringLiteral("gol"), *value);
    }
    return QString();
}
