#pragma once
#include <QList>

class Dataset;
class DateBox;
class FieldLink;
class NumberBox;
class QGroupBox;
class QLineEdit;

// The two groups a reduction window adds to its form, bound to the reduction
// history row: "Pendataan Keringanan Pajak" (the reduction's date, its
// registration and letter numbers, the former late interest kept hidden) and
// the read-only "Ketetapan Baru" (the tax without the reduction, the
// reduction, the new late interest and the new total).
struct ReductionPanels {
    QGroupBox *entry = nullptr;         // cxGroupBox2
    QGroupBox *newAssessment = nullptr; // cxGroupBox3
    DateBox *date = nullptr;            // dateHistkeringanan, not bound: the save writes its triple
    NumberBox *registration = nullptr;  // edbnoregkeringanan
    QLineEdit *letter = nullptr;        // edbnosuratkeringanan
    QList<NumberBox *> numbers;         // the boxes bound to the history row's numbers
    FieldLink *letterLink = nullptr;
};

ReductionPanels buildReductionPanels(Dataset *history);
