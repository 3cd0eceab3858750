#pragma once
#include <QLineEdit>

#include <optional>

// The year of a period as a clerk types it: the two digits the records keep
// ("25") or the whole year ("2025"); both find the same records. It says it
// is complete once the year is typed whole: four digits, or two that cannot
// begin a year 20xx ("20" waits for what follows), so a window can move on.
class PeriodYearBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PeriodYearBox(const char *name, QWidget *parent = nullptr);

    // The year as the records keep it (the year less 2000); none when the
    // box holds no year of 2000 to 2099 in two or four digits.
    std::optional<int> year2() const;
    // The message for a box holding no such year, naming it by its caption.
    QString refusal() const;

signals:
    void completed();
};
