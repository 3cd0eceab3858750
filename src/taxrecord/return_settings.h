#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// What makes one monthly return window differ from another. The hotel window
// is the first configuration; restaurant, parking, entertainment and
// swiftlet-nest returns are the same window with other settings.

// How a window recognises a reminder placeholder among the rows of a period,
// and what it does with one before it starts the real return.
struct PlaceholderRule {
    QList<int> entryDays{0, 1};          // HRESPT values accepted
    bool emptyMarksAccepted = true;      // an empty HRESPT or RPOMZ reads as 0
    bool entryMonthIsPeriodMonth = true; // BLESPT must equal BLP
    bool asks = true;                    // "APAKAH DATA AKAN DIHAPUS?" first
    QString notice;                      // shown after the removal, when not empty

    // Exactly the marks the placeholder writers leave (HRSPT 1, RPOMZ 0,
    // HRESPT 0, BLESPT = BLP), so a filed return never passes for one.
    static PlaceholderRule strict();
};

// How the days of the turnover are counted from its first and last day.
enum class DayCount {
    Inclusive,      // both days counted: a 31-day month has 31
    LastMinusFirst, // the difference in days: a 31-day month has 30
};

// What a window shows when the record found is locked (assessed or paid).
enum class LockedRecord {
    Hidden,   // the refusal, and both calculation groups hidden
    ReadOnly, // the refusal, then the record with every entry box disabled
};

// Where the focus goes once an existing record is loaded, or kept unchanged.
enum class ChangeFocus {
    ReturnDate,      // cxDateSPT
    MonthlyTurnover, // edbomsetbulanan, when its group is shown
};

struct ReturnWindowSettings {
    QString windowName;     // "FormPendataanHotel"
    QString caption;        // window caption
    QString processCaption; // caption of the Processing button cxButton1
    QString table;          // the tax table, one of the fixed tax tables
    int taxKind = 0;        // AYT; the account must be 4.1.1.<taxKind>
    QStringList groups;     // taxpayer groups GOL served, as text
    QString notThisTax;     // refusal when the account or the group does not fit
    // Business-type columns of wpr whose account rows are looked up, in order.
    QStringList businessTypes{QStringLiteral("BBU")};
    int dueDay = 10; // returns are due on this day of the month after the period
    DayCount dayCount = DayCount::Inclusive;
    PlaceholderRule placeholder;
    bool writesAssessmentDueDate = true; // triple BSKP from the due date
    bool writesAssessmentDate = true;    // THSKP 0, BLSKP the entry month, HRSKP 0
    bool reductionTyped = false;         // the reduction percent box is open for typing
    bool processResetsTotal = true;      // Processing sets the total box to 0 first
    LockedRecord lockedRecord = LockedRecord::Hidden;
    ChangeFocus changeFocus = ChangeFocus::ReturnDate;
    // The received-date recount also rounds the tax again from the monthly
    // turnover, as the monthly computation does.
    bool recountRewritesTax = false;
    // The kind box cxDBComboBox1 (bound to KDHR) beside the return number,
    // with its label and items; none when the label is empty.
    QString kindLabel;
    QStringList kindItems;
};

// The hotel return: table sptht, tax kind 1, taxpayer group 3, due day 10.
const ReturnWindowSettings &hotelReturnSettings();
