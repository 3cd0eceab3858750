#pragma once
#include "assessment/issuing_prints.h"
#include "assessment/reprint_query.h"

#include <QDate>
#include <QList>
#include <QString>

// The prints of the reprint grid: the calculation notes, the lists and the
// assessment letters of the ticked rows, and the same three over the whole
// result of the search ("semua"). The batch print of groundwater prints the
// list of the ticked rows and the notes and list of the whole result with
// templates of its own.
enum class ReprintPrint { Nota, Daftar, Skpd, NotaAll, SkpdAll, DaftarAll };

// What a reprint search hands the grid: the search itself, which the prints
// of the whole result run again, and the texts the prints show in their
// header.
struct ReprintHandOver {
    ReprintFilter filter;
    bool manual = false; // "Check List manual": rows arrive unticked
    QDate assessedOn;
    QDate dueOn;
    QString yearText;             // "yyyy"
    QString monthText;            // "MM", the batch print's month
    QString entryDateText;        // "dd MMMM yyyy", or empty
    QString assessedOnText;       // "dd MMMM yyyy", or empty
    QString dueText;              // "dd MMMM yyyy"
    QString kindText;             // the "Kode" letter as typed
    QString placeText;            // the street: no reprint search sets it
    bool byDateTemplates = false; // from the search by assessment date
    QString rangeText;            // that search's range, "dd MMMM yyyy s/d dd MMMM yyyy"
    bool batchPrint = false;      // the groundwater batch print
};

QString reprintTemplate(ReprintPrint print, const ReprintHandOver &handOver);

// ids: the ticked rows of a row print (ignored by the prints of the whole
// result); month: the BLP of the last ticked row, or of the last row of the
// result for the prints of the whole result.
IssuingPrintRequest reprintPrintRequest(ReprintPrint print, const ReprintHandOver &handOver, const QList<qint64> &ids,
                                        int month);

bool printsWholeResult(ReprintPrint print);
