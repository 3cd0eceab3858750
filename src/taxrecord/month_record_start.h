#pragma once
#include <QDate>

class Dataset;
class DateBox;
struct ComputationPanel;
struct DatesPanel;
struct TaxpayerPanel;

// What the monthly record windows show and propose for a new record.

// The taxpayer's business name and address in the taxpayer panel.
void showBusiness(const TaxpayerPanel &panel, const Dataset &taxpayer);

// The dates of a new record of the month starting `first`: the turnover runs
// over the whole month, the return and received dates are today; the window
// proposes its own entry and due dates.
struct NewMonthDates {
    QDate today;
    QDate entered;
    QDate due;
};
void showNewMonthDates(const ComputationPanel &computation, DateBox *returnDate, const DatesPanel &dates,
                       const QDate &first, const NewMonthDates &proposed);

// Copies the account of the taxpayer's business (its parts, and its percent
// as the record's rate) into a new record.
void copyBusinessAccount(Dataset *record, const Dataset &account);
