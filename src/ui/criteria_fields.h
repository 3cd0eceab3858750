#pragma once
#include "db/list_query.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <optional>

// One criterion of a list window's panel: which box it is, what the operator
// may type and the column it filters. The column is fixed in the window's
// settings; what is typed only ever becomes a bound value.
struct CriteriaField {
    enum class Kind {
        Year,       // a year picker; the column holds the two digits the records keep
        MonthRange, // two month pickers <name>1 and <name>2, from and to
        Day,        // a day of the month, 1 to 31; empty: any day
        DateRange,  // two date boxes <name>1 and <name>2; the column gives a date as yyyymmdd
        TaxKind,    // a drop-down of tax kinds; the value is the kind number AYT as text
        District,   // a drop-down of the districts of tabkec; the value is KEC
        Street,     // text the column contains, letter case ignored
        Taxpayers,  // a taxpayer number or a comma list of them
        KindLetter, // one letter of `choices[0]`
        Method,     // a drop-down of `choices`, each standing for the value of `values` at its place
        Month,      // a month picker; the column holds the month number
        Number,     // a whole number typed as digits; empty: any
        // A date picker and tick boxes for its year, month and day (named
        // by `parts`), each filtering its column of `columns` (the year as
        // the two digits the records keep). Period: a ticked month brings
        // the year, a ticked day the year and month. DateParts: each ticked
        // part on its own. The value is [year, month, day], null where not
        // filtering; null when nothing is ticked.
        Period,
        DateParts,
    };
    Kind kind;
    const char *name; // the box's object name
    QString caption;
    QString column;            // empty: the value only goes into the header
    QString emptyMessage = {}; // set: the field must be filled, else this message
    QStringList choices = {};
    QList<QVariant> values = {};
    QStringList parts = {};
    QStringList columns = {};
};

// The criteria of a search as the operator gave them: each field's value by
// its box name (null when left empty) and the filter they make.
struct Criteria {
    QHash<QString, QVariant> values;
    ListFilter filter;

    QVariant value(const char *name) const { return values.value(QString::fromLatin1(name)); }
};

// The criteria panel built from the fields, one row each.
class CriteriaPanel : public QWidget {
    Q_OBJECT
public:
    explicit CriteriaPanel(const QList<CriteriaField> &fields, QWidget *parent = nullptr);

    // Fills the drop-downs that list the database's reference rows and sets
    // the year, month and date boxes to today. Throws DbError.
    void load(const QDate &today);
    // Reads every field and checks it; none after a message naming the field
    // that is wrong, with the cursor put in its box.
    std::optional<Criteria> read();

private:
    QWidget *box(const CriteriaField &field, const char *suffix = "") const;
    bool readField(const CriteriaField &field, Criteria &criteria);
    bool refuse(const CriteriaField &field, const QString &why, const char *suffix = "");

    QList<CriteriaField> fields_;
};
