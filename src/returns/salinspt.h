#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

class CopySourceList;
class Dataset;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Form Salin SPTPD" / "Form Cetak Surat Teguran SPTPD": lists the records of
// a month for one tax kind and either copies the ticked ones into reminder
// placeholders of a new month, or prints reminder letters for the month's
// open placeholders. The menu chooses the mode through the caption of the
// action button `cxButton1`: the window prints letters exactly when it
// reads "Cetak Teguran >>".
class TFormSalinSPT : public QWidget {
    Q_OBJECT
public:
    explicit TFormSalinSPT(QWidget *parent = nullptr);

    bool letterMode() const;

private:
    // the tax, table and month the list was made for
    struct ListSource {
        QString table;
        QString pajak;
        QDate month;
    };

    // building the controls (salinspt_build.cpp)
    void build();
    QWidget *buildFilters();
    QWidget *buildTargetPanel();
    void openLists();

    void cari();
    void actionClicked();
    void showTargetPanel();
    void salin();
    void cetakTeguran();
    void cetakTeguranSemua();
    bool letterNumberGiven();
    void printLetters(const ListSource &source, const std::optional<QList<qint64>> &nopoks);
    std::optional<ListSource> chosenSource();

    Dataset *ZQjenispajak_;
    std::optional<ListSource> listed_;

    QComboBox *lookpajak_;
    QDateEdit *date1_;
    QLineEdit *enomor_;
    QComboBox *lookbu_;
    QComboBox *lookkec_;
    QComboBox *lookkel_;
    QLineEdit *cxMaskEdit1_;
    QPushButton *btcari_;
    QPushButton *cxButton1_;
    QPushButton *btteguransemua_;
    QPushButton *btkeluar_;
    QGroupBox *cxGroupBox2_;
    QDateEdit *datetargettahun_;
    QDateEdit *datetargetbulan_;
    QPushButton *btok_;
    CopySourceList *list_;
};
