#pragma once
#include "db/list_query.h"
#include "ui/list_print_settings.h"

#include <QString>

// "Cetak Daftar SPT Per-WP" (FormCetakDaftarSPT): the tax records of one
// taxpayer and one tax kind whose return is dated in the chosen year (THSPT,
// not the period year), shown in the preview grid with the data-card
// template. The sub-account list is offered but does not narrow the list.
ListPrintSettings taxpayerReturnsSettings();

// The records of the table (aliased "t") of taxpayers with a business name,
// by location, then period; the business name a second time as BNAMA2, and
// the period and return date as the data card prints them (cardDateColumns).
ListQuery taxpayerReturnsQuery(const QString &table);
