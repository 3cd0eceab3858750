#pragma once
#include "common/decimal.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// What a taxpayer reads on a print, checked on its plain text.

// The lines that pair a label with nothing: "Masa Pajak :" or "Masa Pajak : /"
// (a sentence that leads into what follows ends in its colon).
inline QStringList emptyLabelPairs(const QString &text)
{
    static const QRegularExpression empty(QStringLiteral(R"(\s:[\s/]*$)"));
    QStringList found;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (empty.match(line).hasMatch())
            found << line.simplified();
    }
    return found;
}

// Each amount written as the office writes money ("7.450.000"), never as the
// bare figure ("7450000").
inline void expectAmountsWritten(const QString &text, const QList<qint64> &amounts)
{
    for (qint64 amount : amounts) {
        const QString written = Decimal(amount).format(Decimal::indonesian(), 0);
        EXPECT_TRUE(text.contains(written)) << written.toStdString() << " in " << text.toStdString();
        if (amount >= 1000) {
            const QRegularExpression bare(QStringLiteral(R"((?<![\d.])%1(?![\d.]))").arg(amount));
            EXPECT_FALSE(bare.match(text).hasMatch()) << amount << " bare in " << text.toStdString();
        }
    }
}

// The lines of a print with their runs of blanks made one and a label's
// colon set off by one on each side, as a reader takes "Masa Pajak   :2024"
// in (a time such as 09:05 stays as it is).
inline QString readLines(const QString &text)
{
    static const QRegularExpression colon(QStringLiteral(R"(\s+:\s*|\s*:\s+)"));
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines << line.simplified().replace(colon, QStringLiteral(" : ")).trimmed();
    return lines.join(QLatin1Char('\n'));
}

// A print as a taxpayer reads it: each of `shown` on one of its lines, each
// amount written as money and no label left without its value.
inline void expectReadable(const QString &text, const QStringList &shown, const QList<qint64> &amounts)
{
    const QString lines = readLines(text);
    for (const QString &expected : shown)
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << " in\n" << lines.toStdString();
    expectAmountsWritten(text, amounts);
    EXPECT_EQ(emptyLabelPairs(text), QStringList{}) << text.toStdString();
}
