#pragma once
#include <QDateEdit>

#include <optional>

// The up-down picker of a period's year. The clerk types the year as the
// records keep it ("25") or whole ("2025"); what is typed stays in the box as
// typed until it is taken (on leaving the box, or by the button pressed),
// through any focus coming back, so a year the picker cannot show ("1999",
// "0101", "20255", "2a5") is refused naming what was typed, never turned into
// another year or dropped without a word.
class YearPicker : public QDateEdit {
    Q_OBJECT
public:
    explicit YearPicker(QWidget *parent = nullptr);

    // The year the typed text names: two digits are a year 20xx, four a year
    // of the picker's range; none otherwise.
    std::optional<int> typedYear() const;
    // Shows the typed year as the picker's date; false, leaving the text as
    // typed, when it names no year of the range.
    bool takeTyped();
    // Why the typed text is no year, naming the box by `name`.
    QString refusal(const QString &name) const;

    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showTyped(const QString &text, int cursor);
};
