#pragma once
#include "db/connection.h"
#include "db/db_error.h"
#include "main_window_test.h"
#include "scripted_messages.h"
#include "shell/formutama.h"
#include "test_database.h"
#include "text_printing.h"
#include "ui/dataset_grid_view.h"
#include "window_driver.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <ostream>

// A fresh database, the main window (for its status bar) and every message
// box answered by the script, with the window driver at hand.
class RegisterTest : public MainWindowTest {};

// The first value of a statement's first row.
inline QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = runSql(recordDb(), sql, values);
    return q.next() ? q.value(0) : QVariant();
}

// Types text into a grid cell as the operator does: open the cell, replace
// its text, press Enter.
inline void typeIntoCell(DatasetGridView *grid, int row, int column, const QString &text)
{
    const QModelIndex index = grid->model()->index(row, column);
    ASSERT_TRUE(index.isValid()) << "row " << row << " column " << column;
    grid->setCurrentIndex(index);
    if (!grid->indexWidget(index)) // a new row opens its first cell itself
        grid->edit(index);
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(index));
    ASSERT_NE(editor, nullptr) << "no editor on row " << row << " column " << column;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid takes the text after the key
}
