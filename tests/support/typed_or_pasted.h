#pragma once
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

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

// Fills a box held to `width` characters as a clerk might overfill it:
// typing stops at the width, as a fixed limit would stop it, and a text one
// character longer pasted over it stays whole, never cut.
inline void typeThenPastePastTheWidth(QLineEdit *box, int width, QChar typed = QLatin1Char('T'))
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString(width + 5, typed));
    EXPECT_EQ(box->text(), QString(width, typed)) << "typing stops at the width";
    box->selectAll();
    typeOrPaste(box, QString(width + 1, QLatin1Char('P')), true);
    EXPECT_EQ(box->text(), QString(width + 1, QLatin1Char('P'))) << "the paste stays whole";
}

// A taxpayer number as the clerk puts it into a nine-digit box, and what the
// window answers while typing and at Enter.
struct TaxpayerNumberEntry {
    const char *keys;
    bool pasted;
    const char *shown; // what the box holds after typing or pasting
    QStringList said;  // the messages of typing and Enter
};

// A tenth digit typed, ten pasted, a letter typed and pasted, and nine
// digits of taxpayer 1001, found.
inline QList<TaxpayerNumberEntry> taxpayerNumberEntries()
{
    const QString tooLong = QStringLiteral("Nopok hanya dapat diisi 9 angka...!!!");
    return {
        {"0000010011", false, "000001001", {tooLong, tooLong}}, // the tenth digit is refused, not dropped
        {"0000010010", true, "0000010010", {tooLong}},          // kept whole, never cut to nine
        {"1001a", false, "1001", {tooLong, tooLong}},           // the letter is refused, not dropped
        {"1001a", true, "1001a", {tooLong}},                    // kept whole, never searched as 1001
        {"000001001", false, "000001001", {}},
    };
}
