#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

class Dataset;
class QComboBox;
class QWidget;

// The lookup lists of the report windows: a drop-down over the rows of a
// query that the window (or a menu entry, by the query's name) fills.

// The tax-kind headings (tblrek rows with PJK 1, PAD 1 and JEN 0) in account
// order: every kind but those left out, or only the kinds named.
QString kindHeadingsSql(const QList<int> &leftOut);
QString kindHeadingsOnlySql(const QList<int> &only);
// The accounts of a kind: its PEND, PAD, PJK and AYT bound by name.
QString kindAccountsSql();

// A chosen tax-kind heading.
struct TaxKindHeading {
    QString name; // NMREK
    int ayt = 0;
    int pend = 0;
    int pad = 0;
    int pjk = 0;
};

// One drop-down over a query's rows: an empty first entry for "none chosen",
// then the text field of each row. Whenever the query is opened (by the
// window or by a menu entry's statement) the entries are read again and the
// entry of the same text stays chosen.
class LookupList : public QObject {
    Q_OBJECT
public:
    // The query and the drop-down are children of `window`, named so.
    LookupList(const QString &queryName, const char *boxName, const QString &textField, QWidget *window);

    Dataset *query() const { return query_; }
    QComboBox *box() const { return box_; }
    // The chosen row, -1 when none.
    int chosenRow() const;
    // A field of the chosen row; null when none is chosen.
    QVariant chosen(const QString &field) const;
    // Chooses the entry of that text; false when the list has none.
    bool choose(const QString &text);

signals:
    void chosenChanged();

private:
    void refill();

    Dataset *query_;
    QComboBox *box_;
    QString textField_;
};

// The four lists of a book window, named as the menu entries address them:
// the tax-kind headings `ZQjenispajak` (`DBLookupComboBox1`), the accounts
// of the chosen kind `ZQsubjenispajak` (`DBLookupComboBox2`), the districts
// `ZQrefkecamatanbu` (`DBLookupComboBox3`) and the streets `zqrefkdjalanbu`
// (`DBLookupComboBox4`). The account list follows the chosen kind.
class BookLookups : public QObject {
    Q_OBJECT
public:
    BookLookups(const QString &kindsSql, QWidget *window);

    // Opens all four. Throws DbError.
    void open();

    LookupList *kinds() const { return kinds_; }
    LookupList *accounts() const { return accounts_; }
    LookupList *districts() const { return districts_; }
    LookupList *streets() const { return streets_; }

    std::optional<TaxKindHeading> kind() const;
    // The chosen district's KEC and street's KODE; null when none.
    QVariant district() const;
    QVariant street() const;

signals:
    // Another kind was chosen, or the kind list was read again.
    void kindChanged();

private:
    void followKind();

    LookupList *kinds_;
    LookupList *accounts_;
    LookupList *districts_;
    LookupList *streets_;
};
