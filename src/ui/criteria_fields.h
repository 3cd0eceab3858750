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
        Method,     // a drop-down of `choices`, each standing for the value of `values` at its place;
                    // with one choice it is fixed and disabled
        DateBefore, // one date box; may stay empty; the column gives a date as yyyymmdd, which must be before it
        YearWindow, // two year pickers <name>1 and <name>2, `span` years from first to last; one leads
                    // (the first, or the second with `lastLeads`), the other follows it disabled
    };
    Kind kind;
    const char *name; // the box's object name
    QString caption;
    QString column;              // empty: the value only goes into the header
    QString emptyMessage = {};   // set: the field must be filled, else this message
    QStringList choices = {};    // TaxKind: empty lists the tax-kind headings of tblrek
    QList<QVariant> values = {}; // TaxKind without choices: the kinds AYT offered
    // Set: a check box of that name before the field; unticked, the field
    // adds no condition (its value is still read, and the box's state too).
    const char *checkBox = nullptr;
    // Pair kinds: the boxes' own names, in place of <name>1 and <name>2.
    const char *firstName = nullptr;
    const char *secondName = nullptr;
    int span = 5;
    bool lastLeads = false;
};

// The criteria of a search as the operator gave them: each field's value by
// its box name (null when left empty; a check box's state by its name), the
// text a drop-down showed, and the filter they make.
struct Criteria {
    QHash<QString, QVariant> values;
    QHash<QString, QString> shown;
    ListFilter filter;

    QVariant value(const char *name) const { return values.value(QString::fromLatin1(name)); }
    QString text(const char *name) const { return shown.value(QString::fromLatin1(name)); }
    bool ticked(const char *checkBox) const { return value(checkBox).toBool(); }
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
    void loadTaxKinds(const CriteriaField &field);
    void followYear(const CriteriaField &field);
    bool readField(const CriteriaField &field, Criteria &criteria);
    bool refuse(const CriteriaField &field, const QString &why, const char *suffix = "");

    QList<CriteriaField> fields_;
};
