#pragma once
#include <QList>
#include <QString>

// A print that looks its signatories up: the name kept in penandatangan and
// the caption the signatory editor shows.
struct SignatoryPrint {
    QString name;
    QString caption;
};

// The prints that subsystems add to the signatory editor's choices (a name
// added twice is kept once), and the list of them in the order added.
void addSignatoryPrints(const QList<SignatoryPrint> &prints);
QList<SignatoryPrint> signatoryPrints();
