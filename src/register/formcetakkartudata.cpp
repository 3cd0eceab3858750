/*
 * Turns the operator's choices into one query and hands its rows to the main report, for the
 * preview grid or the small print. Opening the kinds leads through kindsOpened and followKind to
 * the sub-kinds, and choosing a kind ends in the same followKind. Both print buttons go through
 * prepare(), which reads the controls with input(), has buildDataCardQuery check them, then fills
 * ZQreport, the header and the template name in that order. Those three live outside this window,
 * so a print replaces what an earlier one left there.
 */
#include "register/formcetakkartudata.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/server_clock.h"
#include "db/signatory.h"
#include "register/data_card_header.h"
#include "shell/login_state.h"
#include "shell/main_reports.h"
#include "ui/field_link.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kWindowName = QStringLiteral("Formcetakkartudata");
const QString kDateHint = QStringLiteral("THN:99        BLN:12    TGL:30      ");

QLabel *label(const QString &text, QWidget *parent, const QString &name = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit *twoDigits(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    limitTyping(edit, 2); // a longer paste the date's reader refuses
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return edit;
}

// A full year box moves on to the month, a full month box to the day.
void moveOnWhenFull(QLineEdit *from, QLineEdit *to)
{
    // textEdited reports typing but not setText, so filling a box from code leaves the focus
    // alone. With a limit of 2, "2" stays in the box and "25" moves on; >= also covers a longer
    // paste.
    QObject::connect(from, &QLineEdit::textEdited, to, [from, to] {
        if (from->text().size() >= typingLimit(from))
            to->setFocus(Qt::OtherFocusReason);
    });
}

QComboBox *lookupBox(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumContentsLength(30);
    return box;
}

// The rows of a list as the entries of its drop-down, after an empty entry
// that stands for "not chosen"; each entry carries the value of valueField
// (the row number when none is named). The entry of the same text stays
// chosen when the list still has it.
void fillLookup(QComboBox *box, Dataset *list, const QString &textField, const QString &valueField = {})
{
    // Refilling could otherwise signal index changes and set off kindChosen or subKindChosen
    // halfway. The final choice is silenced too, so a caller that needs the dataset on the chosen
    // row moves it there itself, as kindsOpened does.
    const QSignalBlocker quiet(box);
    const QString chosen = box->currentIndex() > 0 ? box->currentText() : QString();
    box->clear();
    box->addItem(QString());
    const int rows = list->isOpen() ? list->rowCount() : 0;
    for (int row = 0; row < rows; ++row) {
        // The empty entry puts entry numbers one ahead of row numbers: entry 3 stands for row 2
        // and carries 2 when no value field is named. Readers therefore use the entry's data, not
        // its index.
        const QVariant value = valueField.isEmpty() ? QVariant(row) : list->value(row, valueField);
        box->addItem(list->value(row, textField).toString(), value);
    }
    // findText gives -1 for a text the list has lost, and qMax turns that into 0, the empty entry.
    box->setCurrentIndex(chosen.isEmpty() ? 0 : qMax(0, box->findText(chosen, Qt::MatchExactly)));
}

// Index 0 and a hidden box both give a null QVariant, which DataCardInput takes as "not chosen",
// so a choice left in a box that was hidden afterwards does not narrow the cards.
QVariant chosenValue(const QComboBox *box)
{
    return box->currentIndex() > 0 && !box->isHidden() ? box->currentData() : QVariant();
}

} // namespace

// "&Cetak" and "&Print Kecil" in the bar, with a working "&Keluar": a clerk
// expects one beside Cetak, and closing loses nothing.
ListPrintSettings TFormcetakkartudata::listSettings()
{
    const auto run = [](bool (TFormcetakkartudata::*click)()) {
        return [click](const ReportJob &, const Criteria &, QWidget *window) {
            return (static_cast<TFormcetakkartudata *>(window)->*click)();
        };
    };
    ListPrintSettings s{.objectName = "Formcetakkartudata",
                        .title = QStringLiteral("Cetak Kartu Data"),
                        .criteria = {},
                        .actions = {{.button = "cxButton1",
                                     .caption = QStringLiteral("&Cetak"),
                                     .print = run(&TFormcetakkartudata::cxButton1Click)},
                                    {.button = "btreset",
                                     .caption = QStringLiteral("&Print Kecil"),
                                     .print = run(&TFormcetakkartudata::btresetClick)}}};
    s.searchGrid = false;
    s.ticks = false;
    s.tickAll = false;
    s.closeButton = "btkeluar";
    return s;
}

