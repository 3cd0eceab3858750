#pragma once
#include <QIdentityProxyModel>

// A grid's rows with the column names upper case as headings: the same on
// both engines, since PostgreSQL gives its column names in lower case and
// SQLite as the statement writes them.
class UpperCaseHeaders : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
