#pragma once
#include "guarantees/guarantee_records.h"

#include <optional>

class Dataset;
class QLineEdit;
class QWidget;
struct SearchPanel;
struct TaxpayerPanel;

// The search of the guarantee windows: the entry panels' taxpayer number and
// period with the location "Lokasi" (elokasi) below them.

QLineEdit *addLocationRow(const SearchPanel &search);

// The key typed, or none (with the message) when number or location is empty.
std::optional<AdvertisingObjectKey> typedAdvertisingKey(const SearchPanel &search, QLineEdit *location, bool byDay,
                                                        QWidget *parent);

// The record tables the search windows show an owner and account of.
enum class RecordTable { Advertising, Rental };

// Opens `view` on the advertising record (or rental) and shows its
// taxpayer's name and address and its account; a missing taxpayer leaves
// them as they were.
void showOwnerAndAccount(Dataset *view, qint64 recordId, const TaxpayerPanel &taxpayer, const SearchPanel &search,
                         RecordTable table = RecordTable::Advertising);