TFormcetakkartudata::TFormcetakkartudata(QWidget *parent)
    : ListPrintWindow(listSettings(), parent)
    , kinds_(new Dataset(QStringLiteral("ZQjenispajak"), kConnRecord, this))
    , subKinds_(new Dataset(QStringLiteral("ZQsubjenispajak"), kConnRecord, this))
    , districts_(new Dataset(QStringLiteral("ZQrefkecamatanbu"), kConnRecord, this))
    , streets_(new Dataset(QStringLiteral("zqrefkdjalanbu"), kConnRecord, this))
{
    kinds_->setSql(QStringLiteral("SELECT * FROM tblrek WHERE PJK = 1 AND PAD = 1 AND AYT <> 4 AND JEN = 0"
                                  " ORDER BY PEND, PAD, PJK, AYT, JEN"));
    // JEN is not restricted, so the kind's own heading row with JEN 0 is listed too. Choosing it
    // passes on 0, which differs from the null of "not chosen".
    subKinds_->setSql(QStringLiteral("SELECT tblrek.*, JEN || '|' || NMREK AS JIN FROM tblrek"
                                     " WHERE PEND = :PEND AND PAD = :PAD AND PJK = :PJK AND AYT = :AYT ORDER BY JEN"));
    districts_->setSql(QStringLiteral("SELECT * FROM tabkec ORDER BY KEC"));
    streets_->setSql(QStringLiteral("SELECT * FROM tabjalan ORDER BY KODE"));
    connect(kinds_, &Dataset::opened, this, &TFormcetakkartudata::kindsOpened);
    connect(subKinds_, &Dataset::opened, this, &TFormcetakkartudata::subKindsOpened);

    addBelowCriteria(buildLayout());
    // enabled by the advertising entry of "Menu Kartu Data"
    findChild<QWidget *>(QStringLiteral("btreset"))->setEnabled(false);
    // Waiting for the first show lets a menu entry replace the statements of the kind lists before
    // they are read. The date comes from the server, so the card header does not depend on the
    // workstation's clock.
    onFirstShow(this, [this] {
        openLists();
        today_->setDate(WaktuServer().date());
    });
}

