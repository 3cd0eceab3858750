#pragma once
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>

class ChoiceLink;
class Dataset;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RegistrationDateField;
class RegistrationScrollArea;

// The registration window ("FORMULIR PENDAFTARAN"): enters a new register
// row (table wpr) in the personal or the business layout, edits an existing
// one and prints its data card. The row lives in ZQpendaftaran; the three
// dates are plain date fields, shown twice (personal and business data box)
// and written into their triples on saving.
//
// Named controls: `eform` (NOPOK), `PR`, `cxDBComboBox5` (GOL), `NOFP`,
// `Lblnopemilik` and `cxDBTextEditnopokl` (NOPOKL); the owner's and the
// business's columns under their own names (`PNAMA` ... `BPOS`); the
// personal data box `cxGroupBox4` (`tglku_pribadi`, `tgltri_pribadi`,
// `tglent_pribadi`, `NOKU_pribadi`, `CARA_pribadi`, `PBU`, `DBCheckBox1`
// for FLAT), the business data box `cxGroupBox6` (the same with `_badan`,
// `BBU`), the status box `cxGroupBox5` (`STA`, `ALSNON`), the heading
// `lblnamaform`, the page `ScrollBox1`, and `btsimpan`, `btkeluar`,
// `btcetak`.
class Tfpendaftaran : public QWidget {
    Q_OBJECT
public:
    enum class Layout { Personal, Business };

    explicit Tfpendaftaran(QWidget *parent = nullptr);

    Dataset *ZQpendaftaran() const { return pendaftaran_; }
    Dataset *ZQtabbdu() const { return tabbdu_; }
    Layout currentLayout() const;

    // The menu's layouts, after the menu has set the heading, the boxes,
    // the focus and the status text: the page scrolled to the top, the data
    // box in its place, a pending row dropped and a new one started with
    // the city "KOTA PRANAVESTA" and the layout's groups, the first chosen.
    void startFromMenu(Layout layout);
    // "&WP Baru" of the land and building acquisition duty entry: the
    // personal layout with the city "KODYA PRANAVESTA", no heading, and the
    // data box lower on the page.
    void startFromAcquisitionDuty();
    // "Ubah Data" of the register search: loads the taxpayer with this
    // number for editing in the layout of its group and shows the status
    // box. False, with a message, when no such taxpayer is registered.
    bool loadForEdit(const QVariant &nopok);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The three dates of one data box, in the order of the triples.
    using DateFields = std::array<RegistrationDateField *, 3>;

    void buildForm();
    QGroupBox *buildChoices();
    QGroupBox *buildAddressBox(QChar prefix, const QString &title);
    QGroupBox *buildDataBox(const QString &name, const QString &title, const QString &suffix,
                            const QString &businessColumn, DateFields &dates);
    QGroupBox *buildStatusBox();
    QWidget *buildButtons();

    void opening();
    void applyLayout(Layout layout);
    void placeDataBox(int offset);
    void startNewRow(const QString &city, const QStringList &groups);
    void setGroups(const QStringList &groups);
    void filterBusinessTypes(const QVariant &group);
    void fillSubDistricts(Dataset *list, const QVariant &district);
    void clearSubDistrictOnNewDistrict(Dataset *list, const QString &column, const QVariant &district);
    void businessTypeChosen(const QVariant &code);
    void rowStateChanged();
    void refreshEditors();
    void scrollToTop();
    DateFields &shownDates();
    void fillEmptyDatesWithToday();

    void btsimpanClick();
    void baru();
    void simpan();
    bool checkBeforeSaving();
    bool textsFitTheirColumns();
    void refuse(const QString &message, const QString &editor);
    void writeDates();
    bool nopokTaken(const QVariant &nopok);
    void nopokLeft();
    void btcetakClick();
    void btkeluarClick();

    Dataset *pendaftaran_;
    Dataset *tabbdu_;
    Dataset *ownerDistricts_;
    Dataset *ownerSubDistricts_;
    Dataset *businessDistricts_;
    Dataset *businessSubDistricts_;

    RegistrationScrollArea *scroll_ = nullptr;
    QLabel *heading_ = nullptr;
    QLineEdit *nopok_ = nullptr;
    QComboBox *pr_ = nullptr;
    QComboBox *gol_ = nullptr;
    ChoiceLink *golLink_ = nullptr;
    QLabel *lblNoPemilik_ = nullptr;
    QLineEdit *nopokl_ = nullptr;
    QGroupBox *pribadi_ = nullptr;
    QGroupBox *badan_ = nullptr;
    QGroupBox *status_ = nullptr;
    QWidget *dataBoxOffset_ = nullptr;
    QCheckBox *flat_ = nullptr;
    DateFields pribadiDates_{};
    DateFields badanDates_{};
    QPushButton *simpan_ = nullptr;
    QPushButton *keluar_ = nullptr;
    QPushButton *cetak_ = nullptr;

    QVariant businessTypeGroup_;                // the group ZQtabbdu lists; invalid: every group
    QVariant ownerDistrict_, businessDistrict_; // the districts the sub-district lists hold
    bool checkingNopok_ = false;
};

// The taxpayer groups of the two layouts.
QStringList registrationGroups(Tfpendaftaran::Layout layout);

// The opener of "&WP Baru" in the land and building acquisition duty entry:
// closes every other window (that entry's too), opens the registration
// window or reuses it, starts a new personal registration and brings the
// window to the front. Both openers open the window only under the rights
// the guard grants it from the opener (nullptr, after its message, when not).
Tfpendaftaran *BukaPendaftaranWpBaru(QWidget *opener);

// The opener of "Ubah Data" in the register search: closes every other
// window, opens the registration window or reuses it and loads the taxpayer
// for editing. nullptr when the taxpayer is not registered (the window says
// so).
Tfpendaftaran *BukaPendaftaranUbahData(const QVariant &nopok, QWidget *opener);
