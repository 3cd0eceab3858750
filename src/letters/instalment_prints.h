#pragma once
#include "ui/report_job.h"

#include <QDate>
#include <QString>

#include <optional>

// The prints of the instalment decisions: the decision ("angsuran new") and
// the agreement, each of the decided record named by its row id, and the
// list of the decisions of one tax kind made on a day, month or year.

// The heading of a tax kind AYT on the decision prints: "HOTEL", "RUMAH
// MAKAN", "HIBURAN", "REKLAME", "PARKIR", "AIR TANAH"; empty for others.
QString instalmentKindHeading(int ayt);

struct InstalmentPrint {
    QString table;
    qint64 id = 0;            // the decided record
    bool decree = true;       // the decision, else the agreement
    bool withInterest = true; // the extra interest and the principal total are printed
    std::optional<int> day;   // the ticked day of a daily record; none: a monthly record (day 0)
    QString templateName;
    int firstMonth = 1; // audited months
    int lastMonth = 1;
    int ayt = 0;           // of the account of the taxpayer's business type
    QString accountNumber; // rak
    QString accountName;   // nmrek
};

// Opens the report rows (ZQreport) on the terms of the record's plan, in
// term order, and sets the header row; returns the template to print.
QString prepareInstalmentPrint(const InstalmentPrint &print);

// What the list of decisions is asked for: the decision date as a picked
// date or as typed parts (a year, optionally a month and a day).
struct InstalmentListRequest {
    int ayt = 0;
    int periodYear = 0; // four digits; below 2000 no period condition
    QDate printedOn;    // "Tanggal Cetak"; when valid the typed parts are ignored
    QString typedYear, typedMonth, typedDay;
};

// The print job of "daftar angsuran", or the message that refuses the request.
struct InstalmentListJob {
    ReportJob job;
    QString error;
};
InstalmentListJob instalmentListJob(const InstalmentListRequest &request);
