/*
 * Shows a date as three separate pickers, each behind its own tick box, and reads them back as
 * numbers with flags. The pickers hold three full dates that are not linked: the year is taken
 * from one, the month from another and the day from the third.
 */
#include "advertising/date_picks_box.h"

#include "ui/window_build.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace {

QCheckBox *tick(const QString &name)
{
    auto *box = new QCheckBox;
    box->setObjectName(name);
    return box;
}

} // namespace

DatePicksBox::DatePicksBox(const char *name, QWidget *parent)
    : QWidget(parent)
{
    const QString prefix = QString::fromLatin1(name);
    setObjectName(prefix);
    const auto picker = [&](const char *part, const char *format) {
        // The name is kept in a local so that the pointer handed to periodPicker() stays valid
        // through the call.
        const QByteArray pickerName = (prefix + QLatin1String(part)).toLatin1();
        return periodPicker(pickerName.constData(), QString::fromLatin1(format));
    };
    yearTick_ = tick(QStringLiteral("cb%1tahun").arg(prefix));
    year_ = picker("tahun", "yyyy");
    monthTick_ = tick(QStringLiteral("cb%1bulan").arg(prefix));
    month_ = picker("bulan", "MMMM");
    dayTick_ = tick(QStringLiteral("cb%1hari").arg(prefix));
    day_ = picker("hari", "dd");

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout also makes this box the parent of the widgets, so they are deleted with it;
    // tick() creates them without one.
    for (QWidget *w : QList<QWidget *>{yearTick_, year_, monthTick_, month_, dayTick_, day_})
        layout->addWidget(w);
    layout->addStretch();
}

// Values come back ticked or not, so callers must look at the flags. The three parts need not form
// a real date: a day picker on 31 beside a month picker on February gives 31 and 2.
DatePicks DatePicksBox::picks() const
{
    // each picker shows one part of its date
    return DatePicks{year_->date().year(),   month_->date().month(),  day_->date().day(),
                     yearTick_->isChecked(), monthTick_->isChecked(), dayTick_->isChecked()};
}

// The tick boxes are left alone, so presetting a date adds no condition to a filter.
void DatePicksBox::setYearMonth(const QDate &date)
{
    year_->setDate(date);
    month_->setDate(date);
}
