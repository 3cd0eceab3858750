#pragma once
#include "ui/entry_panels.h"

#include <QWidget>

class Dataset;
class DateBox;
class NumberBox;
class QDateEdit;
class QLineEdit;

// "Form Entry SKPDLB Pajak" for land and building tax: a free-standing
// overpayment letter typed in full. Each choice of its menu entry starts a
// fresh letter (the menu opens ZQSKPDLBPBB on no rows and appends one);
// "&Simpan" stores it, with its audit row, and shows it.
class TFormEntrySKPDLBPBB : public QWidget {
    Q_OBJECT
public:
    explicit TFormEntrySKPDLBPBB(QWidget *parent = nullptr);

private:
    void build();
    void startLetter();
    void recompute();
    void save();
    void stateChanged();
    bool editing() const;
    QString nopMask() const;

    Dataset *letter_;
    EntryFrame frame_;
    NumberBox *paid_ = nullptr;
    NumberBox *number_ = nullptr;
    DateBox *letterDate_ = nullptr;
    NumberBox *overpaid_ = nullptr;
    NumberBox *owed_ = nullptr;
    QDateEdit *taxYear_ = nullptr;
    QLineEdit *name_ = nullptr;
    QLineEdit *address_ = nullptr;
    QLineEdit *nop_ = nullptr;
};
