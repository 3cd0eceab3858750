#pragma once
#include <QString>

// Indonesian words of an amount, as letters and slips print them in their
// `terbilang` column. The blanks are part of the result: every zero group
// leaves one blank, so "20" ends with a blank and "1000000000" has one after
// " milyar". The templates print the words unchanged.

// The digits of text in their order; everything else is dropped.
QString HanyaAngka(const QString &text);

// The word of a number from 0 to 11 ("" for 0 and for anything outside).
QString KataSatuan(int n);

// Words of a whole number from 0 up to (not including) 1,000,000,000; the
// result begins with a blank. Larger numbers give the empty text.
QString TerbilangBilangan(qint64 n);

// Words of the amount written in text: up to fifteen digits (trillions);
// sixteen or more give "0", a text without digits gives "". Separators are
// dropped, so callers pass whole amounts as plain digits.
QString Terbilang(const QString &text);
