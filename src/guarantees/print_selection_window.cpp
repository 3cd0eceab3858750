/*
 * Builds a window of criteria boxes and buttons from a settings struct and passes what the user
 * enters to the print grid. The buttons that open the grid share one handler, so they differ only
 * in name and caption.
 */
#include "guarantees/print_selection_window.h"

#include "db/server_clock.h"
#include "guarantees/guarantee_lists.h"
#include "guarantees/print_grid.h"
#include "ui/enter_navigation.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/window_build.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// `criteria_` is built from the member `settings_`, as the parameter has been moved from by then.
// This relies on `settings_` being declared before `criteria_` in the class.
PrintSelectionWindow::PrintSelectionWindow(PrintSelectionSettings settings, QWidget *parent)
    : QWidget(parent)
    , settings_(std::move(settings))
    , criteria_(new CriteriaPanel(settings_.criteria))
{
    setObjectName(QString::fromLatin1(settings_.objectName));
    setWindowTitle(settings_.title);
    // Closing deletes the window, so it must be created with `new`.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *criteriaBox = new QVBoxLayout;
    criteriaBox->addWidget(criteria_);
    auto *buttons = new QHBoxLayout;
    for (const auto &[name, caption] : std::as_const(settings_.buttons)) {
        auto *button = named(new QPushButton(caption), name);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, guarded::slot(this, [this] { openGrid(); }));
    }
    buttons->addStretch();
    auto *keluar = named(new QPushButton(QStringLiteral("&Keluar")), "cxButton4");
    buttons->addWidget(keluar);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group("cxGroupBox1", settings_.group, criteriaBox));
    layout->addLayout(buttons);
    layout->addStretch();
    EnterNavigation::install(this);
    // The server's date is asked for at the first show, not while constructing.
    onFirstShow(this, [this] { criteria_->load(WaktuServer().date()); });
}

bool PrintSelectionWindow::openGrid()
{
    const std::optional<Criteria> criteria = criteria_->read();
    if (!criteria)
        return false;
    // If this throws, `close()` is not reached and the criteria stay on screen.
    openPrintGrid(settings_.marker, criteria->filter);
    close();
    return true;
}

PrintSelectionSettings guaranteeLetterSelection()
{
    return {.objectName = "FormcetakJabong",
            .title = QStringLiteral("Form  Cetak Jabong Reklame"),
            .group = QStringLiteral("Cetak Surat Peringatan Reklame"),
            .criteria = advertisingCriteria(false),
            .marker = kGuaranteeMarker,
            .buttons = {{"cxButton2", QStringLiteral("&Cetak")}}};
}
