#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class Dataset;
class QLineEdit;
class QWidget;

// Binds an editor to a dataset field, as the data-aware controls of the
// office's windows: the editor shows the current row's value, and what the
// operator types goes into the edit buffer (putting a browsing dataset into
// edit, as those controls did). Works with QLineEdit, QPlainTextEdit,
// QComboBox (its text), QDateEdit (a date field), QCheckBox ("T" or
// "F") and QSpinBox. The link belongs to the editor.
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget *editor, Dataset *dataset, const QString &field);

    // Shows the dataset's current value in the editor.
    void refresh();
    QString field() const { return field_; }

private:
    void editorChanged();
    void show(const QVariant &value);
    QVariant editorValue() const;

    QPointer<QWidget> editor_;
    QPointer<Dataset> dataset_;
    QString field_;
    // A check box stores these texts.
    const QVariant checked_ = QStringLiteral("T");
    const QVariant unchecked_ = QStringLiteral("F");
    bool showing_ = false;
};

// Keeps a line box to the width of the text column it stands for: typing
// stops at the width, and a longer text pasted stays whole, never cut, for
// the save to refuse with a message. Other editors are left as they are.
void limitToColumnWidth(QWidget *editor, const QString &table, const QString &column);

// Holds a line box to `width` characters as maxLength would for typing, but
// a longer text pasted stays whole, never cut, for the action that uses it to
// refuse (see textsFitTheirBoxes).
void limitTyping(QLineEdit *box, int width);
// The width limitTyping holds the box to; 0 when it holds none.
int typingLimit(const QLineEdit *box);
