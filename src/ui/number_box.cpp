#include "ui/number_box.h"

#include "db/dataset.h"
#include "ui/field_caption.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// A minus sign pasted from a document reads as the one typed.
QString plainMinus(const QString &text)
{
    return QString(text).replace(QChar(0x2212), QLatin1Char('-'));
}

} // namespace

NumberBox::NumberBox(Kind kind, QWidget *parent)
    : QLineEdit(parent)
    , kind_(kind)
{
    // No validator and no maxLength: either would drop what does not fit
    // without a word. A key that is no part of a number is refused at the
    // key, naming the box; a paste stays whole, is named at once when it
    // holds what no number does, and is refused whole where it is read.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &now) {
        typed_ = true;
        edited_ = now;
    });
    connect(this, &QLineEdit::textEdited, this, guarded::slot(this, &NumberBox::typed));
    // the text before an edit (textEdited comes first), to tell what a paste
    // added; a text the program sets is no longer the operator's
    connect(this, &QLineEdit::textChanged, this, [this](const QString &now) {
        before_ = now;
        if (now != edited_)
            typed_ = false;
    });
}

bool NumberBox::takes(QChar c) const
{
    if (c.isDigit())
        return true;
    // money has its separators and a sign; a whole number's sign is refused on its own
    return kind_ == Kind::Money && (c == u'.' || c == u',' || c == u'-');
}

int NumberBox::foreignCount(const QString &text) const
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [this](QChar c) {
        return !takes(c) && c != u'-' && c != u'\u2212' && !c.isSpace();
    }));
}

void NumberBox::bind(Dataset *dataset, const QString &field)
{
    dataset_ = dataset;
    field_ = field;
    captionField(dataset, field, this);
    connect(dataset, &Dataset::currentChanged, this, &NumberBox::refresh);
    connect(dataset, &Dataset::stateChanged, this, &NumberBox::refresh);
    refresh();
}

void NumberBox::refresh()
{
    if (!dataset_ || showing_)
        return;
    const QVariant v = dataset_->isOpen() && dataset_->hasField(field_) ? dataset_->field(field_) : QVariant();
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    const bool blank = v.isNull() || v.toString().isEmpty() || !d;
    // another value shown (another record): a refused digit no longer counts
    if ((blank ? std::nullopt : d) != value())
        cut_.clear();
    setText(blank ? QString() : shown(*d));
}

QString NumberBox::shown(const Decimal &value) const
{
    return kind_ == Kind::Money ? value.format(Decimal::indonesian(), 2) : value.toString();
}

bool NumberBox::isValid() const
{
    return cut_.isEmpty() && (isEmpty() || value().has_value());
}

QString NumberBox::refusal(const QString &name) const
{
    if (isValid())
        return QString();
    const QString over = tooLong(cut_.isEmpty() ? text() : cut_, name);
    if (!over.isEmpty())
        return over;
    if (kind_ == Kind::Whole && plainMinus(text().trimmed()).startsWith(QLatin1Char('-')))
        return office_texts::mustNotBeNegative().arg(name);
    return office_texts::mustBeNumber().arg(name);
}

std::optional<Decimal> NumberBox::value() const
{
    const QString t = plainMinus(text().trimmed());
    if (t.isEmpty() || (kind_ == Kind::Whole && (t.size() > kWholeLength || t.startsWith(QLatin1Char('-')))))
        return std::nullopt; // a whole number pasted longer than the column takes, or below 0
    if (kind_ == Kind::Money && !tooLong(t, QString()).isEmpty())
        return std::nullopt; // a paste of more decimals than are kept: never shown rounded and stored whole
    const std::optional<Decimal> v = kind_ == Kind::Money ? Decimal::parse(t, Decimal::indonesian())
                                                          : Decimal::parse(t);
    if (v && v->abs() > largest())
        return std::nullopt; // so large that the computations built on it would overflow
    return v;
}

Decimal NumberBox::largest()
{
    static const Decimal limit = *Decimal::parse(QStringLiteral("999999999999999.99"));
    return limit;
}

void NumberBox::setValue(const std::optional<Decimal> &value)
{
    cut_.clear();
    setText(value ? shown(*value) : QString());
}

