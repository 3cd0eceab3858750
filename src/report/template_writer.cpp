/*
 * Turns a ReportTemplate into XML bytes and saves them. Writer walks the report from pages to
 * bands to objects. At each level a property table says how every value is spelled, attributesOf
 * merges those spellings into the attributes that were read, and start() opens the element.
 * children() then puts the kept XML nodes back between the items. Two pieces of state steer the
 * output: the decimal separator, found once before anything is written, and the content width,
 * which writePage must set before its bands are written.
 */
#include "report/template_writer.h"

#include "report/template_messages.h"

#include <QBuffer>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>
#include <functional>
#include <optional>

namespace {

using AttributeList = QList<QPair<QString, QString>>;

// The attributes of one element, changed in place: a rewritten value keeps
// its attribute's place in the file, a new attribute goes at the end.
class AttributeSet {
public:
    explicit AttributeSet(AttributeList list)
        : list_(std::move(list))
    {
    }

    // Index of the first attribute with this name in any letter case, or -1. set() and remove()
    // both rely on it, so they agree on what counts as the same attribute.
    qsizetype find(const QString &name) const
    {
        for (qsizetype i = 0; i < list_.size(); ++i) {
            if (list_[i].first.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    // Only the value of a match is replaced, so a file that spells the name "left" keeps that
    // spelling when "Left" is set.
    void set(const QString &name, const QString &value)
    {
        const qsizetype at = find(name);
        if (at >= 0)
            list_[at].second = value;
        else
            list_.append({name, value});
    }
    // A name that is not there is no error; callers remove without checking first.
    void remove(const QString &name)
    {
        if (const qsizetype at = find(name); at >= 0)
            list_.removeAt(at);
    }
    const AttributeList &list() const { return list_; }

private:
    AttributeList list_;
};

// How values are spelled: numbers with the decimal separator the file
// already uses, so a saved file reads the same on the machine that made it.
struct Spelling {
    // Set once by Writer from usesDecimalComma(); false means a point.
    bool decimalComma = false;

    // Writes the fewest digits that read back as the same double, without exponent or thousands
    // separators: 18.5 gives "18.5", or "18,5" with decimalComma set.
    QString number(double v) const
    {
        // Negative zero also equals 0 and would otherwise come out as "-0"; NaN and the infinities
        // have no spelling as a number here and become "0" too.
        if (v == 0 || !std::isfinite(v))
            return QStringLiteral("0");
        QString text = QString::number(v, 'f', QLocale::FloatingPointShortest);
        if (decimalComma)
            text.replace(QLatin1Char('.'), QLatin1Char(','));
        return text;
    }
};

QString boolean(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// Colours are BGR numbers; a transparent fill is clNone.
QString colour(const QColor &c)
{
    // An invalid QColor stands for "no fill" and must be caught first, since its components would
    // otherwise read as a real colour.
    if (!c.isValid())
        return QStringLiteral("536870911");
    // Red sits in the lowest byte: pure red gives 255, pure blue 255 << 16 = 16711680. The alpha
    // channel is not written.
    return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Font.Height: the negative character height in pixels at 96 dpi.
QString fontHeight(const FontSpec &f)
{
    // A 10 pt font is 10 * 96 / 72 = 13.33 pixels, rounded to 13 and written as "-13". Sizes that
    // round to the same pixel height give the same text and so do not count as a change.
    return QString::number(-qRound(f.pointSize * 96.0 / 72.0));
}

// A sum of bits, one for each style: bold and underline together give 1 + 4 = 5, a plain font 0.
QString fontStyle(const FontSpec &f)
{
    return QString::number((f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strikeOut ? 8 : 0));
}

QString hAlign(HAlign a)
{
    // Left leaves the switch for the return below. Without a default label the compiler can warn
    // when a new enumerator has no case; the other enum switches here follow the same pattern.
    switch (a) {
    case HAlign::Right: return QStringLiteral("haRight");
    case HAlign::Center: return QStringLiteral("haCenter");
    case HAlign::Block: return QStringLiteral("haBlock");
    case HAlign::Left: break;
    }
    return QStringLiteral("haLeft");
}

QString vAlign(VAlign a)
{
    switch (a) {
    case VAlign::Center: return QStringLiteral("vaCenter");
    case VAlign::Bottom: return QStringLiteral("vaBottom");
    case VAlign::Top: break;
    }
    return QStringLiteral("vaTop");
}

QString formatKind(DisplayFormat::Kind k)
{
    switch (k) {
    case DisplayFormat::Kind::Numeric: return QStringLiteral("fkNumeric");
    case DisplayFormat::Kind::DateTime: return QStringLiteral("fkDateTime");
    case DisplayFormat::Kind::Boolean: return QStringLiteral("fkBoolean");
    case DisplayFormat::Kind::Text: break;
    }
    return QStringLiteral("fkText");
}

QString shapeName(TemplateObject::Shape s)
{
    using S = TemplateObject::Shape;
    switch (s) {
    case S::RoundRectangle: return QStringLiteral("skRoundRectangle");
    case S::Ellipse: return QStringLiteral("skEllipse");
    case S::Triangle: return QStringLiteral("skTriangle");
    case S::Diagonal1: return QStringLiteral("skDiagonal1");
    case S::Diagonal2: return QStringLiteral("skDiagonal2");
    case S::Rectangle: break;
    }
    return QStringLiteral("skRectangle");
}

// Memo texts keep their line breaks as CR LF, as the files hold them.
QString memoText(const QString &text)
{
    QString t = text;
    // Expects bare LF in the model's text; a CR LF already there would become CR CR LF.
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

// A picture as the files hold it: the graphic's class name, then its bytes.
QString pictureHex(const QImage &image)
{
    // No image gives an empty string, not a class name without data.
    if (image.isNull())
        return {};
    // The leading byte 9 is the length of "TPngImage", so the two must change together. The hex
    // escape ends at the T, which is no hex digit.
    QByteArray bytes("\x09TPngImage");
    QBuffer buffer(&bytes);
    // Append makes the PNG data follow the class name; writing from the start of the buffer would
    // overwrite it.
    buffer.open(QIODevice::Append);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toHex().toUpper());
}

const QHash<BandKind, QString> &bandElements()
{
    // Used for bands without a source. A kind missing from this table would give an empty element
    // name, so a new BandKind needs its entry here.
    static const QHash<BandKind, QString> names{
        {BandKind::ReportTitle, "TfrxReportTitle"},
        {BandKind::PageHeader, "TfrxPageHeader"},
        {BandKind::ColumnHeader, "TfrxColumnHeader"},
        {BandKind::Header, "TfrxHeader"},
        {BandKind::MasterData, "TfrxMasterData"},
        {BandKind::DetailData, "TfrxDetailData"},
        {BandKind::SubdetailData, "TfrxSubdetailData"},
        {BandKind::GroupHeader, "TfrxGroupHeader"},
        {BandKind::GroupFooter, "TfrxGroupFooter"},
        {BandKind::Footer, "TfrxFooter"},
        {BandKind::ColumnFooter, "TfrxColumnFooter"},
        {BandKind::PageFooter, "TfrxPageFooter"},
        {BandKind::ReportSummary, "TfrxReportSummary"},
        {BandKind::Child, "TfrxChild"},
        {BandKind::Overlay, "TfrxOverlay"},
    };
    return names;
}

// New objects of a dot-matrix report take the dot-matrix kinds.
QString objectElement(TemplateObject::Kind kind, bool dotMatrix)
{
    // Asked only for objects without a source; an object that was read keeps its own element name
    // even if the report's dotMatrix flag has changed.
    switch (kind) {
    case TemplateObject::Kind::Line:
        return dotMatrix ? QStringLiteral("TfrxDMPLineView") : QStringLiteral("TfrxLineView");
    case TemplateObject::Kind::Shape:
        return dotMatrix ? QStringLiteral("TfrxDMPShapeView") : QStringLiteral("TfrxShapeView");
    case TemplateObject::Kind::Picture: return QStringLiteral("TfrxPictureView");
    case TemplateObject::Kind::CheckBox: return QStringLiteral("TfrxCheckBoxView");
    case TemplateObject::Kind::Barcode: return QStringLiteral("TfrxBarCodeView");
    case TemplateObject::Kind::CrossTab: return QStringLiteral("TfrxDBCrossView");
    case TemplateObject::Kind::Memo:
    // A Frame shares the memo's element, but objectProperties gives it no font, alignment or text
    // attributes.
    case TemplateObject::Kind::Frame: break;
    }
    return dotMatrix ? QStringLiteral("TfrxDMPMemoView") : QStringLiteral("TfrxMemoView");
}

// One attribute of an item. `readerOrder` lists the spellings the reader
// accepts for the same value, the one it prefers first; a changed value is
// written to the spelling the file already has, so the reader sees it.
template <class Item>
struct Property {
    using Value = std::function<QString(const Item &)>;
    Property(QString name, Value value, bool always = false, QStringList readerOrder = {},
             QStringList removeOnWrite = {})
        : name(std::move(name))
        , value(std::move(value))
        , always(always)
        , readerOrder(std::move(readerOrder))
        , removeOnWrite(std::move(removeOnWrite))
    {
    }

    QString name; // written for new items
    // Runs on the item, on its copy as read or on a default item. The resulting texts are
    // compared, so the function must depend on nothing but the item and what it captured.
    Value value;
    bool always;               // new items get it even at the default value
    QStringList readerOrder;   // empty: only `name`
    QStringList removeOnWrite; // attributes the new value makes stale
};

// Starts from the attributes as read, or from none for a new item, and writes only what has to be
// written. An item that was read is compared with its state at reading, a new one with a
// default-constructed item. New attributes are appended in the order of the property list.
template <class Item>
AttributeList attributesOf(const Item &item, const QList<Property<Item>> &properties)
{
    const Item *old = item.source ? &item.source->asRead : nullptr;
    static const Item defaults{};
    AttributeSet attrs(item.source ? item.source->attributes : AttributeList{});
    for (const Property<Item> &p : properties) {
        const QString now = p.value(item);
        // Both sides are spelled by the same function, so a position the file writes as "18.50"
        // stays "18.50" as long as the number is unchanged; comparing with the file's own text
        // would rewrite it.
        const bool write = old ? p.value(*old) != now : (p.always || p.value(defaults) != now);
        if (!write)
            continue;
        QString target = p.name;
        // The search stops at the first accepted spelling that is present. A changed memo text in
        // a file that has only "Memo.UTF8W" goes there, not into a new "Text"; if none is present,
        // `name` is used.
        for (const QString &spelling : p.readerOrder) {
            if (attrs.find(spelling) >= 0) {
                target = spelling;
                break;
            }
        }
        attrs.set(target, now);
        // Reached only for a value that is written. A memo with a new text loses its DataField,
        // while an untouched memo keeps it.
        for (const QString &stale : p.removeOnWrite)
            attrs.remove(stale);
    }
    return attrs.list();
}

// Shared by bands and objects, so Item needs `frame` and `fill` members. The spelling is captured
// by value, which leaves the list independent of the argument's lifetime.
template <class Item>
QList<Property<Item>> frameAndFill(const Spelling &s)
{
    return {
        {"Frame.Typ", [](const Item &i) { return QString::number(i.frame.sides); }},
        {"Frame.Width", [s](const Item &i) { return s.number(i.frame.width); }},
        {"Frame.Color", [](const Item &i) { return colour(i.frame.color); }},
        {"Color", [](const Item &i) { return colour(i.fill); }, false, {"Fill.BackColor", "Color"}},
    };
}

// The kind decides which attributes are looked at. Attributes outside the list are never changed
// in an object that was read, and the list's order is the attribute order of a new one.
QList<Property<TemplateObject>> objectProperties(TemplateObject::Kind kind, const Spelling &s)
{
    using O = TemplateObject;
    QList<Property<O>> list{
        {"Name", [](const O &o) { return o.name; }, true},
        {"Left", [s](const O &o) { return s.number(o.rect.left()); }, true},
        {"Top", [s](const O &o) { return s.number(o.rect.top()); }, true},
        {"Width", [s](const O &o) { return s.number(o.rect.width()); }, true},
        {"Height", [s](const O &o) { return s.number(o.rect.height()); }, true},
    };
    list += frameAndFill<O>(s);
    if (kind == O::Kind::Memo) {
        list += QList<Property<O>>{
            {"Font.Name", [](const O &o) { return o.font.family; }, true},
            {"Font.Height", [](const O &o) { return fontHeight(o.font); }, true},
            {"Font.Style", [](const O &o) { return fontStyle(o.font); }, true},
            {"Font.Color", [](const O &o) { return colour(o.font.color); }, true},
            {"HAlign", [](const O &o) { return hAlign(o.hAlign); }, true},
            {"VAlign", [](const O &o) { return vAlign(o.vAlign); }, true},
            {"WordWrap", [](const O &o) { return boolean(o.wordWrap); }},
            {"HideZeros", [](const O &o) { return boolean(o.hideZeros); }},
            {"AllowExpressions", [](const O &o) { return boolean(o.allowExpressions); }},
            {"AllowHTMLTags", [](const O &o) { return boolean(o.allowHtml); }},
            {"ExpressionDelimiters", [](const O &o) { return o.openDelimiter + ',' + o.closeDelimiter; }},
            {"GapX", [s](const O &o) { return s.number(o.gapX); }},
            {"GapY", [s](const O &o) { return s.number(o.gapY); }},
            {"StretchMode",
             [](const O &o) {
                 // Two modes are written. Any other mode in a file that was read stays as it is
                 // until `stretches` itself changes.
                 return o.stretches ? QStringLiteral("smActualHeight") : QStringLiteral("smDontStretch");
             }},
            {"DisplayFormat.Kind", [](const O &o) { return formatKind(o.format.kind); }},
            {"DisplayFormat.FormatStr", [](const O &o) { return o.format.format; }},
            {"DisplayFormat.DecimalSeparator", [](const O &o) { return o.format.decimalSeparator; }},
            {"Text",
             [](const O &o) { return memoText(o.text); },
             true,
             {"Text", "Memo.UTF8W", "Memo.UTF8", "Memo.Text", "Memo"},
             {"DataField"}},
        };
    }
    if (kind == O::Kind::Shape)
        list.append({"Shape", [](const O &o) { return shapeName(o.shape); }});
    if (kind == O::Kind::Line)
        list.append({"Diagonal", [](const O &o) { return boolean(o.diagonal); }});
    return list;
}

// The list holds a reference to the report through `component`, so it must not outlive the report.
// Width is left out on purpose: writeBand adds it for new bands, and bands that were read keep
// theirs.
QList<Property<TemplateBand>> bandProperties(const ReportTemplate &report, const Spelling &s)
{
    using B = TemplateBand;
    // A band names its row set twice: the name in expressions and the component.
    const auto component = [&report](const B &b) {
        // The match ignores letter case: with a pair ("Payers", "frxPayers") listed, a band on
        // "payers" gets DataSet "frxPayers".
        for (const auto &[listed, bound] : report.datasets) {
            if (listed.compare(b.dataSet, Qt::CaseInsensitive) == 0)
                return bound;
        }
        // A row set that is not listed, or an empty name, is written under its own name in both
        // attributes.
        return b.dataSet;
    };
    QList<Property<B>> list{
        {"Name", [](const B &b) { return b.name; }, true},
        {"Left", [s](const B &b) { return s.number(b.left); }, true},
        {"Top", [s](const B &b) { return s.number(b.top); }, true},
        {"Height", [s](const B &b) { return s.number(b.height); }, true},
        {"DataSet", component},
        {"DataSetName", [](const B &b) { return b.dataSet; }},
        {"RowCount", [](const B &b) { return QString::number(b.rowCount); }},
        {"Condition", [](const B &b) { return b.condition; }},
        {"Filter", [](const B &b) { return b.filter; }},
        {"Child", [](const B &b) { return b.childName; }},
        {"StartNewPage", [](const B &b) { return boolean(b.startNewPage); }},
        {"ReprintOnNewPage", [](const B &b) { return boolean(b.reprintOnNewPage); }},
        {"PrintOnFirstPage", [](const B &b) { return boolean(b.printOnFirstPage); }},
        {"PrintOnLastPage", [](const B &b) { return boolean(b.printOnLastPage); }},
        {"Stretched", [](const B &b) { return boolean(b.stretched); }},
        {"Visible", [](const B &b) { return boolean(b.visible); }},
    };
    return list + frameAndFill<B>(s);
}

// The page name is a constant, so it compares equal for a page that was read and the name in the
// file survives; only new pages receive it.
QList<Property<TemplatePage>> pageProperties(const Spelling &s)
{
    using P = TemplatePage;
    // A4 counts either way up, 210 x 297 or 297 x 210. PaperSize is then 9, and 256 for every
    // other size.
    const auto isA4 = [](const P &p) {
        const QSizeF a4(210, 297);
        return p.paperMm == a4 || p.paperMm == a4.transposed();
    };
    return {
        {"Name", [](const P &) { return QStringLiteral("Page1"); }, true},
        {"PaperWidth", [s](const P &p) { return s.number(p.paperMm.width()); }, true},
        {"PaperHeight", [s](const P &p) { return s.number(p.paperMm.height()); }, true},
        {"PaperSize", [isA4](const P &p) { return QString::number(isA4(p) ? 9 : 256); }, true},
        {"Orientation",
         [](const P &p) {
             // Derived from the sides, not stored: 297 x 210 is landscape, and a square page
             // counts as portrait.
             return p.paperMm.width() > p.paperMm.height() ? QStringLiteral("poLandscape")
                                                           : QStringLiteral("poPortrait");
         },
         true},
        {"LeftMargin", [s](const P &p) { return s.number(p.leftMarginMm); }, true},
        {"RightMargin", [s](const P &p) { return s.number(p.rightMarginMm); }, true},
        {"TopMargin", [s](const P &p) { return s.number(p.topMarginMm); }, true},
        {"BottomMargin", [s](const P &p) { return s.number(p.bottomMarginMm); }, true},
        {"TitleBeforeHeader", [](const P &p) { return boolean(p.titleBeforeHeader); }},
    };
}

// Three of the four values are constants and never differ from the state as read, so a report that
// was read keeps its version and script attributes. Only DotMatrixReport can be rewritten there.
QList<Property<ReportTemplate>> reportProperties()
{
    using R = ReportTemplate;
    return {
        {"Version", [](const R &) { return QStringLiteral("4.9.32"); }, true},
        {"DotMatrixReport", [](const R &r) { return boolean(r.dotMatrix); }, true},
        {"ScriptLanguage", [](const R &) { return QStringLiteral("PascalScript"); }, true},
        {"ScriptText.Text", [](const R &) { return QStringLiteral("begin\r\n\r\nend."); }, true},
    };
}

// Whether the file writes its numbers with a decimal comma: the first
// fractional band or object position tells.
bool usesDecimalComma(const ReportTemplate &report)
{
    // Empty when the attributes settle nothing. Top="18" says nothing and the search goes on;
    // Left="18,5" means comma and Left="18.5" means point.
    const auto look = [](const AttributeList &attrs) -> std::optional<bool> {
        for (const auto &[name, value] : attrs) {
            if (name == u"Top" || name == u"Left" || name == u"Width" || name == u"Height") {
                if (value.contains(QLatin1Char(',')))
                    return true;
                if (value.contains(QLatin1Char('.')))
                    return false;
            }
        }
        return std::nullopt;
    };
    // The order is that of the file's content, each band before its own objects; items without a
    // source have no file spelling and are skipped.
    for (const TemplatePage &page : report.pages) {
        for (const TemplateBand &band : page.bands) {
            if (band.source) {
                if (const auto comma = look(band.source->attributes))
                    return *comma;
            }
            for (const TemplateObject &o : band.objects) {
                if (o.source) {
                    if (const auto comma = look(o.source->attributes))
                        return *comma;
                }
            }
        }
    }
    // New reports and files with whole numbers only are written with a point.
    return false;
}

class Writer {
public:
    // Both the report and the byte array are used until run() ends and must outlive the Writer.
    explicit Writer(const ReportTemplate &report, QByteArray *out)
        : report_(report)
        , xml_(out)
    {
        // Has to be settled before run(), because every property table takes a copy of the
        // spelling.
        spelling_.decimalComma = usesDecimalComma(report);
        xml_.setAutoFormatting(true);
        xml_.setAutoFormattingIndent(2);
    }

    void run()
    {
        xml_.writeStartDocument(QStringLiteral("1.0"), false);
        start(report_.source ? report_.source->element : QStringLiteral("TfrxReport"),
              attributesOf(report_, reportProperties()));
        // A report that was read gets no generated list; its own kept children are written by
        // children() below.
        if (!report_.source)
            writeDatasetList();
        children(report_.source.get(), report_.pages, [this](const TemplatePage &p) { writePage(p); });
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

private:
    // Leaves the element open: the caller writes the content and then the matching
    // writeEndElement().
    void start(const QString &element, const AttributeList &attributes)
    {
        xml_.writeStartElement(element);
        for (const auto &[name, value] : attributes)
            xml_.writeAttribute(name, value);
    }

    // Writes a kept node unchanged with everything below it, recursing once per nesting level.
    // Text, CDATA and comments have no children and return early.
    void writeNode(const XmlNode &node)
    {
        switch (node.type) {
        case XmlNode::Type::Text: xml_.writeCharacters(node.text); return;
        case XmlNode::Type::CData: xml_.writeCDATA(node.text); return;
        case XmlNode::Type::Comment: xml_.writeComment(node.text); return;
        case XmlNode::Type::Element: break;
        }
        start(node.name, node.attributes);
        for (const XmlNode &child : node.children)
            writeNode(child);
        xml_.writeEndElement();
    }

    // The items of a container, with the kept elements where the file had them.
    template <class Source, class Item, class Write>
    void children(const Source *source, const QList<Item> &items, Write write)
    {
        static const std::vector<KeptXml> none;
        const std::vector<KeptXml> &kept = source ? source->kept : none;
        size_t k = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // `before` is the index of the item a node stood in front of, and the nodes must be
            // sorted by it, since the scan stops at the first larger one. With values 0 and 2 and
            // three items the order is node, item 0, item 1, node, item 2.
            while (k < kept.size() && kept[k].before <= i)
                writeNode(kept[k++].node);
            write(items[i]);
        }
        // Nodes that stood after the last item come here, as do those whose index lies past the
        // end because items were removed, so no kept node is lost.
        while (k < kept.size())
            writeNode(kept[k++].node);
    }

    void writeDatasetList()
    {
        // Without row sets the element is left out altogether.
        if (report_.datasets.isEmpty())
            return;
        xml_.writeStartElement(QStringLiteral("Datasets"));
        for (const auto &[name, component] : report_.datasets) {
            // An empty element closes itself, so the two attributes follow directly and no end
            // call belongs to it.
            xml_.writeEmptyElement(QStringLiteral("item"));
            xml_.writeAttribute(QStringLiteral("DataSet"), component);
            xml_.writeAttribute(QStringLiteral("DataSetName"), name);
        }
        xml_.writeEndElement();
    }

    void writePage(const TemplatePage &page)
    {
        start(page.source ? page.source->element : QStringLiteral("TfrxReportPage"),
              attributesOf(page, pageProperties(spelling_)));
        // Must come before children(), as new bands take their width from it. A 210 mm page with
        // two 10 mm margins leaves 190 mm, times kPixelsPerMm.
        contentWidth_ = (page.paperMm.width() - page.leftMarginMm - page.rightMarginMm) * kPixelsPerMm;
        children(page.source.get(), page.bands, [this](const TemplateBand &b) { writeBand(b); });
        xml_.writeEndElement();
    }

    void writeBand(const TemplateBand &band)
    {
        AttributeList attrs = attributesOf(band, bandProperties(report_, spelling_));
        // A new band reaches from its left edge to the right margin. The attribute is appended
        // unchecked, which cannot duplicate it because bandProperties has no Width.
        if (!band.source)
            attrs.append({QStringLiteral("Width"), spelling_.number(contentWidth_ - band.left)});
        start(band.source ? band.source->element : bandElements().value(band.kind), attrs);
        children(band.source.get(), band.objects, [this](const TemplateObject &o) { writeObject(o); });
        xml_.writeEndElement();
    }

    void writeObject(const TemplateObject &o)
    {
        AttributeSet attrs(attributesOf(o, objectProperties(o.kind, spelling_)));
        // Encoding is done only for a new picture or one whose image differs from the one read;
        // otherwise the picture attributes stay as they were.
        if (o.kind == TemplateObject::Kind::Picture && (!o.source || o.source->asRead.picture != o.picture)) {
            // The old data goes first, so the element does not hold two pictures under different
            // names.
            attrs.remove(QStringLiteral("Picture.Data"));
            attrs.set(QStringLiteral("Picture.PropData"), pictureHex(o.picture));
        }
        start(o.source ? o.source->element : objectElement(o.kind, report_.dotMatrix), attrs.list());
        // Objects hold no items of their own, so the kept nodes are written in order without
        // looking at `before`.
        if (o.source) {
            for (const KeptXml &child : o.source->kept)
                writeNode(child.node);
        }
        xml_.writeEndElement();
    }

    const ReportTemplate &report_;
    QXmlStreamWriter xml_;
    Spelling spelling_;
    // In pixels, for the page being written; writePage sets it and writeBand reads it.
    double contentWidth_ = 0;
};

} // namespace

QByteArray writeTemplate(const ReportTemplate &report)
{
    QByteArray out;
    Writer(report, &out).run();
    return out;
}

bool writeTemplateFile(const ReportTemplate &report, const QString &path, QString *error)
{
    QSaveFile file(path);
    // The steps run in order and stop at the first failure. Nothing reaches `path` before
    // commit(); without it QSaveFile drops the temporary file when it is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(writeTemplate(report)) < 0 || !file.commit()) {
        // `error` is touched only on failure, so a caller must go by the return value and not by
        // an empty text.
        if (error)
            *error =
                QStringLiteral("Template laporan tidak dapat disimpan: %1").arg(writeFailureText(path, file.error()));
        return false;
    }
    return true;
}
