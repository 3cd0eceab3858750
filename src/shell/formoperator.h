#pragma once
#include <QWidget>

class Dataset;
class OperatorRightsEditor;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

// The administrator's window for the operators and their menu rights: a list
// page and an edit page side by side with the rights editor. Passwords are
// never read back: the edit page sets a new one.
class Tformoperator : public QWidget {
    Q_OBJECT
public:
    explicit Tformoperator(QWidget *parent = nullptr);

    Dataset *zqoperator() const { return zqoperator_; }
    OperatorRightsEditor *rightsEditor() const { return rights_; }
    bool editPageShown() const;

    // The buttons, by their captions.
    void Baru();           // "&Baru"
    void Ubah();           // "&Ubah"
    void Hapus();          // "&Hapus"
    void Simpan();         // "&Simpan"
    void Kembali();        // "&Kembali"
    void SimpanHakAkses(); // "Simpan Hak Akses"

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *makeListPage();
    QWidget *makeEditPage();
    void openQueries();
    void showPage(bool editPage);
    // Re-reads the list and moves to the operator with that user id.
    void reloadList(const QString &userId);
    void loaditem();
    void followDataset();
    void showBlokSistem();
    void chooseBlokSistem(int index);

    Dataset *zqoperator_;
    Dataset *zqbloksistem_;
    QStackedWidget *pages_;
    QTableView *grid_;
    QLineEdit *password_;
    QComboBox *blokSistem_;
    OperatorRightsEditor *rights_;
    QPushButton *baru_;
    QPushButton *ubah_;
    QPushButton *hapus_;
    bool followingGrid_ = false;
};

// Makes the window available to the menu under the name "formoperator".
void registerOperatorWindow();
