#pragma once
#include "ui/criteria_fields.h"

#include <QList>
#include <QString>
#include <QWidget>

class CriteriaPanel;

// A print selection: criteria and a button that opens the print grid of a
// marker on the records they select, then closes the selection.
struct PrintSelectionSettings {
    const char *objectName;
    QString title;
    QString group;
    QList<CriteriaField> criteria;
    QString marker; // of the print grid
    // The buttons that open the grid: object name and caption.
    QList<QPair<const char *, QString>> buttons;
};

// Named controls: the criteria's boxes, the buttons, `cxButton4` "&Keluar".
class PrintSelectionWindow : public QWidget {
    Q_OBJECT
public:
    explicit PrintSelectionWindow(PrintSelectionSettings settings, QWidget *parent = nullptr);

    // Opens the grid on the selected records; false when the criteria were refused.
    bool openGrid();

private:
    PrintSelectionSettings settings_;
    CriteriaPanel *criteria_;
};

// The guarantee letters' selection (FormcetakJabong).
PrintSelectionSettings guaranteeLetterSelection();
