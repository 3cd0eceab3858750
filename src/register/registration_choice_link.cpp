/*
 * Keeps a drop-down and one dataset field in step, in both directions. Dataset signals lead
 * through refresh to show, which selects the choice for the field's value; a choice made in the
 * box leads through indexChanged into the edit buffer. The flag showing_ separates the two: while
 * it is set, index changes caused by the code here are not taken as choices. shown_ remembers the
 * last code, so shownChanged goes out only when the code differs from it.
 */
#include "register/registration_choice_link.h"

#include "db/dataset.h"
#include "register/registration_keys.h"
#include "ui/guarded.h"

#include <QComboBox>

namespace {

QString codeText(const QVariant &code)
{
    return valueText(code);
}

// The validity test keeps no code apart from an empty one: an invalid value and a valid empty
// string both read as "" but do not match.
bool sameCode(const QVariant &a, const QVariant &b)
{
    return a.isValid() == b.isValid() && codeText(a) == codeText(b);
}

} // namespace

ChoiceLink::ChoiceLink(QComboBox *box, Dataset *dataset, const QString &field)
    : QObject(box)
    , box_(box)
    , dataset_(dataset)
    , field_(field)
{
    connect(dataset, &Dataset::currentChanged, this, &ChoiceLink::refresh);
    connect(dataset, &Dataset::stateChanged, this, &ChoiceLink::refresh);
    connect(box, &QComboBox::currentIndexChanged, this, guarded::slot(this, &ChoiceLink::indexChanged));
}

void ChoiceLink::setCodes(const QStringList &codes)
{
    // A list set earlier stays connected; with list_ cleared, its signals find nothing to refill
    // from.
    list_ = nullptr;
    showing_ = true;
    box_->clear();
    for (const QString &code : codes)
        box_->addItem(code, code);
    showing_ = false;
    refresh();
}

void ChoiceLink::setList(Dataset *list, const QString &codeField, Caption caption)
{
    list_ = list;
    codeField_ = codeField;
    caption_ = std::move(caption);
    connect(list, &Dataset::opened, this, &ChoiceLink::fillFromList);
    // Closing the list refills from zero rows, which empties the drop-down.
    connect(list, &Dataset::stateChanged, this, [this](Dataset::State state) {
        if (state == Dataset::State::Inactive)
            fillFromList();
    });
    fillFromList();
}

void ChoiceLink::fillFromList()
{
    if (!list_ || !box_)
        return;
    showing_ = true;
    box_->clear();
    const int rows = list_->isOpen() ? list_->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const QVariant code = list_->value(row, codeField_);
        box_->addItem(caption_ ? caption_(*list_, row) : codeText(code), code);
    }
    showing_ = false;
    shown_ = QVariant(); // show the field again, whatever was shown before
    refresh();
}

QVariant ChoiceLink::code() const
{
    return shown_;
}

void ChoiceLink::refresh()
{
    if (!dataset_ || !box_ || showing_)
        return;
    const bool hasValue = dataset_->isOpen() && dataset_->hasField(field_);
    show(hasValue ? dataset_->field(field_) : QVariant());
}

void ChoiceLink::show(const QVariant &value)
{
    // The first choice with the same text wins, so a number 7 matches "7" but not "07". A value
    // without a choice leaves the box blank, yet is still kept in shown_.
    int index = -1;
    if (!codeText(value).isEmpty()) {
        for (int i = 0; i < box_->count() && index < 0; ++i) {
            if (codeText(box_->itemData(i)) == codeText(value))
                index = i;
        }
    }
    showing_ = true;
    box_->setCurrentIndex(index);
    showing_ = false;
    const QVariant code = codeText(value).isEmpty() ? QVariant() : value;
    if (!sameCode(code, shown_)) {
        shown_ = code;
        emit shownChanged(code);
    }
}

void ChoiceLink::indexChanged(int index)
{
    if (showing_ || !dataset_ || !dataset_->isOpen() || !dataset_->hasField(field_))
        return;
    const QVariant code = index >= 0 ? box_->itemData(index) : QVariant();
    if (dataset_->state() == Dataset::State::Browse) {
        if (dataset_->recNo() < 0)
            return;      // no row to change
        showing_ = true; // entering edit must not put the old value back
        dataset_->edit();
        showing_ = false;
    }
    dataset_->setField(field_, code);
    const bool changed = !sameCode(code, shown_);
    shown_ = code;
    // shown_ is already updated here, so code() returns the new choice inside the slots of either
    // signal.
    emit chosen(code);
    if (changed)
        emit shownChanged(code);
}
