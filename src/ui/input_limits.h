#pragma once
#include <QList>
#include <QString>

class NumberBox;
class QLineEdit;
class QWidget;

// What a number box of an entry window may hold besides being a number: a
// reduction percent lies within 0 to 100; a size, count, number of days,
// volume or contract value is not below 0. An empty box passes.
struct LimitedBox {
    enum class Limit { NotNegative, Percent };
    NumberBox *box = nullptr; // none: the variant has no such box
    QString name;             // as the refusal names it
    Limit limit = Limit::NotNegative;
};

// Refuses the first box of `boxes` whose number lies outside its limit with
// a message naming it and
// puts the cursor there; true when every box fits.
bool inputsWithinLimits(const QList<LimitedBox> &boxes, QWidget *parent);

// Whether the texts checked are to be saved or printed on a letter.
enum class TextUse { Saved, Printed };

// Refuses the first of `boxes` whose text is longer than the width
// limitTyping holds it to (a paste is kept whole, never cut) with a message
// naming it by its caption, and puts the cursor there; true when every text
// fits.
bool textsFitTheirBoxes(const QList<QLineEdit *> &boxes, QWidget *parent, TextUse use = TextUse::Saved);
