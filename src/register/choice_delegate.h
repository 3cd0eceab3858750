#pragma once
#include <QComboBox>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>

// One entry of a pick list: the value stored and the text shown.
struct Choice {
    QString value;
    QString text;
};
using ChoiceSource = std::function<QList<Choice>()>;

// A combo box whose value (its user property, which grids hand to their
// model) is the chosen entry's value, not its text.
class ChoiceBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString choice READ choice WRITE setChoice USER true)
public:
    explicit ChoiceBox(const QList<Choice> &choices, QWidget *parent = nullptr);
    QString choice() const { return currentData().toString(); }
    void setChoice(const QString &value) { setCurrentIndex(findData(value)); }
};

// A grid column picked from a list: the cell stores the value and shows its
// text. The list is read by reload() (when its grid opens) and again
// whenever a cell is opened.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChoiceDelegate(ChoiceSource source, QObject *parent = nullptr);

    void reload();

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A value that is not in the list shows as it is.
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    ChoiceSource source_;
    mutable QList<Choice> choices_;
};
