#pragma once
#include "assessment/assessment_correction.h"

#include <QGroupBox>

class DateBox;
class IssuedGridModel;
class QCheckBox;
class QLineEdit;
class QPushButton;
struct IssuedLayout;

// The panel "Edit Data SKPD" of the edit and cancel grid: the new number, the
// assessment and due dates and, for advertising, the display period, which
// stays as it is unless "Ubah tanggal Reklame" is ticked. "&Tutup Form>>"
// hides it; the grid runs "&Proses Ubah Data>>".
//
// Named controls: `noskpd`, `DateTimePicker1`, `DateTimePicker2`, the group
// `grpreklame` with `cxCheckreklame`, `Dateawal`, `Dateakhir`, and the buttons
// `btprosesubah`, `bttutupubah`.
class AssessmentEditPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit AssessmentEditPanel(QWidget *parent = nullptr);

    // Shows the values of a grid row.
    void load(const IssuedGridModel &model, int row, bool advertising);
    // What the operator typed, for the edit of the store.
    AssessmentEdit typed() const;
    QPushButton *processButton() const { return process_; }

private:
    QLineEdit *number_ = nullptr;
    DateBox *assessedOn_ = nullptr;
    DateBox *dueOn_ = nullptr;
    QGroupBox *display_ = nullptr;
    QCheckBox *changeDisplay_ = nullptr;
    DateBox *shownFrom_ = nullptr;
    DateBox *shownTo_ = nullptr;
    QPushButton *process_ = nullptr;
    bool advertising_ = false;
};

// The panel "Pembatalan SKPD": what the cancellation takes away, read-only.
// "&Tutup Form>>" hides it; the grid runs "&Pembatalan SKPD >>".
//
// Named controls: `edtglskpd`, `edmasapajak`, `ednoskpd`, `ednamawp`,
// `edlokasi`, `edketerangan`, `edpajak`, and the buttons `btprosesbatal`,
// `bttutupbatal`.
class AssessmentCancelPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit AssessmentCancelPanel(QWidget *parent = nullptr);

    void load(const IssuedGridModel &model, int row, const IssuedLayout &layout);
    QPushButton *processButton() const { return process_; }

private:
    QLineEdit *assessedOn_ = nullptr;
    QLineEdit *period_ = nullptr;
    QLineEdit *number_ = nullptr;
    QLineEdit *name_ = nullptr;
    QLineEdit *location_ = nullptr;
    QLineEdit *remark_ = nullptr;
    QLineEdit *amount_ = nullptr;
    QPushButton *process_ = nullptr;
};
