/*
 * Keeps a check box and the STA field of a dataset in step in both directions. Signals of the
 * dataset lead to refresh(), which sets the box; a toggle of the box leads to toggled(), which
 * writes the field. Both use showing_ to keep one direction from setting off the other.
 */
#include "register/registration_status_link.h"

#include "db/dataset.h"
#include "ui/guarded.h"

#include <QCheckBox>

namespace {
const QString kSta = QStringLiteral("STA");
}

StatusLink::StatusLink(QCheckBox *box, Dataset *dataset)
    : QObject(box)
    , box_(box)
    , dataset_(dataset)
{
    connect(dataset, &Dataset::currentChanged, this, &StatusLink::refresh);
    connect(dataset, &Dataset::stateChanged, this, &StatusLink::refresh);
    connect(box, &QCheckBox::toggled, this, guarded::slot(this, &StatusLink::toggled));
    refresh();
}

bool StatusLink::isActive(const QVariant &sta)
{
    return sta.toString().trimmed() != QLatin1String("N");
}

void StatusLink::refresh()
{
    if (!box_ || !dataset_ || showing_)
        return;
    const bool hasRow = dataset_->isOpen() && dataset_->hasField(kSta)
                        && (dataset_->recNo() >= 0 || dataset_->state() == Dataset::State::Insert);
    showing_ = true;
    box_->setChecked(hasRow && isActive(dataset_->field(kSta)));
    showing_ = false;
}

void StatusLink::toggled(bool on)
{
    if (showing_ || !dataset_ || !dataset_->isOpen() || !dataset_->hasField(kSta))
        return;
    if (dataset_->state() == Dataset::State::Browse) {
        if (dataset_->recNo() < 0)
            return;
        // A state change signalled during edit() would otherwise let refresh() set the box back to
        // the stored value.
        showing_ = true;
        dataset_->edit();
        showing_ = false;
    }
    dataset_->setField(kSta, on ? QStringLiteral("Y") : QStringLiteral("N"));
}
