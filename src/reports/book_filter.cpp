/*
 * Turns the checked choices of a book window into filter conditions on the record columns. Each
 * choice that is set adds its own condition, with the column name built by bookColumn, so one
 * function serves qualified and plain statements.
 */
#include "reports/book_filter.h"

QString bookColumn(const QString &qualifier, const char *column)
{
    const QString name = QString::fromLatin1(column);
    return qualifier.isEmpty() ? name : qualifier + QLatin1Char('.') + name;
}

int assessmentDateKey(const QDate &date)
{
    return (date.year() - 2000) * 10000 + date.month() * 100 + date.day();
}

ListFilter bookFilter(const BookChoices &c, const QString &q)
{
    ListFilter filter;
    // A month counts only within a chosen year; alone it adds nothing.
    if (c.year) {
        filter.equal(bookColumn(q, "THP"), *c.year);
        if (c.month)
            filter.equal(bookColumn(q, "BLP"), *c.month);
    }
    if (!c.method.isEmpty())
        filter.equal(bookColumn(q, "CARA"), c.method);
    if (!c.street.isNull())
        filter.equal(bookColumn(q, "KDJLN"), c.street);
    if (!c.district.isNull())
        filter.equal(bookColumn(q, "KEC"), c.district);
    if (c.cutOff && c.cutOff->isValid()) {
        // Missing date parts count as 0, so undated records pass the cut-off too. For 1 March 2016
        // the upper bound is 160300, which still admits 160229.
        const QString date = QStringLiteral("(COALESCE(%1, 0) * 10000 + COALESCE(%2, 0) * 100 + COALESCE(%3, 0))")
                                 .arg(bookColumn(q, "THSKP"), bookColumn(q, "BLSKP"), bookColumn(q, "HRSKP"));
        // strictly before: up to the key of the day before (keys are whole numbers)
        filter.between(date, 0, assessmentDateKey(*c.cutOff) - 1);
    }
    if (c.taxpayer)
        filter.equal(bookColumn(q, "NOPOK"), *c.taxpayer);
    if (c.assessmentYear) {
        filter.equal(bookColumn(q, "THSKP"), *c.assessmentYear);
        if (c.assessmentMonthFrom && c.assessmentMonthTo)
            filter.between(bookColumn(q, "BLSKP"), *c.assessmentMonthFrom, *c.assessmentMonthTo);
    }
    return filter;
}
