#pragma once
#include <QTableView>

#include <functional>

class DatasetGridModel;
class GridColumnSizer;

// The grid of a dataset: its current row follows the dataset's and moves
// it. Leaving a row that is being inserted or edited saves it first through
// leaveEditedRow (by default a plain post); when that fails the grid stays on
// the row. Read-only unless the model is editable. No sorting.
class DatasetGridView : public QTableView {
    Q_OBJECT
public:
    explicit DatasetGridView(QWidget *parent = nullptr);

    // Shows the model, hiding its hidden columns.
    void setGridModel(DatasetGridModel *model);
    DatasetGridModel *gridModel() const { return model_; }

    // Saves the row being edited; false keeps the grid on it.
    std::function<bool()> leaveEditedRow;

    // Hands the text of an open cell editor to the model, as leaving the
    // cell would. False when the model refused it.
    bool commitOpenEditor();
    // Puts the cursor on the row being inserted or edited and opens its
    // first visible cell for typing.
    void editFirstCell();

private:
    void rowChanged(const QModelIndex &current);
    void followDataset();
    void showRow(int row);
    bool postEditedRow();
    int firstVisibleColumn() const;

    DatasetGridModel *model_ = nullptr;
    GridColumnSizer *columnSizer_ = nullptr;
    bool moving_ = false;
};