QWidget *TFormcetakkartudata::buildLayout()
{
    periodYear_ = twoDigits(QStringLiteral("Edit13"), this);
    periodMonth_ = twoDigits(QStringLiteral("Edit14"), this);
    periodDay_ = twoDigits(QStringLiteral("Edit15"), this);
    entryYear_ = twoDigits(QStringLiteral("thetahun"), this);
    entryMonth_ = twoDigits(QStringLiteral("bletahun"), this);
    entryDay_ = twoDigits(QStringLiteral("hretahun"), this);
    moveOnWhenFull(periodYear_, periodMonth_);
    moveOnWhenFull(periodMonth_, periodDay_);
    moveOnWhenFull(entryYear_, entryMonth_);
    moveOnWhenFull(entryMonth_, entryDay_);

    kind_ = lookupBox(QStringLiteral("DBLookupComboBox1"), this);
    subKind_ = lookupBox(QStringLiteral("DBLookupComboBox2"), this);
    district_ = lookupBox(QStringLiteral("DBLookupComboBox3"), this);
    street_ = lookupBox(QStringLiteral("DBLookupComboBox4"), this);
    connect(kind_, &QComboBox::currentIndexChanged, this, guarded::slot(this, &TFormcetakkartudata::kindChosen));
    connect(subKind_, &QComboBox::currentIndexChanged, this, guarded::slot(this, &TFormcetakkartudata::subKindChosen));

    method_ = new QLineEdit(this);
    method_->setObjectName(QStringLiteral("Edit16"));
    advertisingKind_ = new QLineEdit(this);
    advertisingKind_->setObjectName(QStringLiteral("Edit17"));
    size_ = new QComboBox(this);
    size_->setObjectName(QStringLiteral("ComboBox1"));
    // These texts go into sizeClass unchanged, so they must stay the ones DataCardInput names; the
    // empty first entry means no size.
    size_->addItems({QString(), QStringLiteral("Mini"), QStringLiteral("Midi"), QStringLiteral("Maxi")});
    today_ = new QDateEdit(this);
    today_->setObjectName(QStringLiteral("dateentryspt"));
    today_->hide();

    const auto dateRow = [this](QLineEdit *y, QLineEdit *m, QLineEdit *d) {
        auto *row = new QHBoxLayout;
        row->addWidget(y);
        row->addWidget(m);
        row->addWidget(d);
        row->addWidget(label(kDateHint, this));
        row->addStretch();
        return row;
    };
    auto *grid = new QGridLayout;
    grid->addWidget(label(QStringLiteral("MASA PAJAK"), this, QStringLiteral("Label1")), 0, 0);
    grid->addLayout(dateRow(periodYear_, periodMonth_, periodDay_), 0, 1);
    grid->addWidget(kind_, 1, 1);
    grid->addWidget(subKind_, 2, 1);
    grid->addWidget(label(QStringLiteral("Tgl.Entry SPT"), this, QStringLiteral("Label2")), 3, 0);
    grid->addLayout(dateRow(entryYear_, entryMonth_, entryDay_), 3, 1);
    grid->addWidget(label(QStringLiteral("Kecamatan"), this, QStringLiteral("Label3")), 4, 0);
    grid->addWidget(district_, 4, 1);
    grid->addWidget(label(QStringLiteral("Kd Jalan"), this, QStringLiteral("Label5")), 5, 0);
    grid->addWidget(street_, 5, 1);
    grid->addWidget(label(QStringLiteral("Cara  Penetapan"), this, QStringLiteral("Label4")), 6, 0);
    auto *methodRow = new QHBoxLayout;
    methodRow->addWidget(method_);
    methodRow->addWidget(label(QStringLiteral("S / O"), this, QStringLiteral("Label6")));
    methodRow->addStretch();
    grid->addLayout(methodRow, 6, 1);
    QLabel *advertisingLabel = label(QStringLiteral("Jenis pajak"), this, QStringLiteral("Label21"));
    QLabel *advertisingHint = label(QStringLiteral("Tetap(T) / Insidentil(I)/B(berjalan)"), this,
                                    QStringLiteral("Label22"));
    grid->addWidget(advertisingLabel, 7, 0);
    auto *advertisingRow = new QHBoxLayout;
    advertisingRow->addWidget(advertisingKind_);
    advertisingRow->addWidget(advertisingHint);
    advertisingRow->addWidget(size_);
    advertisingRow->addStretch();
    grid->addLayout(advertisingRow, 7, 1);
    grid->setColumnStretch(1, 1);
    // as laid out: no advertising options until a menu entry asks for them
    for (QWidget *w : std::initializer_list<QWidget *>{advertisingLabel, advertisingHint, advertisingKind_, size_})
        w->hide();

    auto *boxes = new QWidget;
    auto *layout = new QVBoxLayout(boxes);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    return boxes;
}

