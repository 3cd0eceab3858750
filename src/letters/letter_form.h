#pragma once
#include <QDate>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlRecord>
#include <QString>

class QPushButton;
class QWidget;

// The record a letter window has loaded, as its letter's fields see it.
struct LetterContext {
    QWidget *window = nullptr; // for messages and the letter's preview
    QString table;
    qint64 id = 0;
    QSqlRecord record; // every column as loaded
    int searchedMonth = 1;
    QDate today; // the server's date
};

// The part of a letter window that is the letter's own: its fields, what
// Enter shows of the record, what "&Simpan" writes, and its extra buttons.
// The frame (LetterWindow) finds the record and keeps the editing state.
class LetterForm : public QObject {
    Q_OBJECT
public:
    // The group of the letter's fields, in their entry order.
    virtual QWidget *build() = 0;
    // Further rows of the search panel, above the month.
    virtual QList<QPair<QString, QWidget *>> headerRows() const { return {}; }
    // Buttons beside "&Simpan", left to right.
    virtual QList<QPushButton *> buttons() const { return {}; }
    // Empties every field for the next record.
    virtual void clear() = 0;
    // Shows the record loaded; true when it is to be edited.
    virtual bool show(const LetterContext &context) = 0;
    // Writes the letter; false (having said why) when nothing was written.
    virtual bool save(const LetterContext &context) = 0;
    // After a successful save, with the record as it now is.
    virtual void saved(const LetterContext &context) { Q_UNUSED(context); }

signals:
    // The letter was cancelled: the frame loads the record again.
    void reloadRequested();
};
