#pragma once
#include <QList>
#include <QString>

// Who signs a print: the official that penandatangan names for the print
// and the tax kind; both empty when the office named none.
struct PrintSignatory {
    QString petugas;
    QString nip;
};

// Throws DbError.
PrintSignatory printSignatory(const QString &printName, int taxKind);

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
