#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class Dataset;
class QComboBox;

// Binds a drop-down of choices to a dataset field: the drop-down shows the
// choice whose code equals the field's value (none when no choice does), and
// choosing one writes its code into the edit buffer, putting a browsing row
// into edit. The choices are a fixed list of codes, or the rows of a list
// dataset, refilled whenever that dataset opens.
class ChoiceLink : public QObject {
    Q_OBJECT
public:
    // The caption of a list row; by default the code itself.
    using Caption = std::function<QString(const Dataset &list, int row)>;

    ChoiceLink(QComboBox *box, Dataset *dataset, const QString &field);

    // Fixed choices whose captions are their codes.
    void setCodes(const QStringList &codes);
    // The rows of list, the code read from codeField.
    void setList(Dataset *list, const QString &codeField, Caption caption = {});

    // The code shown, or an invalid QVariant when none is.
    QVariant code() const;
    // Shows the field's current value.
    void refresh();

signals:
    // A choice was made in the drop-down (by the operator or by setting its
    // index), after its code went into the edit buffer.
    void chosen(const QVariant &code);
    // The code shown changed for any reason, a new row included.
    void shownChanged(const QVariant &code);

private:
    void fillFromList();
    void indexChanged(int index);
    void show(const QVariant &value);

    QPointer<QComboBox> box_;
    QPointer<Dataset> dataset_;
    QString field_;
    QPointer<Dataset> list_;
    QString codeField_;
    Caption caption_;
    QVariant shown_;
    bool showing_ = false;
};
