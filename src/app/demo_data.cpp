/*
 * Adds a chosen number of made-up taxpayers to the register table wpr. Business types and
 * sub-districts are read from the reference tables first, then each row is put together from the
 * word lists by its index. Numbering goes on from the highest NOPOK present, so a further run adds
 * taxpayers after the earlier ones. The rows are written in bulk inside one transaction, with the
 * text indexes built after them.
 */
#include "app/demo_data.h"

#include "db/bulk_insert.h"
#include "db/db_error.h"
#include "db/text_index.h"
#include "db/transaction.h"

#include <QSqlQuery>
#include <QVariantList>

#include <array>

namespace {

constexpr std::array kGivenNames{"Budi",    "Siti", "Agus",  "Dewi",    "Hendra", "Rina", "Joko",  "Ani",
                                 "Bambang", "Wati", "Yusuf", "Lestari", "Rudi",   "Maya", "Teguh", "Sari"};
constexpr std::array kFamilyNames{"Santoso", "Wijaya", "Halim",   "Pratama",  "Gunawan", "Hidayat",
                                  "Saputra", "Kusuma", "Nugroho", "Setiawan", "Lubis",   "Siregar"};
constexpr std::array kBusinessWords{"Melati", "Kenanga", "Sari",  "Jaya",  "Makmur",  "Sentosa",
                                    "Indah",  "Baru",    "Abadi", "Mulia", "Harapan", "Cahaya"};
constexpr std::array kStreets{"Jl. Merdeka", "Jl. Sudirman",   "Jl. Diponegoro", "Jl. Gajah Mada",
                              "Jl. Pemuda",  "Jl. Ahmad Yani", "Jl. Pahlawan",   "Jl. Veteran"};

// Wraps the index round the list. Callers divide the index differently (i, i / 7, i / 3, i / 5),
// so the lists turn at different speeds and their combinations repeat late.
template <typename Array>
const char *pick(const Array &a, int i)
{
    return a[static_cast<size_t>(i) % a.size()];
}

struct BusinessType {
    QString code;
    QString name; // its first two words, which the demo's business names start with
};

// The business types of each taxpayer group, from the reference seed; the
// kind headings (JENIS 0) carry no rate, so no demo taxpayer gets one.
QList<BusinessType> businessTypes(const QSqlDatabase &db, int group)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT KDBU, NMBU FROM tabbdu WHERE GOL = ? AND JENIS > 0 ORDER BY KDBU"),
                         {group});
    QList<BusinessType> list;
    // Sections 0 to 1 are the first two words, so a name such as "Rumah Makan Padang" is cut to
    // "Rumah Makan".
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toString().section(QLatin1Char(' '), 0, 1)});
    return list;
}

QList<QPair<int, int>> subDistricts(const QSqlDatabase &db)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT KEC, KEL FROM tabkel WHERE KEL > 0 ORDER BY KEC, KEL"));
    QList<QPair<int, int>> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toInt()});
    if (list.isEmpty())
        list.append({1, 1});
    return list;
}

// An empty register gives 1, since the missing maximum is read as 0.
int firstFreeNopok(const QSqlDatabase &db)
{
    QSqlQuery q = runSql(db, QStringLiteral("SELECT COALESCE(MAX(NOPOK), 0) FROM wpr"));
    return q.next() ? q.value(0).toInt() + 1 : 1;
}

} // namespace

void addDemoData(const QSqlDatabase &db, int taxpayers)
{
    // Groups count from 1 to 4, so entry 0 stays empty and the group number serves as the index.
    QList<BusinessType> types[5];
    for (int g = 1; g <= 4; ++g)
        types[g] = businessTypes(db, g);
    const QList<QPair<int, int>> areas = subDistricts(db);
    const int first = firstFreeNopok(db);

    // The values passed to the writer below are matched by position, so a column added or moved
    // here needs the same change there.
    const QStringList columns{"NOPOK", "PR",    "GOL",   "NOFP",  "PNAMA", "PAL",   "PKEC",  "PKEL", "PKOTA", "BNAMA",
                              "BAL",   "BKEC",  "BKEL",  "BKOTA", "PBU",   "BBU",   "CARA",  "FLAT", "THKU",  "BLKU",
                              "HRKU",  "THTRI", "BLTRI", "HRTRI", "THENT", "BLENT", "HRENT", "STA"};
    const QString city = QStringLiteral("KOTA PRANAVESTA");
    Transaction tx(db);
    // the text indexes are built once, after the register is in
    loadWithIndexesAfter(db, [&] {
        RowWriter writer(db, QStringLiteral("wpr"), columns);
        for (int i = 0; i < taxpayers; ++i) {
            const int nopok = first + i;
            const int group = 1 + i % 4;
            const QList<BusinessType> &groupTypes = types[group];
            // A group without business types still gets its taxpayers, with an empty code and
            // "Usaha" as the start of the name. The check also keeps the modulo from dividing by
            // zero.
            const QString type = groupTypes.isEmpty() ? QString() : groupTypes[i % groupTypes.size()].code;
            const QString typeName = groupTypes.isEmpty() ? QStringLiteral("Usaha")
                                                          : groupTypes[i % groupTypes.size()].name;
            const QPair<int, int> area = areas[i % areas.size()];
            // joined, not formatted: a register of a city is made of
            // a hundred thousand of them
            const QString owner = QLatin1String(pick(kGivenNames, i)) + QLatin1Char(' ')
                                  + QLatin1String(pick(kFamilyNames, i / 7));
            const QString address = QLatin1String(pick(kStreets, i / 3)) + QLatin1String(" No. ")
                                    + QString::number(1 + i % 200);
            // Group 1 trades under the owner's name and has its type code in PBU; the other groups
            // get a business name of their own and the code in BBU.
            const QString business = group == 1
                                         ? owner
                                         : typeName + QLatin1Char(' ') + QLatin1String(pick(kBusinessWords, i / 5));
            // Years are stored with two digits, 15 to 25, and the day stops at 28 so that it
            // exists in every month. The same date fills all three date triples of the row.
            const int year = 15 + i % 11, month = 1 + i % 12, day = 1 + i % 28;
            writer.add({nopok,
                        QStringLiteral("P"),
                        group,
                        QString(QLatin1String("F-") + QString::number(nopok)),
                        owner.toUpper(),
                        address,
                        area.first,
                        area.second,
                        city,
                        business.toUpper(),
                        address,
                        area.first,
                        area.second,
                        city,
                        group == 1 ? type : QString(),
                        group == 1 ? QString() : type,
                        i % 3 == 0 ? QStringLiteral("O") : QStringLiteral("S"),
                        QStringLiteral("F"),
                        year,
                        month,
                        day,
                        year,
                        month,
                        day,
                        year,
                        month,
                        day,
                        i % 50 == 49 ? QStringLiteral("N") : QString()});
        }
        // Has to come before the lambda returns, as the indexes are built after it and must cover
        // all the rows.
        writer.finish();
    });
    tx.commit();
}
