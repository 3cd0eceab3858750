/*
 * Turns what the operator types in a guarantee window's search panel into a record key, and fills
 * the panels from the record found. The location field is added to the panel first, since reading
 * the key needs it. Once a record is known by its id, the view is opened on it and supplies the
 * taxpayer number and the account shown.
 */
#include "guarantees/guarantee_search.h"

#include "db/dataset.h"
#include "db/db_error.h"
#include "taxrecord/return_lookups.h"
#include "ui/entry_panels.h"
#include "ui/field_link.h"
#include "ui/messages.h"
#include "ui/window_build.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlQuery>

QLineEdit *addLocationRow(const SearchPanel &search)
{
    auto *location = named(new QLineEdit, "elokasi");
    // The pattern also accepts an empty text, so typedAdvertisingKey has to test for that itself.
    location->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), location));
    limitTyping(location, 4); // a longer paste the pattern refuses whole
    // Index 2 makes it the third row of the form; with any other layout the field is returned
    // without being placed.
    if (auto *form = qobject_cast<QFormLayout *>(search.group->layout()))
        form->insertRow(2, QStringLiteral("Lokasi"), location);
    return location;
}

std::optional<AdvertisingObjectKey> typedAdvertisingKey(const SearchPanel &search, QLineEdit *location, bool byDay,
                                                        QWidget *parent)
{
    if (search.number->text().isEmpty()) {
        messages::info(QStringLiteral("Nopok Tidak Boleh Kosong...!!!"), parent);
        search.number->setFocus();
        return std::nullopt;
    }
    if (!search.number->accepted(parent))
        return std::nullopt;
    if (location->text().isEmpty()) {
        messages::info(QStringLiteral("Lokasi Tidak Boleh Kosong...!!!"), parent);
        location->setFocus();
        return std::nullopt;
    }
    // The year is cut to two digits as the records store it: 2024 becomes 24. Leading zeros of the
    // location fall away, so "0007" is location 7.
    AdvertisingObjectKey key{.nopok = search.number->text().toInt(),
                             .thp = search.year->date().year() % 100,
                             .ke = location->text().toInt()};
    // Month and day are set together, as openKeyedRecords expects; otherwise both stay empty and
    // the key covers the whole year.
    if (byDay) {
        key.blp = search.month->date().month();
        key.hrp = search.day->date().day();
    }
    return key;
}

void showOwnerAndAccount(Dataset *view, qint64 recordId, const TaxpayerPanel &taxpayer, const SearchPanel &search,
                         RecordTable table)
{
    view->close();
    view->setSql(table == RecordTable::Rental ? QStringLiteral("SELECT * FROM sptaset WHERE id = :id")
                                              : QStringLiteral("SELECT * FROM sptre WHERE id = :id"));
    view->setParam(QStringLiteral("id"), recordId);
    view->open();
    // The view must be open by now, because the owner is looked up by its NOPOK. Without an owner
    // the account fields stay unchanged too.
    QSqlQuery owner = runSql(view->database(), QStringLiteral("SELECT BNAMA, BAL FROM wpr WHERE NOPOK = ?"),
                             {view->field(QStringLiteral("NOPOK"))});
    if (!owner.next())
        return;
    taxpayer.name->setText(owner.value(0).toString());
    taxpayer.address->setText(owner.value(1).toString());
    const RecordAccount account = accountOfRecord(*view);
    search.accountName->setText(account.nmrek);
    search.account->setText(account.rekening);
}
