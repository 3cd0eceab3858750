#pragma once
#include <QObject>
#include <QPointer>

class Dataset;
class QCheckBox;

// Binds the check box "Check  Bila user Aktif" to the register's status
// column STA: ticked unless the row says "N" (every other value, empty
// included, means active); ticking stores "Y", unticking "N", putting a
// browsing row into edit.
class StatusLink : public QObject {
    Q_OBJECT
public:
    StatusLink(QCheckBox *box, Dataset *dataset);
    void refresh();

    // True when the value stands for an active taxpayer.
    static bool isActive(const QVariant &sta);

private:
    void toggled(bool on);

    QPointer<QCheckBox> box_;
    QPointer<Dataset> dataset_;
    bool showing_ = false;
};
