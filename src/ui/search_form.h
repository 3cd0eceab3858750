#pragma once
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

// The search of a search-and-grid pair. It floats above the main window,
// which waits behind it (not greyed out) while it is open. The lookups are
// filled when it is first shown. "&Cari" (`btcari`) accepts a typed-in date,
// runs the search, shows the result window and closes; "&Keluar"
// (`btkeluar`) closes it. A database error is shown and the window stays
// with what was typed.
class SearchForm : public QWidget {
    Q_OBJECT
public:
    explicit SearchForm(const SearchFormSettings &settings, QWidget *parent = nullptr);
    ~SearchForm() override;

protected:
    // Runs the search; false, after its own message, to stay open. Throws DbError.
    virtual bool runSearch() = 0;
    // Opens or refreshes the result window of the search and returns it. Throws DbError.
    virtual QWidget *showResult() = 0;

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
    void cariClick();
    QWidget *fieldBox(const char *name) const;

    SearchFormSettings settings_;
};
