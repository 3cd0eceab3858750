#pragma once
#include <QString>

class QApplication;
class QWidget;

// The file dialogs of the program: Qt's own dialog (never the desktop's), in
// Indonesian, the same on every workstation.
namespace file_dialogs {

// The file to write; empty when the operator cancelled. `suggested` is the
// name (or path) offered, `filter` as "Excel (*.xlsx)". An existing file is
// replaced only after the dialog asked; a name holding * or ? is refused.
QString saveFile(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter);
// As saveFile, but an existing file is left to the caller to ask about.
QString saveFileUnconfirmed(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter);
// The file to read; empty when cancelled.
QString openFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
// A folder; empty when cancelled.
QString folder(QWidget *parent, const QString &caption, const QString &start);

// Gives Qt's file dialogs, made afterwards, the office's texts.
void installTexts(QApplication &app);

} // namespace file_dialogs
