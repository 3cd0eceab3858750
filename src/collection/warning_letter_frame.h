#pragma once
#include "ui/list_print_settings.h"
#include "ui/office_texts.h"

#include <QPair>
#include <QString>
#include <QVariant>

// What the warning-letter windows share: their criteria and letter boxes,
// the texts they show and the header fields they send. Each window is a
// ListPrintSettings value built from these (warning_letters.h).
namespace warning_frame {

inline const QString kNoTaxKind = office_texts::taxRequired();
inline const QString kNoNumber = QStringLiteral("Nomor Surat Masih Kosong...!!!");
inline const QString kNoDate = QStringLiteral("Tanggal Surat Masih Kosong...!!!");
inline const QString kNoTime = QStringLiteral("Waktu Surat Masih Kosong...!!!");
inline const QString kLettersDone = QStringLiteral("%1 Surat teguran diproses ");

// "Nomor Pokok" (`enomor`): one taxpayer number or a comma list, each bound.
CriteriaField taxpayers(const QString &column, const QString &emptyMessage = {});
// A tax-kind drop-down over the tax-kind headings of tblrek: every kind that
// has a table but those of `excepted` (advertising and groundwater unless
// told otherwise); a search needs one.
CriteriaField taxKind(const char *name = "lookpajak",
                      const QStringList &excepted = {QStringLiteral("4"), QStringLiteral("8")});
// "Tahun Pajak" (`date1`): the period year, preset to the server's.
CriteriaField periodYear(const QString &column, const char *checkBox = nullptr);
// "Tahun Pajak": two year pickers `date1` and `date2` five years apart; the
// first leads, or the second with `lastLeads`, the other follows disabled.
CriteriaField fiveYears(bool lastLeads);
// The first and last year of those pickers as searched, four digits.
QPair<int, int> yearsSearched(const Criteria &search);
// "Jenis Penyetoran" (`cxComboBox1`): fixed to the member's kind of letter.
CriteriaField letterKind(const QString &kind);

// The letter boxes: number (`cxTextEdit1`), first and last day of the
// invitation (`cxDateEdit1`, `cxDateEdit2`), time (`cxTextEdit2`) and the
// place of the summons (`cxMemo1`, preset to the office's setting).
LetterField letterNumber(LetterField::Kind kind = LetterField::Kind::Text);
LetterField invitedFrom(const QString &caption = QStringLiteral("Tanggal Undangan"));
LetterField invitedTo();
LetterField invitationTime();
LetterField summonsPlace();

// The table of the tax kind chosen in that drop-down; empty when it has none.
QString chosenTable(const Criteria &search, const char *field = "lookpajak");

// Header values: a letter box as sent (null when empty); the invitation days
// "05 Mei 2025 s/d 09 Mei 2025" (one side alone when only one is filled);
// the year searched, four digits; the month of the server's date.
QVariant letterBox(const QWidget *window, const char *name);
QString invitationDays(const QWidget *window);
int searchedYear(const Criteria &search, const char *field = "date1");
QString currentMonthName();

// A date triple of the record as the grid and the prints show it:
// dd/mm/yyyy, empty when the triple is no date.
QString dateText(const QString &alias, const QString &suffix);
// The record's period (THP, BLP, HRP) as the letters print it: its date, its
// month and year, or its year alone.
QString periodText(const QString &alias);

} // namespace warning_frame
