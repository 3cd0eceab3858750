/*
 * Builds a form for the selected page, band or object and turns entries in it into undoable edits.
 * propertyRows picks rows by the kind of item; their closures look the item up in the document
 * again at each read or write. An entry goes from its widget through `send` to the row's `set` and
 * on to the document, whose changed signal brings values back through refresh or rebuild. rows_
 * and editors_ run in parallel by index, and both belong to the item in shown_. showValue blocks
 * widget signals, so a displayed value does not return as an edit.
 */
#include "report/editor_properties.h"

#include "report/report_dataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <type_traits>

namespace {

using Editor = PropertyRow::Editor;

// Joins label and position, as in "Teks 0/2/5" for object 5 of band 2 on page 0. Entries in
// another field or for another item get another key and so stay separate undo steps.
QString mergeKey(const QString &label, ItemRef r)
{
    return QStringLiteral("%1 %2/%3/%4").arg(label).arg(r.page).arg(r.band).arg(r.object);
}

// A row over one kind of item: objects, bands or pages.
template <class Item>
PropertyRow row(const QString &label, Editor editor, std::function<QVariant(const Item &)> get,
                std::function<void(Item &, const QVariant &)> set = {}, QStringList choices = {})
{
    PropertyRow r;
    r.label = label;
    r.editor = editor;
    r.choices = std::move(choices);
    // Holds no pointer to the item, only the way to find it, so the row stays usable after an edit
    // replaces the template. A reference that names nothing reads as an invalid QVariant, which
    // showValue displays as empty text, 0 or unchecked.
    r.get = [get](const EditorDocument &doc, ItemRef ref) -> QVariant {
        const Item *item = nullptr;
        if constexpr (std::is_same_v<Item, TemplateObject>)
            item = doc.object(ref);
        else if constexpr (std::is_same_v<Item, TemplateBand>)
            item = doc.band(ref);
        else
            item = doc.page(ref);
        return item ? get(*item) : QVariant();
    };
    // Without a setter r.set stays empty, and `send` in makeEditor tests for that before it calls.
    if (!set)
        return r;
    r.set = [label, set](EditorDocument &doc, ItemRef ref, const QVariant &value) {
        const QString what = QStringLiteral("Ubah ") + label;
        // Borrows `set` and `value` by reference, so the edit functions must run it before they
        // return and must not keep it.
        const auto change = [&](Item &item) { set(item, value); };
        if constexpr (std::is_same_v<Item, TemplateObject>)
            doc.editObject(ref, what, change, mergeKey(label, ref));
        else if constexpr (std::is_same_v<Item, TemplateBand>)
            doc.editBand(ref, what, change, mergeKey(label, ref));
        else
            doc.editPage(ref, what, change, mergeKey(label, ref));
    };
    return r;
}

QVariant toMm(double pixels)
{
    return pixels / kPixelsPerMm;
}
// Inverse of toMm. The template holds object positions, sizes and band heights in pixels, while
// the panel shows them in millimetres.
double toPixels(const QVariant &mm)
{
    return mm.toDouble() * kPixelsPerMm;
}

const QStringList kFontFamilies{"Arial", "Courier New", "Tahoma", "Times New Roman", "Verdana"};

struct FrameSideRow {
    const char *label;
    int side;
};
const FrameSideRow kFrameSides[] = {
    {"Bingkai kiri", kFrameLeft},
    {"Bingkai kanan", kFrameRight},
    {"Bingkai atas", kFrameTop},
    {"Bingkai bawah", kFrameBottom},
};

// `object` only decides which rows appear. The closures must not capture it, because they run
// later and get the current item passed in.
void addObjectRows(std::vector<PropertyRow> &rows, const TemplateObject &object)
{
    using O = TemplateObject;
    rows.push_back(row<O>("Nama", Editor::Label, [](const O &o) { return o.name; }));
    // moveLeft and moveTop shift the rectangle and keep its size, whereas setLeft or setTop would
    // stretch it. The width and height rows below keep the top left corner in place instead.
    rows.push_back(row<O>(
        "Kiri (mm)", Editor::Millimetres, [](const O &o) { return toMm(o.rect.left()); },
        [](O &o, const QVariant &v) { o.rect.moveLeft(toPixels(v)); }));
    rows.push_back(row<O>(
        "Atas (mm)", Editor::Millimetres, [](const O &o) { return toMm(o.rect.top()); },
        [](O &o, const QVariant &v) { o.rect.moveTop(toPixels(v)); }));
    rows.push_back(row<O>(
        "Lebar (mm)", Editor::Millimetres, [](const O &o) { return toMm(o.rect.width()); },
        [](O &o, const QVariant &v) { o.rect.setWidth(toPixels(v)); }));
    rows.push_back(row<O>(
        "Tinggi (mm)", Editor::Millimetres, [](const O &o) { return toMm(o.rect.height()); },
        [](O &o, const QVariant &v) { o.rect.setHeight(toPixels(v)); }));
    if (object.kind == O::Kind::Memo) {
        rows.push_back(row<O>(
            "Teks", Editor::MultiLine, [](const O &o) { return o.text; },
            [](O &o, const QVariant &v) { o.text = v.toString(); }));
        rows.push_back(row<O>(
            "Huruf", Editor::EditableChoice, [](const O &o) { return o.font.family; },
            [](O &o, const QVariant &v) {
                // The editable combo sends its text while it is being typed, so it can be blank
                // for a moment; the old family is then kept.
                if (!v.toString().trimmed().isEmpty())
                    o.font.family = v.toString().trimmed();
            },
            kFontFamilies));
        // Shown rounded because the stored size is seldom whole: an entry of 10 is stored as 9.75
        // and still reads as 10.
        rows.push_back(row<O>(
            "Ukuran huruf (pt)", Editor::Points, [](const O &o) { return qRound(o.font.pointSize); },
            [](O &o, const QVariant &v) { o.font.pointSize = storablePointSize(v.toInt()); }));
        rows.push_back(row<O>(
            "Tebal", Editor::Check, [](const O &o) { return o.font.bold; },
            [](O &o, const QVariant &v) { o.font.bold = v.toBool(); }));
        rows.push_back(row<O>(
            "Miring", Editor::Check, [](const O &o) { return o.font.italic; },
            [](O &o, const QVariant &v) { o.font.italic = v.toBool(); }));
        rows.push_back(row<O>(
            "Garis bawah", Editor::Check, [](const O &o) { return o.font.underline; },
            [](O &o, const QVariant &v) { o.font.underline = v.toBool(); }));
        // Choices in the order of the alignment enums.
        rows.push_back(row<O>(
            "Rata", Editor::Choice, [](const O &o) { return int(o.hAlign); },
            [](O &o, const QVariant &v) { o.hAlign = HAlign(v.toInt()); },
            {"Kiri", "Kanan", "Tengah", "Kiri dan kanan"}));
        rows.push_back(row<O>(
            "Rata tegak", Editor::Choice, [](const O &o) { return int(o.vAlign); },
            [](O &o, const QVariant &v) { o.vAlign = VAlign(v.toInt()); }, {"Atas", "Tengah", "Bawah"}));
        rows.push_back(row<O>(
            "Lipat baris", Editor::Check, [](const O &o) { return o.wordWrap; },
            [](O &o, const QVariant &v) { o.wordWrap = v.toBool(); }));
    }
    if (object.kind != O::Kind::Line && object.kind != O::Kind::Shape) {
        for (const FrameSideRow &side : kFrameSides) {
            // Copied for the closures, which outlive this loop. Setting or clearing the one bit
            // leaves the other sides of the frame as they were.
            const int bit = side.side;
            rows.push_back(row<O>(
                QString::fromUtf8(side.label), Editor::Check, [bit](const O &o) { return bool(o.frame.sides & bit); },
                [bit](O &o, const QVariant &v) {
                    o.frame.sides = v.toBool() ? (o.frame.sides | bit) : (o.frame.sides & ~bit);
                }));
        }
    }
    // The editor accepts 0, but the setter stores at least 0.1, so an entry of 0 becomes 0.1.
    rows.push_back(row<O>(
        "Tebal garis", Editor::Number, [](const O &o) { return o.frame.width; },
        [](O &o, const QVariant &v) { o.frame.width = std::max(0.1, v.toDouble()); }));
}

void addBandRows(std::vector<PropertyRow> &rows, const TemplateBand &band, const QStringList &dataSetNames)
{
    using B = TemplateBand;
    rows.push_back(row<B>("Nama", Editor::Label, [](const B &b) { return b.name; }));
    rows.push_back(
        row<B>("Jenis", Editor::Label, [](const B &b) { return QString::fromUtf8(bandKindInfo(b.kind).caption); }));
    rows.push_back(row<B>(
        "Tinggi (mm)", Editor::Millimetres, [](const B &b) { return toMm(b.height); },
        [](B &b, const QVariant &v) { b.height = std::max(0.0, toPixels(v)); }));
    // The kind is read once, when the rows are built. The panel shows it as a plain label, so
    // editing here cannot make this choice of rows out of date.
    if (band.kind == BandKind::MasterData || band.kind == BandKind::DetailData
        || band.kind == BandKind::SubdetailData) {
        rows.push_back(row<B>(
            "Data set", Editor::EditableChoice, [](const B &b) { return b.dataSet; },
            [](B &b, const QVariant &v) { b.dataSet = v.toString().trimmed(); }, dataSetNames));
    }
    if (band.kind == BandKind::GroupHeader) {
        rows.push_back(row<B>(
            "Kondisi", Editor::Text, [](const B &b) { return b.condition; },
            [](B &b, const QVariant &v) { b.condition = v.toString(); }));
    }
}

void addPageRows(std::vector<PropertyRow> &rows)
{
    using P = TemplatePage;
    // Pairs a caption with a pointer to the page member it edits, so one pair of closures serves
    // the four margins.
    struct MmRow {
        const char *label;
        double P::*member;
    };
    // Paper sizes and margins are already in millimetres in the template, so these rows skip toMm
    // and toPixels. The floor of 20 keeps the paper from shrinking to nothing.
    rows.push_back(row<P>(
        "Lebar kertas (mm)", Editor::Millimetres, [](const P &p) { return p.paperMm.width(); },
        [](P &p, const QVariant &v) { p.paperMm.setWidth(std::max(20.0, v.toDouble())); }));
    rows.push_back(row<P>(
        "Tinggi kertas (mm)", Editor::Millimetres, [](const P &p) { return p.paperMm.height(); },
        [](P &p, const QVariant &v) { p.paperMm.setHeight(std::max(20.0, v.toDouble())); }));
    const MmRow margins[] = {{"Margin kiri (mm)", &P::leftMarginMm},
                             {"Margin kanan (mm)", &P::rightMarginMm},
                             {"Margin atas (mm)", &P::topMarginMm},
                             {"Margin bawah (mm)", &P::bottomMarginMm}};
    for (const MmRow &m : margins) {
        const auto member = m.member;
        rows.push_back(row<P>(
            QString::fromUtf8(m.label), Editor::Millimetres, [member](const P &p) { return p.*member; },
            [member](P &p, const QVariant &v) { p.*member = std::max(0.0, v.toDouble()); }));
    }
}

} // namespace

