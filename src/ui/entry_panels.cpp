/*
 * Builds the parts of an entry window from Qt widgets and returns structs of pointers to the
 * controls the window goes on to use. The search, taxpayer and dates builders each wrap their rows
 * in a group box, and buildEntryFrame stacks such boxes in a scroll area with the buttons fixed
 * below. The panels must therefore exist before the frame is built. The structs own nothing: once
 * placed, the widgets belong to their Qt parents, and the pointers hold only while those live.
 */
#include "ui/entry_panels.h"

#include "ui/date_box.h"
#include "ui/window_build.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// Needs a window without a layout, since Qt keeps the first one set and refuses another. The
// panels are reparented into the frame, in list order, and are destroyed with the window. The
// heading pointer stays null when the settings ask for none.
EntryFrame buildEntryFrame(QWidget *window, const QList<QWidget *> &panels, const EntryFrameSettings &settings)
{
    EntryFrame f;
    f.save = named(new QPushButton(QStringLiteral("&Baru")), "btsimpan");
    f.close = named(new QPushButton(QStringLiteral("&Keluar")), "btkeluar");
    f.buttons = new QHBoxLayout;
    f.buttons->addStretch();
    f.buttons->addWidget(f.save);
    f.buttons->addWidget(f.close);

    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    if (settings.heading) {
        f.heading = named(new QLabel, "lblnamaform");
        QFont bold = f.heading->font();
        bold.setBold(true);
        bold.setPointSize(bold.pointSize() + 4);
        f.heading->setFont(bold);
        column->addWidget(f.heading);
    }
    for (QWidget *panel : panels)
        column->addWidget(panel);
    // Takes the spare height, so a few short panels stay at the top of a tall window.
    column->addStretch();
    QWidget *content = form;
    // The scroll area stretches its widget to the viewport, so the width limit goes on a form
    // inside a wrapper, with a stretch on its right. With maxWidth 900 in a viewport 1400 wide, at
    // least 500 pixels stay blank beside the panels.
    if (settings.maxWidth > 0) {
        form->setMaximumWidth(settings.maxWidth);
        content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->addWidget(form);
        row->addStretch();
    }

    f.scroll = named(new QScrollArea, "ScrollBox1");
    f.scroll->setWidgetResizable(true);
    f.scroll->setFrameShape(QFrame::NoFrame);
    // Comes after the content has its layout, as QScrollArea requires for the content to show.
    f.scroll->setWidget(content);
    // The buttons stay under the scrolling panels, in view on a small
    // screen, at the panels' width.
    auto *buttonBar = new QWidget;
    buttonBar->setLayout(f.buttons);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(buttonBar);
    if (settings.maxWidth > 0) {
        buttonBar->setMaximumWidth(settings.maxWidth);
        buttonRow->addStretch();
    }
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(f.scroll);
    layout->addLayout(buttonRow);
    return f;
}

// Const because only the widgets change, not the pointers. Both states give the close button the
// same caption, which replaces one the window may have set meanwhile.
void EntryFrame::showEditing(bool editing) const
{
    save->setText(editing ? QStringLiteral("&Simpan") : QStringLiteral("&Baru"));
    close->setText(QStringLiteral("&Keluar"));
}

void EntryFrame::scrollToTop() const
{
    scroll->verticalScrollBar()->setValue(0);
}

// Every control is created whatever the settings say, so callers can use the day and its check box
// even when their row is hidden.
SearchPanel buildSearchPanel(const SearchPanelSettings &settings)
{
    SearchPanel p;
    p.number = named(new TaxpayerNumberBox, "enopok");
    p.year = periodPicker("datetahun", QStringLiteral("yyyy"));
    p.month = periodPicker("datebulan", QStringLiteral("MMMM"));
    p.daily = named(new QCheckBox(settings.dailyCaption), "cxhari");
    p.day = periodPicker("datehari", QStringLiteral("dd"));
    p.process = named(new QPushButton(settings.processCaption), "cxButton1");
    p.account = named(new QLineEdit, "cxButtonEdit1");
    p.account->setReadOnly(true);
    p.pickAccount = p.account->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
    p.pickAccount->setObjectName(QStringLiteral("cxButtonEdit1Ellipsis"));
    p.accountName = named(new QLabel(QStringLiteral("Rekening")), "lblrekening");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("No. Pokok WP"), p.number);
    if (settings.period == SearchPanelSettings::Period::OneLine) {
        form->addRow(QStringLiteral("Masa Pajak"), line({p.year, p.month, p.daily, p.day}));
        form->addRow(QStringLiteral("Rekening"), p.account);
        form->addRow(QString(), p.accountName);
        form->addRow(QString(), p.process);
    } else {
        form->addRow(QStringLiteral("Tahun"), p.year);
        form->addRow(QStringLiteral("Bulan"), p.month);
        form->addRow(QStringLiteral("Hari"), line({p.daily, p.day}));
        // Must directly follow the day's row, as it addresses the last row added: number, year,
        // month and day make four rows, so index 3 is hidden or shown.
        form->setRowVisible(form->rowCount() - 1, settings.showsDay);
        form->addRow(QString(), p.process);
        form->addRow(QStringLiteral("Kode Rekening"), p.account);
        form->addRow(QString(), p.accountName);
    }
    p.group = group("grpPencarian", QStringLiteral("Pencarian Data"), form);
    return p;
}

// The period and the daily mark are left as they are, so they carry over to the next record. The
// account name returns to the caption it was built with.
void SearchPanel::clear() const
{
    number->clear();
    account->clear();
    accountName->setText(QStringLiteral("Rekening"));
}

TaxpayerPanel buildTaxpayerPanel(const TaxpayerPanelSettings &settings)
{
    TaxpayerPanel p;
    p.name = named(new QLabel, "LblSptnama");
    p.address = named(new QLabel, "LblSptalamat");
    p.form = new QFormLayout;
    p.form->addRow(settings.nameCaption, p.name);
    p.form->addRow(settings.addressCaption, p.address);
    p.group = group(settings.groupName, settings.groupTitle, p.form);
    return p;
}

// Empties just these two labels; rows a window added to the form are its own to clear.
void TaxpayerPanel::clear() const
{
    name->clear();
    address->clear();
}

// Long and short captions label the same controls in the same order, so the choice affects only
// what is displayed.
DatesPanel buildDatesPanel(const DatesPanelSettings &settings)
{
    DatesPanel p;
    p.received = named(new DateBox, "cxDateterimaspt");
    p.due = named(new DateBox, "cxDatebatasspt");
    p.entered = named(new DateBox, "cxDateentryspt");
    p.method = marks(settings.methodName, {QStringLiteral("O"), QStringLiteral("S")});
    const bool l = settings.longCaptions;
    p.form = new QFormLayout;
    p.form->addRow(l ? QStringLiteral("Tanggal Terima SPT") : QStringLiteral("Tgl. Terima SPT"), p.received);
    p.form->addRow(l ? QStringLiteral("Batas Waktu SPT") : QStringLiteral("Tgl. Batas SPT"), p.due);
    p.form->addRow(l ? QStringLiteral("Tanggal Entry SPT") : QStringLiteral("Tgl. Entry SPT"), p.entered);
    p.form->addRow(l ? QStringLiteral("Cara") : QStringLiteral("Cara Penghitungan"), p.method);
    p.group = group("cxGroupBox4", settings.groupTitle, p.form);
    return p;
}
