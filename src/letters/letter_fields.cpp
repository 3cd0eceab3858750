/*
 * Carries amounts and letter numbers between the stored record, the number boxes and the database.
 * The checking helpers show their own message and put the focus on the offending box, so a caller
 * that gets false or nullopt only has to stop.
 */
#include "letters/letter_fields.h"

#include "letters/letter_numbers.h"
#include "ui/messages.h"
#include "ui/number_box.h"
#include "ui/office_texts.h"

#include <QList>
#include <QPair>

QVariant amountValue(const std::optional<Decimal> &amount)
{
    // The empty QVariant is what binds as NULL, which keeps an amount left empty distinct from a
    // typed 0.
    return amount ? wholeRupiah(*amount).toVariant() : QVariant();
}

std::optional<Decimal> storedMoney(const QSqlRecord &record, const char *column)
{
    const QVariant value = record.value(QLatin1String(column));
    if (value.isNull() || value.toString().isEmpty())
        return std::nullopt;
    return Decimal::fromVariant(value);
}

Decimal moneyOf(const QSqlRecord &record, const char *column)
{
    // Whatever fromVariant cannot convert also ends as 0 here; storedMoney is the one to use where
    // empty must stay distinct from 0.
    return Decimal::fromVariant(record.value(QLatin1String(column))).value_or(Decimal());
}

QString shownMoney(const Decimal &amount)
{
    return amount.format(Decimal::indonesian(), 2);
}

bool amountsValid(const QList<QPair<NumberBox *, QString>> &boxes, QWidget *parent)
{
    for (const auto &[box, caption] : boxes) {
        if (!box->isValid()) {
            messages::warning(box->refusal(caption), parent);
            box->setFocus();
            return false;
        }
        // A box without a value skips this check, so an empty amount is not refused as negative.
        if (box->value() && box->value()->isNegative()) {
            messages::warning(office_texts::mustNotBeNegative().arg(caption), parent);
            box->setFocus();
            return false;
        }
    }
    return true;
}

std::optional<qint64> typedLetterNumber(NumberBox *box, const QString &caption, QWidget *parent)
{
    // a number typed longer than the box takes is refused whole, never cut;
    // one the window showed (a stored letter's, maybe longer, from older
    // data) is the record's own
    if (box->wasTyped() && !box->isValid()) {
        messages::warning(box->refusal(caption), parent);
        box->setFocus();
        return std::nullopt;
    }
    // A number the window showed is parsed from the box's text, because the box's own width check
    // could reject a longer stored one.
    const std::optional<Decimal> number = box->wasTyped() ? box->value() : Decimal::parse(box->text().trimmed());
    if (!number || *number <= Decimal() || !number->isWhole()) {
        messages::warning(QStringLiteral("%1 harus diisi angka lebih dari 0...!!!").arg(caption), parent);
        box->setFocus();
        return std::nullopt;
    }
    return number->toLongLong();
}

void showStoredNumber(NumberBox *box, qint64 shown, qint64 stored, QWidget *parent)
{
    if (stored == shown)
        return;
    box->setValue(Decimal(static_cast<long long>(stored)));
    messages::info(letterRenumbered(shown, stored), parent);
}
