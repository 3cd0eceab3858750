#pragma once
#include "common/decimal.h"

#include <QLineEdit>
#include <QPointer>

#include <optional>

class Dataset;

// A text box for a number: money in the Indonesian format ("1.234.567,50"),
// or a whole number of digits only. An empty box holds no value. Bound to a
// column of a record it shows the current value, and what the operator types
// goes into the edit buffer as soon as it reads as a number (a browsing
// record is put into edit, as the office's data-aware boxes do); an empty box
// writes NULL.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Money, Whole };

    // What a box takes: a whole number fits an INTEGER column; money up to
    // 999.999.999.999.999,99 (with its separators and a sign), so that a tax,
    // interest or total computed from it stays far inside the money type.
    static constexpr int kWholeLength = 9;
    static constexpr int kMoneyLength = 23;
    // Digits before and after the comma of money.
    static constexpr int kMoneyDigits = 15;
    static constexpr int kMoneyDecimals = 2;
    static Decimal largest();

    explicit NumberBox(Kind kind, QWidget *parent = nullptr);

    void bind(Dataset *dataset, const QString &field);
    QString field() const { return field_; }
    // Shows the bound column's current value.
    void refresh();

    bool isEmpty() const { return text().trimmed().isEmpty(); }
    // False when the text does not read as a number or lies beyond largest(),
    // and while a digit typed beyond what the box takes was refused: the
    // number typed is then refused whole, never taken cut, until the
    // operator mends the box. A refused letter never entered the box: what
    // it shows is what was typed.
    bool isValid() const;
    // The operator typed, pasted or was refused a key since the program last
    // set the text: what the box shows is the operator's, not a stored or
    // computed figure.
    bool wasTyped() const { return typed_; }
    // Why the box cannot be taken as it stands, naming it `name` where it is
    // no number; empty when it can.
    QString refusal(const QString &name) const;
    // The typed value: none when the box is empty, the text is no number, has
    // more digits than the box takes (money: more than two decimals), the
    // number is too large or a whole number is below 0.
    std::optional<Decimal> value() const;
    // Every shown, editable number box under `area` that the operator typed
    // into can be taken as it stands; false at the first that cannot, after the message naming it by
    // its caption, with the focus put in it. For the buttons that read the
    // boxes themselves.
    static bool acceptTypedIn(const QWidget *area);
    void setValue(const std::optional<Decimal> &value);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    // A digit beyond what the box takes is refused with a message saying
    // how many it takes, a minus in a whole number with one saying it
    // cannot be below 0, and a letter, a second decimal comma or any other
    // sign no number has with one saying it takes a number, instead of being
    // dropped without a word.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void typed();
    // A character typed into the box as part of a number.
    bool takes(QChar c) const;
    // The characters of `text` that no number of the box has (signs aside:
    // they have their own refusal).
    int foreignCount(const QString &text) const;
    // The text the key would make where the cursor stands.
    QString withKey(const QString &key) const;
    QString shown(const Decimal &value) const;
    QString tooLong(const QString &typed, const QString &name) const;

    Kind kind_;
    QPointer<Dataset> dataset_;
    QString field_;
    bool showing_ = false;
    QString cut_; // the text a refused digit would have made, until the box is mended
    QString before_;
    QString edited_; // the text the operator's last edit made
    bool typed_ = false;
};

// A money box of the entry windows, named for the tests and the layout.
NumberBox *moneyBox(const char *name);

// A money box that only shows an amount the window reads or computes:
// read-only (it takes the focus, its text can be copied), read-only and
// passed over by Tab and Enter, or greyed out.
enum class ShownMoney { ReadOnly, Skipped, Greyed };
NumberBox *shownMoneyBox(const char *name, ShownMoney how = ShownMoney::ReadOnly);
