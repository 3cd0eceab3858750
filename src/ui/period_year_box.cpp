/*
 * Turns a year typed with two or four digits into its offset from 2000. Each operator edit is
 * checked through year2(), and completed() follows only for a whole, accepted year; text set with
 * setText() emits no textEdited and so signals nothing.
 */
#include "ui/period_year_box.h"

#include "ui/field_caption.h"
#include "ui/field_link.h"
#include "ui/office_texts.h"

#include <QRegularExpressionValidator>

PeriodYearBox::PeriodYearBox(const char *name, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(QString::fromLatin1(name));
    limitTyping(this, 4); // a longer paste stays whole, to be refused by name
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), this));
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    setToolTip(QStringLiteral("Tahun: 2 angka (25) atau 4 angka (2025)"));
    connect(this, &QLineEdit::textEdited, this, [this](const QString &typed) {
        // Typing 2025 passes through "20", which year2() accepts as 20; signalling there would
        // interrupt the typing.
        const bool whole = typed.size() == 4 || (typed.size() == 2 && typed != QLatin1String("20"));
        if (whole && year2())
            emit completed();
    });
}

std::optional<int> PeriodYearBox::year2() const
{
    const QString typed = text().trimmed();
    bool ok = false;
    const int year = typed.toInt(&ok);
    if (!ok || year < 0)
        return std::nullopt;
    if (typed.size() == 2)
        return year;
    // "2025" gives 25, "1999" and "2100" give none.
    if (typed.size() == 4 && year >= 2000 && year <= 2099)
        return year - 2000;
    return std::nullopt;
}

QString PeriodYearBox::refusal() const
{
    return office_texts::yearNotTyped().arg(fieldCaption(this));
}
