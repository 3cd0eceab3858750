#pragma once
#include "db/dataset.h"

#include <QObject>

// The data module: the queries that several windows share. A window that
// uses one closes it, gives it its own statement and opens it again; none may
// assume what another window left in it.
class Tdm : public QObject {
    Q_OBJECT
public:
    explicit Tdm(QObject *parent = nullptr);

    // Every shared query, in the order of the table below.
    QList<Dataset *> all() const { return findChildren<Dataset *>(QString(), Qt::FindDirectChildrenOnly); }
    Dataset *query(const QString &name) const { return findChild<Dataset *>(name, Qt::FindDirectChildrenOnly); }

    Dataset *cektime, *ZQHistoryentri, *zqoperator, *ZQpendataan, *ZQpendataanview, *ZQtemporary, *ZQkeringananpajak,
        *ZQsalinspt, *Qpendaftaranview, *Zqdaftar, *vdaftar, *Qpenetapanview, *tblpendataanairtanah,
        *tblpendataanairtanahdetil, *tblpendataan, *ZQpenetapanangsuran, *ZQpenyetoran, *ZQpenyetoranangsuran,
        *ZQpenagihan, *ZQPeneguran, *ZQpenyetoranreklame, *ZQsetorBPD, *ZQSetorBPDview, *ZQJatorBPD, *ZQJatorBPDview,
        *ZQsewaaset, *ZQjabong;
};

// The program's one data module, created at start after the main window.
Tdm *dm();
void setDm(Tdm *module);
