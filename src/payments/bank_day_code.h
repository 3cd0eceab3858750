#pragma once
#include <QDate>
#include <QString>

// The day code printed on bank receipts.
struct BankDayCode {
    QString code;      // a letter and "0": "A0" for the 1st, "Z0" for the 26th, "A0" again for the 27th
    int dayOfYear = 0; // 1 for 1 January, sent with the code
};

// The code of a date; callers pass the server's date (WaktuServer).
BankDayCode KodeHariBank(const QDate &serverDate);
