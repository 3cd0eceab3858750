#pragma once
#include <QString>

// Who signs a print: the official that penandatangan names for the print
// and the tax kind; both empty when the office named none.
struct PrintSignatory {
    QString petugas;
    QString nip;
};
