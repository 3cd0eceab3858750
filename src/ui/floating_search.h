#pragma once
#include <QString>
#include <QWidget>

class QBoxLayout;

// The buttons under a search's fields, as each search window has them.
struct SearchButtons {
    QString closeCaption = QStringLiteral("&Keluar");
    // "&Reset" (`btreset`) beside "&Cari", left of it or right of it; none.
    enum class Reset { None, BeforeCari, AfterCari } reset = Reset::None;
};

// A search that floats above the main window, which waits behind it (not
// greyed out) while it is open; Enter moves between its fields. The window
// lays out its fields, then adds the buttons: "&Cari" (`btcari`) accepts a
// typed-in date and the numbers typed (one longer than its box takes is
// refused whole), runs the search, shows the result window under the rights
// this search was opened with and closes; the close button (`btkeluar`)
// closes. "&Reset" stays disabled: the search closes as soon as it has
// found, so there is nothing to run again. A database error is shown and
// the window stays with what was typed.
class FloatingSearch : public QWidget {
    Q_OBJECT
public:
    FloatingSearch(const QString &name, const QString &title, QWidget *parent, Qt::WindowFlags moreFlags = {});

protected:
    void addButtons(QBoxLayout *layout, const SearchButtons &buttons = {});

    // Runs the search; false, after its own message, to stay open. Throws DbError.
    virtual bool runSearch() = 0;
    // Opens or refreshes the result window of the search and returns it. Throws DbError.
    virtual QWidget *showResult() = 0;

private:
    void cariClick();
};