// Districts and streets have no opened handler, so they are filled here, and their entries carry
// the database code instead of a row number. A DbError caught here ends the sequence, and the
// lists after the failing one are not opened.
void TFormcetakkartudata::openLists()
{
    try {
        kinds_->open(); // the sub-kinds follow
        districts_->open();
        fillLookup(district_, districts_, QStringLiteral("NMKEC"), QStringLiteral("KEC"));
        streets_->open();
        fillLookup(street_, streets_, QStringLiteral("NMJLN"), QStringLiteral("KODE"));
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

// A new statement for the kinds (from a menu entry) keeps the chosen kind
// when the list still has it.
void TFormcetakkartudata::kindsOpened()
{
    fillLookup(kind_, kinds_, QStringLiteral("NMREK"));
    // With no kind chosen, the kinds stay on the record where open() left them, and followKind
    // goes by that record, not by the drop-down.
    if (kind_->currentIndex() > 0)
        kinds_->setRecNo(kind_->currentData().toInt());
    followKind();
}

// A new statement for the sub-kinds takes the current kind's parameters.
void TFormcetakkartudata::subKindsOpened()
{
    // followKind opens this same dataset, whose opened signal lands here again; without the flag
    // the two would call each other without end.
    if (!following_)
        followKind();
}

// Copies the account columns of the current kind into the sub-kind parameters and reopens the
// list. Without a current kind they are null, and since SQL never finds a value equal to NULL, no
// sub-kind matches.
void TFormcetakkartudata::followKind()
{
    following_ = true;
    try {
        for (const char *name : {"PEND", "PAD", "PJK", "AYT"}) {
            const QString field = QString::fromLatin1(name);
            subKinds_->setParam(field, kinds_->recNo() >= 0 ? kinds_->field(field) : QVariant());
        }
        subKinds_->open();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
    // Cleared after the catch, so a failed open does not make subKindsOpened ignore later
    // reopenings.
    following_ = false;
    fillLookup(subKind_, subKinds_, QStringLiteral("NMREK"));
}

// Going back to the empty entry leaves the last kind's sub-kinds listed. input() then gives an
// empty kind name, which buildDataCardQuery refuses, so a leftover sub-kind does not reach a
// statement.
void TFormcetakkartudata::kindChosen(int index)
{
    if (index <= 0)
        return;
    kinds_->setRecNo(kind_->itemData(index).toInt());
    followKind();
}

void TFormcetakkartudata::subKindChosen(int index)
{
    if (index > 0)
        subKinds_->setRecNo(subKind_->itemData(index).toInt());
}

// Reads rows by the number stored in the entry, not by the dataset's current record, so the result
// follows what the boxes show, even for a sub-kind that fillLookup kept by its text without moving
// the dataset.
DataCardInput TFormcetakkartudata::input() const
{
    DataCardInput in;
    if (kind_->currentIndex() > 0) {
        const int row = kind_->currentData().toInt();
        in.kindName = kinds_->value(row, QStringLiteral("NMREK")).toString();
        in.ayt = kinds_->value(row, QStringLiteral("AYT")).toString();
        in.pend = kinds_->value(row, QStringLiteral("PEND"));
        in.pad = kinds_->value(row, QStringLiteral("PAD"));
        in.pjk = kinds_->value(row, QStringLiteral("PJK"));
    }
    if (subKind_->currentIndex() > 0 && !subKind_->currentText().trimmed().isEmpty())
        in.jen = subKinds_->value(subKind_->currentData().toInt(), QStringLiteral("JEN"));
    in.kec = chosenValue(district_);
    in.streetKode = chosenValue(street_);
    in.period = {periodYear_->text(), periodMonth_->text(), periodDay_->text()};
    in.entry = {entryYear_->text(), entryMonth_->text(), entryDay_->text()};
    in.method = method_->text();
    if (!advertisingKind_->isHidden())
        in.advertisingKind = advertisingKind_->text();
    if (!size_->isHidden())
        in.sizeClass = size_->currentText();
    return in;
}

// Checks the input before touching the report rows, so refused input leaves the previous report in
// place. A database error comes later, when those rows may already be closed or replaced; the
// template name is set last and then keeps its earlier value.
bool TFormcetakkartudata::prepare(DataCardQuery &query)
{
    const DataCardInput in = input();
    query = buildDataCardQuery(in);
    if (!query.ok()) {
        messages::warning(query.error, this);
        return false;
    }
    try {
        Dataset *rows = mainReports().ZQreport;
        rows->close();
        rows->setSql(query.sql);
        for (const auto &[name, value] : query.params)
            rows->setParam(name, value);
        rows->open();
        mainReports().setHeader(dataCardHeader(in, query, today_->date(), dataCardSignatory(in.ayt)));
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return false;
    }
    loginState().NamaTemplate = query.templateName;
    return true;
}

bool TFormcetakkartudata::cxButton1Click()
{
    DataCardQuery query;
    if (!prepare(query))
        return false;
    try {
        // prepare() succeeds without rows too, so emptiness is tested here, before a preview
        // opens.
        if (mainReports().ZQreport->isEmpty()) {
            messages::info(office_texts::searchFoundNothing(), this);
            return false;
        }
    } catch (const DbError &e) {
        messages::error(e.message(), this);
        return false;
    }
    TampilGridLaporan(query.templateName, kWindowName);
    return true;
}

// The same rows on the dot-matrix printer's file; the window's work is done.
bool TFormcetakkartudata::btresetClick()
{
    DataCardQuery query;
    // CetakKecil is reached once prepare() has filled the rows. If it returns an empty text the
    // window stays open with its choices intact.
    if (!prepare(query) || CetakKecil(query.templateName).isEmpty())
        return false;
    close();
    return true;
}
