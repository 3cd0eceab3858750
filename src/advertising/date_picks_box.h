#pragma once
#include "advertising/permit_lists.h"

#include <QWidget>

class QCheckBox;
class QDateEdit;

// A date picked part by part: year, month and day pickers side by side, each
// with a small tick box that makes it count. The pickers of a box named "tp"
// are "tptahun", "tpbulan" and "tphari", their tick boxes "cbtptahun",
// "cbtpbulan" and "cbtphari".
class DatePicksBox : public QWidget {
    Q_OBJECT
public:
    explicit DatePicksBox(const char *name, QWidget *parent = nullptr);

    DatePicks picks() const;
    // Sets the year and month pickers; the day picker keeps its day.
    void setYearMonth(const QDate &date);

private:
    QCheckBox *yearTick_;
    QDateEdit *year_;
    QCheckBox *monthTick_;
    QDateEdit *month_;
    QCheckBox *dayTick_;
    QDateEdit *day_;
};
