#pragma once
#include "ui/list_print_settings.h"

#include <QList>
#include <QPair>
#include <QString>

// A print selection: a print window of the list skeleton whose buttons open
// the print grid of a marker on the records the criteria select, then close
// the selection. Named controls: the criteria's boxes, the buttons,
// `cxButton4` "&Keluar".
struct PrintSelection {
    const char *objectName;
    QString title;
    QString group;
    QList<CriteriaField> criteria;
    QString marker; // of the print grid
    // The buttons that open the grid: object name and caption.
    QList<QPair<const char *, QString>> buttons;
};

ListPrintSettings printSelectionSettings(const PrintSelection &selection);
