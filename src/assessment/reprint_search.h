#pragma once
#include "assessment/candidate_search.h"
#include "assessment/reprint_prints.h"
#include "ui/floating_search.h"

class DateBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// What sets the searches of issued assessments apart: the reprint by
// period, the reprint by assessment date and the groundwater batch print.
struct ReprintSearchSettings {
    const char *windowName = "";
    QString caption = QStringLiteral("Cetak Ulang Ketetapan");
    QStringList taxKinds{QStringLiteral("Pajak Air Tanah"), QStringLiteral("Pajak Reklame"),
                         QStringLiteral("Pajak Hiburan")};
    // By assessment date: a year tick, the date range, the 2014 rule, no
    // assessment date required.
    bool byDate = false;
    // The batch print: the month always filters, no day, no "Kode", and its
    // own grid; no assessment date required.
    bool batchPrint = false;
};

// A search of issued assessments: tax kind, period, "Kode", letter number,
// entry and assessment dates; "&Cari" hands the rows found to a new reprint
// grid and closes.
//
// Named controls: `cxComboBox1`, `datetahun` (with `cxtahun` by date),
// `datebulan` with `cxbulan`, `Datehari` with `cxhari`, `KODE`,
// `enomornota`, `cxDateentryspt`, `cxDateentryskpt`, `cxCheckmanual`,
// `cxDateBatasSKPD`, by date `cxDateEdit1` and `cxDateEdit2`, and the
// buttons `btreset`, `btcari`, `btkeluar`.
class ReprintSearchWindow : public FloatingSearch {
    Q_OBJECT
public:
    explicit ReprintSearchWindow(const ReprintSearchSettings &settings, QWidget *parent = nullptr);

protected:
    bool runSearch() override;
    QWidget *showResult() override;

private:
    void buildForm();
    QWidget *buildFields();
    void proposeDueDate();
    QString table() const;
    bool refused();
    ReprintFilter filter() const;

    ReprintSearchSettings settings_;
    QComboBox *taxKind_ = nullptr;
    QDateEdit *year_ = nullptr;
    QCheckBox *yearTick_ = nullptr;
    QDateEdit *month_ = nullptr;
    QCheckBox *monthTick_ = nullptr;
    QDateEdit *day_ = nullptr;
    QCheckBox *dayTick_ = nullptr;
    QComboBox *kind_ = nullptr;
    QLineEdit *number_ = nullptr;
    DateBox *entered_ = nullptr;
    DateBox *assessed_ = nullptr;
    QCheckBox *manual_ = nullptr;
    DateBox *due_ = nullptr;
    DateBox *rangeFrom_ = nullptr;
    DateBox *rangeTo_ = nullptr;
    ReprintHandOver handOver_;
    Candidates found_;
};

class TfpenetapanCetakUlang : public ReprintSearchWindow {
    Q_OBJECT
public:
    explicit TfpenetapanCetakUlang(QWidget *parent = nullptr);
};

class TfpenetapanCetakUlangBytanggal : public ReprintSearchWindow {
    Q_OBJECT
public:
    explicit TfpenetapanCetakUlangBytanggal(QWidget *parent = nullptr);
};

class TfCetakpenetapanMailmerge : public ReprintSearchWindow {
    Q_OBJECT
public:
    explicit TfCetakpenetapanMailmerge(QWidget *parent = nullptr);
};

// Opens the reprint search by period as the print grid of guarantees and
// rentals does: every other working window closes, and the search comes to
// the front.
QWidget *openReprintSearch(QWidget *opener);
