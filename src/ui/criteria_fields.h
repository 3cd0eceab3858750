#pragma once
#include "db/list_query.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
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
        TypedYear,  // two typed digits, 0 to 99 (or to `highest`): the year as the records keep it
        TypedMonth, // a typed month, 1 to 12
        TaxHeading, // a drop-down of the tax-kind headings of tblrek, those of the kinds in `values`
                    // (all when empty); the value is AYT; `column` is the record table's alias,
                    // whose account head PEND, PAD, PJK and AYT must be the heading's
        SubAccount, // a drop-down of the accounts of the heading chosen in the box `needs`, those
                    // with JEN above `values[0]` when given; the value is JEN
        StreetCode, // a drop-down of the streets of tabjalan; the value is KODE
        Band,       // a drop-down of `choices`, each standing for the range [low, high) of `values`
                    // at its place (a QVariantList; a null bound is open)
        Before,     // a date box; the column (a date as yyyymmdd) lies before it
        YearWindow, // two year pickers <name>1 and <name>2, `span` years from first to last; one leads
                    // (the first, or the second with `lastLeads`), the other follows it disabled
        Date,       // a date picker shown in `format`; the value is the date; `column` holds it as
                    // yyyymmdd, or three `columns` the day (year as the two digits the records keep,
                    // month, day)
        Lookup,     // a drop-down over the rows of `sql`, a fixed statement of the code: the first
                    // column is the caption, the second the value
    };
    Kind kind;
    const char *name; // the box's object name
    QString caption;
    QString column;              // empty: the value only goes into the header
    QString emptyMessage = {};   // set: the field must be filled, else this message
    QStringList choices = {};    // TaxKind: empty lists the tax-kind headings of tblrek
    QList<QVariant> values = {}; // TaxKind without choices: the kinds AYT offered
    QStringList parts = {};
    QStringList columns = {};
    // Set: the field counts only when the box it names was filled (a month
    // needs its year). With `tick` too, ticking this field ticks that one.
    const char *needs = nullptr;
    // Set: a check box of that name in front; the field counts only when ticked.
    const char *tick = nullptr;
    QString hint = {};
    // TypedYear: the largest year taken, with the message that refuses more.
    int highest = 99;
    QString tooHighMessage = {};
    // Drop-downs: the message when there is nothing to choose from.
    QString noChoicesMessage = {};
    // Set: every reading first puts this text in the box (a fixed method).
    QString forced = {};
    // Set: a check box of that name before the field whose state is kept in
    // the criteria; unticked, the field adds no condition (a year is still read).
    const char *checkBox = nullptr;
    // Pair kinds: the boxes' own names, in place of <name>1 and <name>2.
    const char *firstName = nullptr;
    const char *secondName = nullptr;
    int span = 5;
    bool lastLeads = false;
    // Period and DateParts: the tick boxes of `parts` ticked when the window opens.
    QStringList partsTicked = {};
    // Date: how the picker shows the date ("dd/MMMM/yyyy", or "dd" for a day alone).
    QString format = {};
    QString sql = {}; // Lookup: the statement of its rows
    // Date: the day of the current month the picker opens on; 0: today.
    int openingDay = 0;
    // Set: the caption's label gets this object name (a menu entry shows or hides it).
    const char *labelName = nullptr;
    // Before: the box holds today when the window opens (it may be emptied).
    bool opensToday = false;
};

// The criteria of a search as the operator gave them: each field's value by
// its box name (null when left empty; a check box's state by its name), the
// text a drop-down showed, and the filter they make.
struct Criteria {
    QHash<QString, QVariant> values;
    ListFilter filter;
    // What each box showed: the typed text or the caption chosen.
    QHash<QString, QString> shown;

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

    // Shows or hides the row of a field (a tax kind without such a field);
    // a hidden field keeps what was typed but adds nothing to the criteria.
    void setFieldShown(const char *name, bool shown);

private:
    QWidget *box(const CriteriaField &field, const char *suffix = "") const;
    const CriteriaField *fieldNamed(const char *name) const;
    bool counts(const CriteriaField &field, const Criteria &criteria) const;
    void linkTicks();
    void fillSubAccounts(const CriteriaField &field);
    void loadTaxKinds(const CriteriaField &field);
    void followYear(const CriteriaField &field);
    bool readField(const CriteriaField &field, Criteria &criteria);
    bool refuse(const CriteriaField &field, const QString &why, const char *suffix = "");

    QList<CriteriaField> fields_;
    QSet<QString> hidden_;
};
