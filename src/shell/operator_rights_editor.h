#pragma once
#include "shell/access_rights.h"

#include <QList>
#include <QScrollArea>

class QCheckBox;
class QGroupBox;

// The rights of one operator as eight check groups (`grop1` ... `grop8`),
// one per group word, in a scrolling column. The box of index i of a group
// is named "<group object>_<i>" (`grop3_7`). Box 0 of each group is its
// master box: while it is unticked, the operator cannot keep any other box
// of the group ticked.
class OperatorRightsEditor : public QScrollArea {
    Q_OBJECT
public:
    explicit OperatorRightsEditor(QWidget *parent = nullptr);

    // Unticks every box, then ticks the boxes the rows name. Rows that no box
    // stands for are left out.
    void setRights(const QList<HakAkses> &rows);
    // One row per ticked box: groups in their menu order, boxes by index.
    QList<HakAkses> rights() const;

    // The box for that group word and index, or nullptr when none is offered.
    QCheckBox *box(const QString &group, int index) const;

    // As wide as the boxes with their captions: the column scrolls only down.
    QSize minimumSizeHint() const override;

private:
    struct Box {
        QString group;
        int index;
        QCheckBox *check;
    };
    QGroupBox *makeGroup(const char *objectName, const char *caption, const QString &group);
    void applyMasterRule(const QString &group);

    QList<Box> boxes_;
};
