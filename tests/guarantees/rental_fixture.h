#pragma once
// The rental windows as the menu opens them: owner 120's billboard at
// location 3 in 2024, 4 m x 5 m with 2 units, the object of the worked
// examples, and its rental when a test stores one.
#include "guarantee_fixture.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateEdit>

class RentalWindowTest : public GuaranteeWindowTest {
protected:
    explicit RentalWindowTest(QString operatorName)
        : GuaranteeWindowTest(std::move(operatorName))
    {
    }

    static NamedValues objectColumns(const NamedValues &more)
    {
        NamedValues columns{
            {"NOPOK", 120}, {"PR", "P"},   {"GOL", 4},        {"THP", 24},       {"BLP", 0},
            {"HRP", 0},     {"KE", 3},     {"PEND", 4},       {"PAD", 1},        {"PJK", 1},
            {"AYT", 4},     {"JEN", 2},    {"KEC", 5},        {"KEL", 2},        {"PANJANG", 4},
            {"LEBAR", 5},   {"JUMREK", 2}, {"KDRE", "T"},     {"NOSKP", 31},     {"THSKP", 24},
            {"BLSKP", 2},   {"HRSKP", 10}, {"KTRE2", "KOPI"}, {"PAJAK", 750000}, {"nilaikontrak", 2500000}};
        overrideValues(columns, more);
        return columns;
    }

    // The advertising record; `more` overrides or adds columns.
    static qint64 billboard(const NamedValues &more = {})
    {
        insertRow("sptre", objectColumns(more));
        return scalar("SELECT MAX(id) FROM sptre").toLongLong();
    }

    // A stored rental of the record: the yearly worked example with
    // reduction 25 unless `more` says otherwise.
    static qint64 rental(const NamedValues &more = {})
    {
        NamedValues rent{{"PJK", 4},
                         {"AYT", 23},
                         {"JEN", 0},
                         {"THASET", 24},
                         {"BLASET", 5},
                         {"HRASET", 2},
                         {"HDASET", 100000},
                         {"IDASETS", 1.5},
                         {"IDASETK", 2},
                         {"PCRINGANASET", 25},
                         {"RPRINGANASET", 3000000},
                         {"RPASET", 9000000}};
        overrideValues(rent, more);
        NamedValues columns = objectColumns({});
        overrideValues(columns, rent);
        insertRow("sptaset", columns);
        return scalar("SELECT MAX(id) FROM sptaset").toLongLong();
    }

    // A field of the report's header row, by its name.
    static QVariant header(const QString &field)
    {
        const QAbstractItemModel *model = mainReports().ZQvreport();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == field)
                return model->index(0, c).data();
        return {};
    }

    static int rentals() { return scalar("SELECT COUNT(*) FROM sptaset").toInt(); }
    static int auditRows() { return scalar("SELECT COUNT(*) FROM tblhistoriproses").toInt(); }

    // Names the record: owner 120, location 3, the year (and day) of `day`.
    void processRecord(const QDate &day = QDate(2024, 1, 1), const char *button = "cxButton1")
    {
        typeOver("enopok", QStringLiteral("120"));
        typeOver("elokasi", QStringLiteral("3"));
        child<QDateEdit>("datetahun")->setDate(day);
        child<QDateEdit>("datebulan")->setDate(day);
        child<QDateEdit>("datehari")->setDate(QDate(day.year(), 1, day.day()));
        press(button);
    }
};
