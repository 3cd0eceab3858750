#pragma once
#include <QVariant>
#include <QWidget>

class Dataset;
class DatasetGridModel;
class DatasetGridView;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The yearly revenue targets per account ("TARGET REKENING"): lists the
// targets of a budget year (optionally of one tax kind and one account),
// changes the amount of a listed target and adds a target for an account
// chosen in the target account picker. Amounts are typed in the Indonesian
// format and stored exactly; an account has at most one target per year.
class Tformtargetrekening : public QWidget {
    Q_OBJECT
public:
    explicit Tformtargetrekening(QWidget *parent = nullptr);

    Dataset *zqtargetrekening() const { return zqtargetrekening_; }
    Dataset *ZQjenispajak() const { return jenisPajak_; }
    Dataset *ZQsubjenispajak() const { return subJenisPajak_; }

    // Writes the account chosen in the target account picker into the new
    // row and the "Rekening" field. Throws DbError when it cannot.
    void takeAccount(const Dataset &account);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildFilter();
    void buildChangePanel();
    void buildAddPanel();
    void jenisChosen(int index);
    void subJenisChosen(int index);
    void prosesFilter();
    void showChange();
    void prosesUbah();
    void tambah();
    void pilihRekening();
    void simpan();
    void tutupTambah();
    void setAdding(bool on);

    Dataset *zqtargetrekening_;
    Dataset *jenisPajak_;
    Dataset *subJenisPajak_;
    DatasetGridModel *model_;
    DatasetGridView *grid_;
    QGroupBox *filter_;
    QComboBox *jenis_;
    QComboBox *subJenis_;
    QSpinBox *tahun_;
    QGroupBox *ubah_;
    QLineEdit *ubahTahun_;
    QLineEdit *ubahNama_;
    QLineEdit *ubahTarget_;
    QVariant ubahId_;      // the listed target being changed
    QVariant ubahVersion_; // its row_version when it was listed
    QGroupBox *tambah_;
    QLineEdit *rekening_;
    QLineEdit *tambahNama_;
    QLineEdit *tambahTarget_;
    QSpinBox *tambahTahun_;
    QPushButton *btnTambah_;
};
