#pragma once
#include "register/reference_editor.h"

// The one-table editors of the reference data, each a ReferenceEditor on its
// own table (see reference_editors.cpp for what each edits).

// The table of the named editor; an unknown name gives an empty table.
const ReferenceTable &referenceTable(const QString &windowName);

// Who signs which print for which tax kind (penandatangan), edited under
// the officials.
const ReferenceTable &signatoriesTable();

// The officials, and under them the signatories of the printed lists: the
// print, the tax kind and the official are picked from lists.
class Tformpejabat : public ReferenceEditor {
    Q_OBJECT
public:
    Tformpejabat();
};

class Tformlokasi : public ReferenceEditor {
    Q_OBJECT
public:
    Tformlokasi()
        : ReferenceEditor(referenceTable(QStringLiteral("formlokasi")))
    {
    }
};

class Tformkawasan : public ReferenceEditor {
    Q_OBJECT
public:
    Tformkawasan()
        : ReferenceEditor(referenceTable(QStringLiteral("formkawasan")))
    {
    }
};

class Tformjalan : public ReferenceEditor {
    Q_OBJECT
public:
    Tformjalan()
        : ReferenceEditor(referenceTable(QStringLiteral("formjalan")))
    {
    }
};

class Tformrekening : public ReferenceEditor {
    Q_OBJECT
public:
    Tformrekening()
        : ReferenceEditor(referenceTable(QStringLiteral("formrekening")))
    {
    }
};

class Tformindeks : public ReferenceEditor {
    Q_OBJECT
public:
    Tformindeks()
        : ReferenceEditor(referenceTable(QStringLiteral("formindeks")))
    {
    }
};
