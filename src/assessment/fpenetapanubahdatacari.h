#pragma once
#include "assessment/issued_search.h"
#include "ui/floating_search.h"

class DateBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

// The search of the issued assessments to edit or cancel ("Ubah Data
// Penetapan"): the tax, the period with an optional month and day, the
// letter number, the entry dates and the advertising kind. "&Cari" opens the
// grid of the edit and cancel windows over the issued records it finds, then
// closes.
//
// Named controls: `cxComboBox1` (the tax), `datetahun`, `datebulan` with
// `cxCheckbulan`, `Datehari` with `cxCheckhari`, `enomornota`,
// `cxDateentryspt`, `cxDateentryskpt`, `cxDateBatasSKPD`, `KODE`,
// `cxCheckmanual` and the buttons `btreset`, `btcari`, `btkeluar`.
class TFPenetapanUbahDataCari : public FloatingSearch {
    Q_OBJECT
public:
    explicit TFPenetapanUbahDataCari(QWidget *parent = nullptr);

protected:
    bool runSearch() override;
    QWidget *showResult() override;

private:
    QWidget *buildFields();
    void buildForm();
    void proposeDueDate();
    IssuedFilter filter() const;

    QComboBox *tax_ = nullptr;
    QDateEdit *year_ = nullptr;
    QDateEdit *month_ = nullptr;
    QCheckBox *byMonth_ = nullptr;
    QDateEdit *day_ = nullptr;
    QCheckBox *byDay_ = nullptr;
    QLineEdit *number_ = nullptr;
    DateBox *entered_ = nullptr;
    DateBox *assessed_ = nullptr;
    DateBox *due_ = nullptr;
    QComboBox *kind_ = nullptr;
    QCheckBox *manual_ = nullptr;
    IssuedFilter searched_;
    IssuedRecords found_;
};
