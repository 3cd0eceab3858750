#include "register/registration_date_field.h"

namespace {

// The day before the first storable date stands for "no date".
const QDate kNoDate(1999, 12, 31);

bool missing(const QVariant &part)
{
    const QString text = part.toString().trimmed();
    return text.isEmpty() || text == QLatin1String("0");
}

} // namespace

QDate tripleDate(const QVariant &year2, const QVariant &month, const QVariant &day)
{
    if (missing(year2) || missing(month) || missing(day))
        return QDate();
    return GabungTanggal(year2, month, day);
}

RegistrationDateField::RegistrationDateField(QWidget *parent)
    : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setDateRange(kNoDate, QDate(2099, 12, 31));
    setSpecialValueText(QStringLiteral(" "));
    clearDate();
}

bool RegistrationDateField::isEmpty() const
{
    return date() == kNoDate;
}

void RegistrationDateField::clearDate()
{
    setDate(kNoDate);
}

void RegistrationDateField::showTriple(const QVariant &year2, const QVariant &month, const QVariant &day)
{
    const QDate date = tripleDate(year2, month, day);
    if (date.isValid())
        setDate(date);
    else
        clearDate();
}

std::optional<DateTriple> RegistrationDateField::triple() const
{
    return isEmpty() ? std::nullopt : PecahTanggal(date());
}
