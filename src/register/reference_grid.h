#pragma once
#include "ui/dataset_grid_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class ChoiceDelegate;
class Dataset;
class DatasetGridView;
class QHBoxLayout;
class QPushButton;

// Object names of a reference grid's parts.
struct ReferenceGridNames {
    QString dataset = QStringLiteral("zqdata");
    QString grid = QStringLiteral("cxGrid1");
    QString baru = QStringLiteral("btnBaru");
    QString hapus = QStringLiteral("btnHapus");
};

// What one reference grid edits: its table, the statement of its list, the
// column that every row must fill and the grid's columns. Optionally more
// columns every row must fill (with their own message), and a key that no
// two rows may share (with its message).
struct ReferenceTable {
    QString windowName;
    QString caption;
    QString table;
    QString sql;
    QString nameColumn;
    QList<GridColumn> columns;
    QStringList alsoRequired = {};
    QString requiredMessage = {}; // empty: ReferenceEditor::kNamaKosong
    QStringList uniqueKey = {};
    QString uniqueMessage = {};
    ReferenceGridNames names = {};
};

// The rows of one reference table, typed into a grid. "&Baru" appends a row
// and reads "&Simpan" while a row is inserted or edited; "&Hapus" deletes
// the current row after a question and reads "&Batal" meanwhile. Every saved
// or deleted row is committed on its own; a row missing a required column
// is never saved.
class ReferenceGrid : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceGrid(const ReferenceTable &table, QWidget *parent = nullptr);

    // Reads the lists of its picked columns and the rows; false (after a
    // message) when the database refuses the rows.
    bool open();
    Dataset *dataset() const { return dataset_; }
    DatasetGridView *view() const { return grid_; }
    // The row of "&Baru" and "&Hapus", for a window's own buttons.
    QHBoxLayout *buttonRow() const { return buttons_; }
    // The column's cells are picked from a list.
    void setChoices(const QString &field, ChoiceDelegate *delegate);

private:
    void baruClicked();
    void hapusClicked();
    bool saveRow();
    bool keyTaken();
    void followState();

    ReferenceTable table_;
    Dataset *dataset_;
    DatasetGridModel *model_;
    DatasetGridView *grid_;
    QHBoxLayout *buttons_;
    QPushButton *baru_;
    QPushButton *hapus_;
    QList<ChoiceDelegate *> choices_;
};
