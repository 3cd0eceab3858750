#pragma once
#include "taxrecord/account_list.h"

#include <QWidget>

class Dataset;
class DatasetGridView;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The window that lists revenue accounts to choose from ("PILIH REKENING
// LALU TEKAN ENTER"): a grid of the accounts, the full name of the current
// one, a name search "Cari" and the buttons "Pilih" and "Keluar". It stays
// on top, centred on the main window, and the main window waits (disabled)
// until it is closed. "Pilih", Enter or a double click on the grid hands the
// current account to takeAccount() and closes the window; when that fails
// the error is shown and the window stays.
class AccountPicker : public QWidget {
    Q_OBJECT
public:
    explicit AccountPicker(const QString &windowName, QWidget *parent = nullptr);

    Dataset *refrekening() const { return refrekening_; }
    // Lists the accounts of the filter.
    void openAccounts(const AccountFilter &filter);
    // Takes the current account, as "Pilih" does.
    void pilih();

protected:
    // Writes the chosen account (the current row of refrekening) where the
    // caller wants it. Throws DbError when it cannot.
    virtual void takeAccount() = 0;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openList();
    void showName();

    Dataset *refrekening_;
    AccountFilter filter_;
    DatasetGridView *grid_;
    QPlainTextEdit *nama_;
    QLineEdit *cari_;
};