void NumberBox::typed()
{
    cut_.clear(); // mended by the operator
    // a paste holding letters stays whole to be mended, and is named at once
    if (foreignCount(text()) > foreignCount(before_))
        messages::warning(office_texts::mustBeNumber().arg(fieldCaption(this)), this);
    if (!dataset_ || !dataset_->isOpen() || !dataset_->hasField(field_) || !isValid())
        return;
    if (dataset_->state() == Dataset::State::Browse) {
        if (dataset_->recNo() < 0)
            return;      // nothing to edit
        showing_ = true; // the state change must not overwrite what is being typed
        dataset_->edit();
        showing_ = false;
    }
    const std::optional<Decimal> v = value();
    QVariant stored;
    if (v)
        stored = kind_ == Kind::Whole ? QVariant(v->toLongLong()) : v->toVariant();
    dataset_->setField(field_, stored);
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    // money reads back in the office's format once the operator leaves it
    if (kind_ == Kind::Money && !isEmpty() && isValid())
        setText(shown(*value()));
    QLineEdit::focusOutEvent(event);
}

// The message for a text with more digits than the box takes, or nothing.
QString NumberBox::tooLong(const QString &typed, const QString &name) const
{
    const auto digits = [](const QString &part) {
        return static_cast<int>(std::count_if(part.begin(), part.end(), [](QChar c) { return c.isDigit(); }));
    };
    if (kind_ == Kind::Whole) {
        if (digits(typed) > kWholeLength)
            return QStringLiteral("%1 hanya dapat diisi %2 angka...!!!").arg(name).arg(kWholeLength);
        return QString();
    }
    const int comma = typed.indexOf(QLatin1Char(','));
    if (digits(typed.left(comma < 0 ? typed.size() : comma)) > kMoneyDigits)
        return office_texts::tooManyDigits().arg(name).arg(kMoneyDigits);
    if (comma >= 0 && digits(typed.mid(comma + 1)) > kMoneyDecimals)
        return office_texts::tooManyDecimals().arg(name).arg(kMoneyDecimals);
    return QString();
}

QString NumberBox::withKey(const QString &key) const
{
    QString typed = text();
    const int from = hasSelectedText() ? selectionStart() : cursorPosition();
    typed.replace(from, hasSelectedText() ? selectedText().size() : 0, key);
    return typed;
}

void NumberBox::keyPressEvent(QKeyEvent *event)
{
    const QString key = event->text();
    const bool minus = key == QLatin1String("-") || key == QStringLiteral("\u2212");
    if (!isReadOnly() && kind_ == Kind::Whole && minus) {
        typed_ = true;
        messages::warning(office_texts::mustNotBeNegative().arg(fieldCaption(this)), this);
        return;
    }
    if (!isReadOnly() && kind_ == Kind::Money && key == QStringLiteral("\u2212")) {
        // the minus of a document's keyboard layout is the minus it means
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_Minus, event->modifiers(), QStringLiteral("-"));
        QLineEdit::keyPressEvent(&plain);
        return;
    }
    // money has one decimal comma: a second one is no part of a number
    const bool secondComma = key == QLatin1String(",") && withKey(key).count(u',') > 1;
    if (!isReadOnly() && key.size() == 1 && key[0].isPrint() && (!takes(key[0]) || secondComma)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // a letter is never dropped without a word; it never entered the
        // box, so what the box shows stays the number typed
        typed_ = true;
        messages::warning(office_texts::mustBeNumber().arg(fieldCaption(this)), this);
        return;
    }
    if (!isReadOnly() && key.size() == 1 && key[0].isDigit()) {
        const QString typed = withKey(key);
        const QString refused = tooLong(typed, fieldCaption(this));
        if (!refused.isEmpty()) {
            cut_ = typed;
            typed_ = true;
            messages::warning(refused, this);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

bool NumberBox::acceptTypedIn(const QWidget *area)
{
    for (NumberBox *box : area->findChildren<NumberBox *>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || !box->wasTyped() || box->isValid())
            continue;
        messages::warning(box->refusal(fieldCaption(box)), box);
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

NumberBox *moneyBox(const char *name)
{
    auto *box = new NumberBox(NumberBox::Kind::Money);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

NumberBox *shownMoneyBox(const char *name, ShownMoney how)
{
    NumberBox *box = moneyBox(name);
    if (how == ShownMoney::Greyed) {
        box->setEnabled(false);
        return box;
    }
    box->setReadOnly(true);
    if (how == ShownMoney::Skipped)
        box->setFocusPolicy(Qt::NoFocus);
    return box;
}
