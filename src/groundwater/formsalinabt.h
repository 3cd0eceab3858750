#pragma once
#include <QWidget>

class CopySourceList;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Form Salin SPTPD AIR TANAH": lists the groundwater records entered on a
// day and copies the ticked ones into new records of a later month, with the
// same volume, band values and tax and with fresh dates.
class TFormSalinABT : public QWidget {
    Q_OBJECT
public:
    explicit TFormSalinABT(QWidget *parent = nullptr);

private:
    // building the controls (formsalinabt_build.cpp)
    void build();
    QWidget *buildFilters();
    QWidget *buildTargetPanel();

    void cari();
    void showTargetPanel();
    void salin();

    QLabel *lblnamaform_;
    QLineEdit *enomor_;
    QDateEdit *date1_;
    QComboBox *lookbu_;
    QLineEdit *epemilik_;
    QLineEdit *ebadanusaha_;
    QComboBox *lookkec_;
    QComboBox *lookkel_;
    QPushButton *btcari_;
    CopySourceList *list_;
    QPushButton *cxButton1_;
    QPushButton *btkeluar_;
    QGroupBox *cxGroupBox2_;
    QDateEdit *datepenetapan_;
    QDateEdit *datetarget_;
    QPushButton *btok_;
};
