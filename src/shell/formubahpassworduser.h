#pragma once
#include <QWidget>

class Dataset;
class QLineEdit;

// The logged-in operator changes their own password: the current one is
// checked against the stored hash, the new one is stored as a new hash.
class TFormUbahPasswordUser : public QWidget {
    Q_OBJECT
public:
    explicit TFormUbahPasswordUser(QWidget *parent = nullptr);

    // The "&Simpan" button.
    void Simpan();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openOperator();

    Dataset *ZQoperator_;
    QLineEdit *Edtpassword1_; // the current password
    QLineEdit *Edtpassword2_; // the new one
};
