/*
 * Builds the SQL behind the drop-downs and keeps each drop-down in step with its query. Opening a
 * query makes its list refill the box and announce the choice, so the same path serves the window
 * and a menu entry. BookLookups chains two such lists: a change of kind rebinds and reopens the
 * account query before the change is passed on. Chosen fields are read from the query on demand,
 * so they are null once it is closed.
 */
#include "reports/lookup_lists.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "ui/guarded.h"
#include "ui/tax_criteria.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>

namespace {

QString numbers(const QList<int> &kinds)
{
    QStringList list;
    for (int kind : kinds)
        list << QString::number(kind);
    return list.join(QStringLiteral(", "));
}

QString headings(const QString &kindCondition)
{
    // The condition lands right behind the zero, so it must be empty or start with a space:
    // leaving out 6 and 7 gives "JEN = 0 AND AYT NOT IN (6, 7)".
    return QStringLiteral("SELECT * FROM tblrek WHERE PJK = 1 AND PAD = 1 AND JEN = 0%1"
                          " ORDER BY PEND, PAD, PJK, AYT, JEN")
        .arg(kindCondition);
}

} // namespace

QString kindHeadingsSql(const QList<int> &leftOut)
{
    return headings(leftOut.isEmpty() ? QString() : QStringLiteral(" AND AYT NOT IN (%1)").arg(numbers(leftOut)));
}

QString kindHeadingsOnlySql(const QList<int> &only)
{
    // Naming no kind asks for AYT -1 instead of leaving the parentheses empty, which standard SQL
    // does not accept.
    return headings(QStringLiteral(" AND AYT IN (%1)").arg(only.isEmpty() ? QStringLiteral("-1") : numbers(only)));
}

QString kindAccountsSql()
{
    return QStringLiteral(
        "SELECT * FROM tblrek WHERE PEND = :PEND AND PAD = :PAD AND PJK = :PJK AND AYT = :AYT ORDER BY JEN, SUB");
}

LookupList::LookupList(const QString &queryName, const char *boxName, const QString &textField, QWidget *window)
    : QObject(window)
    , query_(new Dataset(queryName, kConnRecord, window))
    , box_(new QComboBox(window))
    , textField_(textField)
{
    box_->setObjectName(QString::fromLatin1(boxName));
    box_->setMinimumContentsLength(30);
    box_->addItem(QString());
    connect(query_, &Dataset::opened, this, &LookupList::refill);
    connect(box_, &QComboBox::currentIndexChanged, this, [this] { emit chosenChanged(); });
}

void LookupList::refill()
{
    // Clearing and filling would fire currentIndexChanged over a half-built list. Only the box is
    // silenced, so the one chosenChanged at the end still goes out.
    const QSignalBlocker quiet(box_);
    const QString chosen = box_->currentIndex() > 0 ? box_->currentText() : QString();
    box_->clear();
    box_->addItem(QString());
    const int rows = query_->isOpen() ? query_->rowCount() : 0;
    // Each entry carries its row number as data, which chosenRow reads back; the row numbers are
    // valid only for this opening of the query.
    for (int row = 0; row < rows; ++row)
        box_->addItem(query_->value(row, textField_).toString(), row);
    // findText gives -1 for a text that is gone, raised here to 0, the blank entry; of several
    // equal texts the first is chosen.
    box_->setCurrentIndex(chosen.isEmpty() ? 0 : qMax(0, box_->findText(chosen, Qt::MatchExactly)));
    emit chosenChanged();
}

int LookupList::chosenRow() const
{
    return box_->currentIndex() > 0 ? box_->currentData().toInt() : -1;
}

QVariant LookupList::chosen(const QString &field) const
{
    const int row = chosenRow();
    return row < 0 || !query_->isOpen() ? QVariant() : query_->value(row, field);
}

bool LookupList::choose(const QString &text)
{
    const int index = box_->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    box_->setCurrentIndex(index);
    return true;
}

BookLookups::BookLookups(const QString &kindsSql, QWidget *window)
    : QObject(window)
    , kinds_(new LookupList(QStringLiteral("ZQjenispajak"), tax_criteria::kHeadingBox, QStringLiteral("NMREK"), window))
    , accounts_(new LookupList(QStringLiteral("ZQsubjenispajak"), tax_criteria::kSubAccountBox, QStringLiteral("NMREK"),
                               window))
    , districts_(new LookupList(QStringLiteral("ZQrefkecamatanbu"), tax_criteria::kDistrictBox, QStringLiteral("NMKEC"),
                                window))
    , streets_(
          new LookupList(QStringLiteral("zqrefkdjalanbu"), tax_criteria::kStreetBox, QStringLiteral("NMJLN"), window))
{
    kinds_->query()->setSql(kindsSql);
    accounts_->query()->setSql(kindAccountsSql());
    districts_->query()->setSql(QStringLiteral("SELECT * FROM tabkec ORDER BY KEC"));
    streets_->query()->setSql(QStringLiteral("SELECT * FROM tabjalan ORDER BY KODE"));
    // The accounts are reopened first, so a receiver of kindChanged already finds the account list
    // of the new kind.
    connect(kinds_, &LookupList::chosenChanged, this, guarded::slot(window, [this] {
                followKind();
                emit kindChanged();
            }));
}

void BookLookups::open()
{
    kinds_->query()->open(); // the accounts follow
    districts_->query()->open();
    streets_->query()->open();
}

void BookLookups::followKind()
{
    Dataset *accounts = accounts_->query();
    for (const char *name : {"PEND", "PAD", "PJK", "AYT"}) {
        const QString field = QString::fromLatin1(name);
        // Without a chosen kind all four values are null, and since a comparison with null is
        // never true in SQL, no account matches.
        accounts->setParam(field, kinds_->chosen(field));
    }
    accounts->close();
    accounts->open();
}

std::optional<TaxKindHeading> BookLookups::kind() const
{
    if (kinds_->chosenRow() < 0)
        return std::nullopt;
    return TaxKindHeading{kinds_->chosen(QStringLiteral("NMREK")).toString(),
                          kinds_->chosen(QStringLiteral("AYT")).toInt(), kinds_->chosen(QStringLiteral("PEND")).toInt(),
                          kinds_->chosen(QStringLiteral("PAD")).toInt(), kinds_->chosen(QStringLiteral("PJK")).toInt()};
}

QVariant BookLookups::district() const
{
    return districts_->chosen(QStringLiteral("KEC"));
}

QVariant BookLookups::street() const
{
    return streets_->chosen(QStringLiteral("KODE"));
}