QStringList dataSetNames(const ReportTemplate &report)
{
    QStringList names;
    for (const auto &[name, component] : report.datasets)
        names << name;
    // The template's own names come first and keep their spelling: with "Items" in the template, a
    // known "ITEMS" is not added again.
    for (const QString &name : ReportBindings::knownNames()) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

std::vector<PropertyRow> propertyRows(const EditorDocument &doc, ItemRef ref)
{
    std::vector<PropertyRow> rows;
    // Goes from the narrowest item to the widest, because a reference to an object also carries
    // its band and page. A reference that matches none gives an empty list, and with it an empty
    // panel.
    if (const TemplateObject *o = doc.object(ref))
        addObjectRows(rows, *o);
    else if (const TemplateBand *b = doc.band(ref))
        addBandRows(rows, *b, dataSetNames(doc.report()));
    else if (doc.page(ref))
        addPageRows(rows);
    return rows;
}

EditorProperties::EditorProperties(EditorDocument *document, QWidget *parent)
    : QWidget(parent)
    , doc_(document)
    , form_(new QFormLayout)
{
    setObjectName(QStringLiteral("EditorProperties"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addStretch(1); // the rows stay at the top
    form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    connect(doc_, &EditorDocument::selectionChanged, this, &EditorProperties::rebuild);
    // Only a structural change can alter which rows are needed or what the reference points at.
    // Other changes keep the widgets, so the field in use keeps its focus.
    connect(doc_, &EditorDocument::changed, this, [this](bool structural) {
        if (structural)
            rebuild();
        else
            refresh();
    });
    // The signals report later changes only, so the selection that exists already is shown here.
    rebuild();
}

QWidget *EditorProperties::editorFor(const QString &label) const
{
    // Relies on rows_ and editors_ having the same order and length. Null when the current item
    // has no row with this label.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].label == label)
            return editors_[i];
    }
    return nullptr;
}

void EditorProperties::rebuild()
{
    // removeRow also deletes the row's widgets, so the pointers in editors_ are dead from here
    // until the list is cleared.
    while (form_->rowCount() > 0)
        form_->removeRow(0);
    // Must be empty before the loop, since makeEditor takes the size of this list as the index of
    // the row it works for.
    editors_.clear();
    shown_ = doc_->selection();
    // Replaced before any editor is made: `send` and showValue use shown_ and rows_ together, and
    // a mix of old and new would address the wrong item.
    rows_ = propertyRows(*doc_, shown_);
    for (const PropertyRow &r : rows_) {
        QWidget *editor = makeEditor(r);
        editor->setObjectName(r.label);
        editors_.push_back(editor);
        form_->addRow(r.label, editor);
        showValue(editor, r);
    }
}

void EditorProperties::refresh()
{
    for (size_t i = 0; i < rows_.size(); ++i)
        showValue(editors_[i], rows_[i]);
}

QWidget *EditorProperties::makeEditor(const PropertyRow &r)
{
    // Each editor writes through its row; `send` names the row by index, so
    // a rebuilt panel never calls a row it no longer has.
    const size_t index = editors_.size();
    const auto send = [this, index](const QVariant &value) {
        if (index < rows_.size() && rows_[index].set)
            rows_[index].set(*doc_, shown_, value);
    };
    switch (r.editor) {
    case Editor::Label: return new QLabel;
    case Editor::Millimetres:
    case Editor::Number: {
        auto *box = new QDoubleSpinBox;
        // Two decimals for millimetres match the tolerance of 0.005 in showValue.
        box->setDecimals(r.editor == Editor::Number ? 1 : 2);
        box->setRange(r.editor == Editor::Number ? 0 : -5000, 5000);
        // Sends a number once entry is finished and not at each key, so typing 120 does not first
        // write 1 and 12.
        box->setKeyboardTracking(false);
        connect(box, &QDoubleSpinBox::valueChanged, this, [send](double v) { send(v); });
        return box;
    }
    case Editor::Points: {
        auto *box = new QSpinBox;
        // Set before connecting, because raising the minimum to 1 moves the box off its initial 0
        // and would otherwise be sent as an edit.
        box->setRange(1, 200);
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::valueChanged, this, [send](int v) { send(v); });
        return box;
    }
    case Editor::Text: {
        auto *line = new QLineEdit;
        // textEdited reports only the user's typing, not setText.
        connect(line, &QLineEdit::textEdited, this, [send](const QString &t) { send(t); });
        return line;
    }
    case Editor::MultiLine: {
        auto *text = new QPlainTextEdit;
        text->setTabChangesFocus(true);
        text->setFixedHeight(90);
        // textChanged also fires for text set by code, so this editor depends on the signal block
        // in showValue.
        connect(text, &QPlainTextEdit::textChanged, this, [send, text] { send(text->toPlainText()); });
        return text;
    }
    case Editor::Check: {
        auto *check = new QCheckBox;
        connect(check, &QCheckBox::toggled, this, [send](bool on) { send(on); });
        return check;
    }
    case Editor::Choice:
    case Editor::EditableChoice: {
        auto *combo = new QComboBox;
        // Filled before connecting: the first item added becomes current, and the text change
        // would otherwise overwrite the item's value.
        combo->addItems(r.choices);
        if (r.editor == Editor::Choice) {
            // activated comes only from a user's pick, and its index is what the row's setter
            // casts to the enum.
            connect(combo, &QComboBox::activated, this, [send](int i) { send(i); });
        } else {
            combo->setEditable(true);
            connect(combo, &QComboBox::currentTextChanged, this, [send](const QString &t) { send(t); });
        }
        return combo;
    }
    }
    return new QLabel;
}

void EditorProperties::showValue(QWidget *editor, const PropertyRow &r)
{
    const QVariant value = r.get(*doc_, shown_);
    // The change signals of spin boxes, check boxes and editable combos also fire for values set
    // by code. Unblocked, merely selecting an item or undoing a step could write to the template.
    const QSignalBlocker block(editor);
    // Only a value that differs is put back, so the field being typed in
    // keeps its cursor.
    if (auto *label = qobject_cast<QLabel *>(editor)) {
        label->setText(value.toString());
    } else if (auto *box = qobject_cast<QDoubleSpinBox *>(editor)) {
        // The box holds two decimals, so a stored 26.458 shows as 26.46. The difference of 0.002
        // is below 0.005 and counts as equal, which leaves the field alone.
        if (std::abs(box->value() - value.toDouble()) >= 0.005)
            box->setValue(value.toDouble());
    } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        if (spin->value() != value.toInt())
            spin->setValue(value.toInt());
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (line->text() != value.toString())
            line->setText(value.toString());
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(editor)) {
        // setPlainText replaces the whole content and moves the cursor to the start, so after the
        // user's own keystroke it must not run.
        if (text->toPlainText() != value.toString())
            text->setPlainText(value.toString());
    } else if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        check->setChecked(value.toBool());
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // An editable combo is matched by text, which need not be among its suggestions; a fixed
        // one takes the value as an index.
        if (combo->isEditable()) {
            if (combo->currentText() != value.toString())
                combo->setEditText(value.toString());
        } else {
            combo->setCurrentIndex(value.toInt());
        }
    }
}
