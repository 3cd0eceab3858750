#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The boxes the operators window offers for one group word: one per index
// that enables at least one menu entry, captioned with what it enables.
// Indices keep their stored meaning, so a group may skip one (there is no
// box for an index that enables nothing).
struct RightsBox {
    QString group;
    int index = 0;
    QString caption;
    QStringList entries; // menu entry names the right enables at login
};

QList<RightsBox> rightsBoxes(const QString &group);

// The caption of a box that enables these entries: the entry's own menu
// caption, or for several entries their captions joined, after the caption
// of the submenu they share.
QString rightsBoxCaption(const QStringList &entries);
