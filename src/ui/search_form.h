#pragma once
#include "ui/floating_search.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

// One field of a search window.
struct SearchField {
    enum class Kind {
        Numbers,     // taxpayer numbers, turned to capitals as typed (a pasted "12,15" searches several)
        Text,        // free text
        Choices,     // an editable drop-down of `items`, nothing chosen at first
        Lookup,      // a drop-down over the rows of `sql`: an empty first item for "not chosen", then the
                     // first column shown and the next ones kept as its keys (Qt::UserRole, + 1 ...)
        TickedMonth, // a check box captioned `caption`, with the month picker `second` beside it, which
                     // opens on the server's month
        Date,        // a date box that may stay empty
    };
    // Where the field stands: the rows on top, the owner's or the business's
    // box, or the rows below them.
    enum class Place { Top, Owner, Business, Below };

    Kind kind;
    const char *name; // the box's object name
    QString caption;
    Place place = Place::Top;
    QStringList items = {};
    QString sql = {};
    const char *second = nullptr;
    // Numbers: typing puts only the digits 0 to 9 in (pasting still works).
    bool digitKeysOnly = false;
};

// The taxpayer's name, district and sub-district (tabkec, tabkel) in the
// owner's box (`nama`, `lookkec`, `lookkel`) or the business's (`namabu`,
// `lookkecbu`, `lookkelbu`), as most searches ask them.
QList<SearchField> placeFields(SearchField::Place place);

// What makes one search window: its name, caption, the captions of the
// owner's and business's boxes and the fields.
struct SearchFormSettings {
    QString windowName;
    QString title;
    QString ownerCaption;
    QString businessCaption;
    QList<SearchField> fields;
    // A "&Reset" button `btreset`, always disabled, beside "&Cari".
    bool withReset = false;
};

// The search of a search-and-grid pair, a floating search whose fields
// are a table. The lookups are filled when it is first shown.
class SearchForm : public FloatingSearch {
    Q_OBJECT
public:
    explicit SearchForm(const SearchFormSettings &settings, QWidget *parent = nullptr);
    ~SearchForm() override;

protected:
    // What a field holds: the typed text (or the drop-down's shown text), the
    // key of the chosen lookup item (null for "not chosen"), whether a check
    // box is ticked, a picker's or date box's date (invalid when empty).
    QString text(const char *name) const;
    QVariant code(const char *name, int key = 0) const;
    bool ticked(const char *name) const;
    QDate date(const char *name) const;

private:
    void build();
    void fillLookups();
    QWidget *fieldBox(const char *name) const;

    SearchFormSettings settings_;
};
