#pragma once
#include "db/list_query.h"

#include <QString>

// The statements of the assessment data cards: the officially assessed
// records (CARA 'O') of the advertising or groundwater table, aliased "t",
// joined with their registered taxpayer (a business name). The window's
// criteria name the record's columns "t.<column>".

// The card print: the account's name NMREKening, then the kind's columns
// (advertising with the assessment and due dates and KDRE, groundwater with
// the owner, the addresses and VOL), then the dates as the card prints them:
// the period MASAPAJAK and return date TGLSPT (cardDateColumns), for
// advertising also the assessment date TGLSKPD and its due date JATUHTEMPO
// as dd/mm/yyyy (NULL where no date); the office's own taxpayer
// `excludedTaxpayer` left out. Advertising in location, district,
// sub-district, taxpayer and tax order; groundwater in district, taxpayer,
// sub-district, location and tax order.
ListQuery assessmentCards(const QString &table, qint64 excludedTaxpayer);

// The small print of the same records: the card columns of the small print
// rule, every taxpayer included, in the same order.
ListQuery assessmentSmallPrint(const QString &table);
