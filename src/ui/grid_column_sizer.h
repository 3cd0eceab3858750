#pragma once
#include <QList>
#include <QObject>
#include <QString>

class QTableView;
class QWidget;

// Sizes a grid's columns to what they show: each visible column as wide as
// its header and the rows in view (a screenful, however many were read), up
// to a sensible maximum, and the room left over goes to the last text column.
// A width the operator dragged is kept for that grid and column for the rest
// of the session.
class GridColumnSizer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 360;
    static constexpr int kMinWidth = 40;
    // The rows a column is fitted to: those in view, then those next to them
    // up to a screenful (a grid the height of a 1366x768 screen shows thirty).
    // Each costs a text layout for every column, and a first page is a
    // hundred rows.
    static constexpr int kRowsFitted = 30;

    explicit GridColumnSizer(QTableView *view);

    // Fits the columns again (after new rows or a new model).
    void fit();
    // The grid's width that shows every visible column at its fitted width,
    // before any room is handed out: a minimum that keeps them all in view.
    int fittedWidth() const;

    // A column that gives way when the grid is narrower than its columns: it
    // shrinks, down to `least`, its longer texts elided, so that a long value
    // does not make the grid scroll sideways. Several give way in the order
    // they were named.
    static constexpr int kLeastYieldingWidth = 160;
    void setYieldingColumn(int column, int least = kLeastYieldingWidth);
    // As fittedWidth, with the yielding columns at their least.
    int leastWidth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString keyOf(int column) const;
    bool isTextColumn(int column) const;
    void remember(int column, int oldWidth, int newWidth);

    struct Yielding {
        int column;
        int least;
        int fitted = 0; // its fitted width; 0 while it does not give way
    };

    QTableView *view_;
    QWidget *viewport_; // whose resizes fit the columns
    int columnsWidth_ = 0;
    QList<Yielding> yielding_;
    bool fitting_ = false;
};
