#pragma once
#include <QStringList>

// The columns a payment write may name, by table: column names in SQL come
// only from these lists.
const QStringList &slipColumns();        // setbpd
const QStringList &ledgerColumns();      // seto, and its copies in historypenghapusansetoran
const QStringList &bankDepositColumns(); // bankbkp, and its copies in historypenghapusanbankbkp
