#pragma once
#include "advertising/advertising_calc.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

// The reference rows the advertising computation reads, by bound queries:
// the weights of the location scores and the rate row of an account with the
// base price of its tariff kind. Each lookup says plainly what is missing
// instead of computing a tax of 0.

// The thirteen parts of an account code, URS to SUB.
using AccountCode = std::array<int, 13>;

struct WeightsLookup {
    ScoreWeights weights;
    QString error; // empty when the weights were read
};

// The first row of refbobotreklame; a missing row or an empty weight is an error.
WeightsLookup loadScoreWeights(const QSqlDatabase &db);

// The rate table of the older rule (tblrnd) or of the 2016 rule (tblrnd_baru).
enum class RateTable { Older, Rule2016 };

struct RateLookup {
    QString accountName;        // NMREK
    AdvertisingPricing pricing; // the base price as stored and the rate PCT
    QString error;              // empty when both were found
};

// The rate row of the account. Under the 2016 rule a tariff kind takes its
// base price from the column its refjenisreklametarif row names; that name is
// only used when it is one of the price columns of tblrnd_baru. No rate row,
// an unknown kind or column, or an empty price is an error.
RateLookup loadRate(const QSqlDatabase &db, RateTable table, const AccountCode &account,
                    std::optional<int> tariffKind = std::nullopt);

// The price columns of tblrnd_baru a tariff kind may name.
const QStringList &tariffPriceColumns();
