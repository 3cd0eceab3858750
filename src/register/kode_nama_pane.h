#pragma once
#include <QString>
#include <QWidget>

#include <functional>

class Dataset;
class DatasetGridModel;
class DatasetGridView;
class QLineEdit;
class QPushButton;

// One pane of a code-and-name table: a read-only grid, the current row's
// "Kode" and "Nama" fields, and the buttons "Baru" (reads "Simpan" while a
// row is inserted or edited) and "Hapus" (reads "Batal" meanwhile). The code
// is a number; a save or delete runs in one transaction together with what
// the hooks do.
class KodeNamaPane : public QWidget {
    Q_OBJECT
public:
    // noun names the rows in messages and object names ("Kecamatan").
    KodeNamaPane(Dataset *dataset, const QString &table, const QString &codeField, const QString &nameField,
                 const QString &noun, QWidget *parent = nullptr);

    // Run inside the transaction just before the row is posted or deleted;
    // a non-empty text refuses the action and is shown to the operator.
    std::function<QString()> beforePost;
    std::function<QString()> beforeDelete;

    Dataset *dataset() const { return dataset_; }
    bool isEditing() const;
    // Posts the row being inserted or edited; false when it was refused.
    bool save();

private:
    void baruClicked();
    void hapusClicked();
    void remove();
    void followState();

    Dataset *dataset_;
    QString codeField_;
    QString noun_;
    DatasetGridModel *model_;
    DatasetGridView *grid_;
    QLineEdit *kode_;
    QLineEdit *nama_;
    QPushButton *baru_;
    QPushButton *hapus_;
};
