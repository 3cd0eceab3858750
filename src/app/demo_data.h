#pragma once
#include <QSqlDatabase>

// Sample taxpayers of every group and a few months of records, for trying the
// program. Deterministic, so two demo databases hold the same data.
void addDemoData(const QSqlDatabase &db, int taxpayers);
