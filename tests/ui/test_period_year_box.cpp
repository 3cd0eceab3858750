#include "ui/period_year_box.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

// A period's year typed as the records keep it or whole: both read as the
// stored two digits, and the box says it is complete once the year is whole.
TEST(PeriodYearBox, TwoDigitsOrTheWholeYearReadAsTheStoredYear)
{
    const struct {
        const char *typed;
        std::optional<int> year2;
        bool completed; // two digits other than "20" are a year already
    } cases[] = {
        {"25", 25, true},
        {"2025", 25, true},
        {"20", 20, false}, // "20" may begin 2025
        {"2020", 20, true},
        {"202", std::nullopt, false},
        {"2", std::nullopt, false},
        {"1999", std::nullopt, true},
        {"2100", std::nullopt, true},
        {"", std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        PeriodYearBox box("edtahun");
        QSignalSpy completed(&box, &PeriodYearBox::completed);
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.year2(), c.year2);
        EXPECT_EQ(!completed.isEmpty(), c.completed);
    }
    PeriodYearBox box("edtahun");
    QTest::keyClicks(&box, "202512");
    EXPECT_EQ(box.text(), "2025") << "typing stops at four digits";
}
