/*
 * Gives search windows their common frame, buttons and search sequence; a derived class supplies
 * runSearch() and showResult(). A click on the search button first has the typed dates and numbers
 * accepted, then runs the search, shows and marks the result window, and closes last. A refusal or
 * a database error at any step leaves the window open.
 */
#include "ui/floating_search.h"

#include "db/db_error.h"
#include "ui/access_guard.h"
#include "ui/date_box.h"
#include "ui/enter_navigation.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/number_box.h"

#include <QBoxLayout>
#include <QPushButton>

FloatingSearch::FloatingSearch(const QString &name, const QString &title, QWidget *parent, Qt::WindowFlags moreFlags)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | moreFlags)
{
    setObjectName(name);
    // Closing also deletes the window, so no pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    EnterNavigation::install(this);
}

void FloatingSearch::addButtons(QBoxLayout *layout, const SearchButtons &buttons)
{
    auto *cari = new QPushButton(QStringLiteral("&Cari"), this);
    cari->setObjectName(QStringLiteral("btcari"));
    auto *keluar = new QPushButton(buttons.closeCaption, this);
    keluar->setObjectName(QStringLiteral("btkeluar"));
    connect(cari, &QPushButton::clicked, this, guarded::slot(this, &FloatingSearch::cariClick));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    auto *row = new QHBoxLayout;
    row->addWidget(cari);
    if (buttons.reset != SearchButtons::Reset::None) {
        auto *reset = new QPushButton(QStringLiteral("&Reset"), this);
        reset->setObjectName(QStringLiteral("btreset"));
        reset->setEnabled(false);
        // The row holds only the search button at this point, so index 0 is left of it and 1 is
        // right; the stretch and the close button must be added later.
        row->insertWidget(buttons.reset == SearchButtons::Reset::BeforeCari ? 0 : 1, reset);
    }
    row->addStretch();
    row->addWidget(keluar);
    layout->addLayout(row);
}

void FloatingSearch::cariClick()
{
    // a number pasted longer than its box takes is refused whole, never searched cut
    if (!DateBox::acceptTypedIn(this) || !NumberBox::acceptTypedIn(this))
        return;
    try {
        if (!runSearch())
            return;
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return;
    }
    try {
        // The needed rights are read from this search while it still exists, hence before close().
        access_guard::markWindow(showResult(), access_guard::neededBy(this));
    } catch (const DbError &e) {
        // the grid could not be filled: the criteria stay for another try
        messages::error(e.message(), this);
        return;
    }
    close();
}
