/*
 * Only horizontal display text that is a string is changed; row headings, other roles and headings
 * of other types pass through untouched.
 */
#include "ui/upper_case_headers.h"

QVariant UpperCaseHeaders::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant heading = QIdentityProxyModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && heading.typeId() == QMetaType::QString)
        return heading.toString().toUpper();
    return heading;
}
