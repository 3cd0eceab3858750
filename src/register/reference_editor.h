#pragma once
#include "register/reference_grid.h"

#include <QWidget>

class Dataset;
class QPushButton;

// The editor of one reference table: a ReferenceGrid of the table with
// "&Keluar" beside its buttons. Closing cancels what is being typed.
class ReferenceEditor : public QWidget {
    Q_OBJECT
public:
    static const char *const kNamaKosong;

    explicit ReferenceEditor(const ReferenceTable &table, QWidget *parent = nullptr);

    Dataset *zqdata() const { return main_->dataset(); }

protected:
    // Puts a second grid under the table's own (a table that belongs to it);
    // it is read when the window opens, after the table's own.
    void addGrid(ReferenceGrid *grid, const QString &title, const QString &boxName);
    void closeEvent(QCloseEvent *event) override;

private:
    ReferenceGrid *main_;
    QList<ReferenceGrid *> grids_;
};
