#pragma once
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTest>

// Puts `keys` into the box at its cursor as the clerk would: typed key by
// key, or pasted whole from the clipboard, so a box that stops typing at a
// limit is tried both ways.
inline void typeOrPaste(QLineEdit *box, const QString &keys, bool pasted)
{
    box->setFocus();
    if (pasted) {
        QGuiApplication::clipboard()->setText(keys);
        QTest::keySequence(box, QKeySequence::Paste);
    } else {
        QTest::keyClicks(box, keys);
    }
}

// A taxpayer number as the clerk puts it into a nine-digit box, and what the
// window answers while typing and at Enter.
struct TaxpayerNumberEntry {
    const char *keys;
    bool pasted;
    const char *shown; // what the box holds after typing or pasting
    QStringList said;  // the messages of typing and Enter
};

// A tenth digit typed, ten pasted, a paste with a letter (answered with the
// window's own `notANumber`) and nine digits of taxpayer 1001, found.
inline QList<TaxpayerNumberEntry> taxpayerNumberEntries(const QString &notANumber)
{
    const QString tooLong = QStringLiteral("Nopok hanya dapat diisi 9 angka...!!!");
    return {
        {"0000010011", false, "000001001", {tooLong, tooLong}}, // the tenth digit is refused, not dropped
        {"0000010010", true, "0000010010", {tooLong}},          // kept whole, never cut to nine
        {"1001a", true, "", {notANumber}},
        {"000001001", false, "000001001", {}},
    };
}
