#pragma once

class Dataset;
class QWidget;

// Lets the operator choose which of several records of one taxpayer and
// month (daily records, locations) is to be reduced: a list of the rows
// with their day, location, turnovers, tax and payment number, "&Pilih" and
// "&Batal". The chosen row's number, or -1 when the operator cancels.
int chooseReductionRecord(Dataset &records, QWidget *parent);

// Positions `records` on the record to reduce: the only one, or the one the
// operator chooses among several. False when the operator cancels.
bool positionOnReductionRecord(Dataset &records, QWidget *parent);
