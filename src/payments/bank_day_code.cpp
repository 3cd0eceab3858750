/*
 * Derives the bank's day code from a date: the 31st gives 31 % 26 = 5, hence "E0".
 */
#include "payments/bank_day_code.h"

BankDayCode KodeHariBank(const QDate &serverDate)
{
    const int r = serverDate.day() % 26;
    const QChar letter = r == 0 ? QLatin1Char('Z') : QChar(QLatin1Char('A').unicode() + r - 1);
    return {QString(letter) + QLatin1Char('0'), serverDate.dayOfYear()};
}
