#pragma once
#include <QWidget>

class Dataset;
class QLabel;
class QLineEdit;
class QPushButton;

// The status change of a taxpayer ("UBAH STATUS PENDAFTARAN"): loads one
// register row by its number, shows the taxpayer read-only and lets the
// operator change only the status STA ("Y" active, "N" not active) and its
// reason ALSNON. The save writes the row and its audit row together, and is
// enabled only while a loaded taxpayer is being changed.
//
// Named controls: `enopok`, `btproses` ("  &Prosses  >>"), `btsimpan`,
// `btkeluar`, `btcetak` (always disabled), `STA`, `ALSNON`, the read-only
// `PNAMA`, `PAL`, `BNAMA`, `BAL`, `BKEC`, `BKEL` (names), `BPOS`, `BATEL`,
// `BTEL`, `BRTRW`, `NPWPD`, the status line `lblstatus` and the page
// `ScrollBox1`.
class Tformubahstatuswp : public QWidget {
    Q_OBJECT
public:
    explicit Tformubahstatuswp(QWidget *parent = nullptr);

    Dataset *ZQpendaftaran() const { return pendaftaran_; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildPage();
    QWidget *buildButtons();
    void proses();
    void showLoaded();
    void clearShown();
    void simpan();
    void keluar();
    void rowStateChanged();

    Dataset *pendaftaran_;
    Dataset *districts_;
    Dataset *subDistricts_;
    QLineEdit *nopok_ = nullptr;
    QLineEdit *npwpd_ = nullptr;
    QLineEdit *districtName_ = nullptr;
    QLineEdit *subDistrictName_ = nullptr;
    QLabel *statusLine_ = nullptr;
    QPushButton *simpan_ = nullptr;
    QPushButton *keluar_ = nullptr;
};
