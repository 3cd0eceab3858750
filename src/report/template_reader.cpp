/*
 * Parses the XML of a report template into pages, bands and objects, and keeps what it does not
 * interpret so that it can be written back. readTemplateFile loads the bytes, readTemplate checks
 * their size, and a Reader then walks the tokens once, from the root down through pages and bands
 * to objects. The methods that read an element start on its start tag and, unless reading fails,
 * leave the stream at its end tag; the loops of their callers depend on this. The first failure is
 * stored, ends the loops and discards the report, while warnings let reading go on.
 */
#include "report/template_reader.h"

#include "report/barcode.h"

#include "report/template_messages.h"
#include "report/template_values.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>

namespace tv = templatevalues;

namespace {

// Limits that keep a hostile or damaged file from exhausting the machine.
constexpr double kMaxCoordinate = 20000; // pixels, about five metres
// Objects and bands are counted over the whole file, not for each page or band.
constexpr int kMaxObjects = 200000;
constexpr int kMaxBands = 20000;
constexpr int kMaxPages = 200;
// Counted in hexadecimal digits, two to a byte, so the limit is 8 MiB of picture data.
constexpr qsizetype kMaxPictureHex = 16 * 1024 * 1024;
// readNode calls itself once for each level, so this also bounds its use of the stack.
constexpr int kMaxKeptDepth = 256; // elements nested inside a kept element

// Maps element names to band kinds. The lookup is case-sensitive, and several names may share a
// kind. readPage asks this table first; a name missing here is tried as an object and otherwise
// kept unread.
const QHash<QString, BandKind> &bandKinds()
{
    static const QHash<QString, BandKind> kinds{
        {"TfrxReportTitle", BandKind::ReportTitle},
        {"TfrxPageHeader", BandKind::PageHeader},
        {"TfrxColumnHeader", BandKind::ColumnHeader},
        {"TfrxHeader", BandKind::Header},
        {"TfrxMasterData", BandKind::MasterData},
        {"TfrxDetailData", BandKind::DetailData},
        {"TfrxSubdetailData", BandKind::SubdetailData},
        {"TfrxDataBand4", BandKind::SubdetailData},
        {"TfrxDataBand5", BandKind::SubdetailData},
        {"TfrxDataBand6", BandKind::SubdetailData},
        {"TfrxGroupHeader", BandKind::GroupHeader},
        {"TfrxGroupFooter", BandKind::GroupFooter},
        {"TfrxFooter", BandKind::Footer},
        {"TfrxColumnFooter", BandKind::ColumnFooter},
        {"TfrxPageFooter", BandKind::PageFooter},
        {"TfrxReportSummary", BandKind::ReportSummary},
        {"TfrxChild", BandKind::Child},
        {"TfrxOverlay", BandKind::Overlay},
    };
    return kinds;
}

// Maps element names to the objects that are drawn. Kind::Frame has no entry because readBand
// chooses it itself for Tfrx elements found neither here nor among the invisible components.
const QHash<QString, TemplateObject::Kind> &objectKinds()
{
    using K = TemplateObject::Kind;
    static const QHash<QString, K> kinds{
        {"TfrxMemoView", K::Memo},       {"TfrxSysMemoView", K::Memo},      {"TfrxDMPMemoView", K::Memo},
        {"TfrxLineView", K::Line},       {"TfrxDMPLineView", K::Line},      {"TfrxShapeView", K::Shape},
        {"TfrxDMPShapeView", K::Shape},  {"TfrxPictureView", K::Picture},   {"TfrxCheckBoxView", K::CheckBox},
        {"TfrxBarCodeView", K::Barcode}, {"TfrxBarcode2DView", K::Barcode}, {"TfrxDBCrossView", K::CrossTab},
        {"TfrxGradientView", K::Memo}, // drawn in its begin colour
    };
    return kinds;
}

// Elements that carry no drawing of their own.
bool isInvisibleComponent(QStringView tag)
{
    // The endings cover whole families of data components. A match only suppresses the warning;
    // the element is still kept for saving.
    return tag == u"TfrxDMPCommand" || tag == u"TfrxDBDataset" || tag == u"TfrxUserDataSet" || tag.endsWith(u"Query")
           || tag.endsWith(u"Table") || tag.endsWith(u"Database");
}

using AttributeList = QList<QPair<QString, QString>>;

// Copies the attributes into strings of their own, in file order, so that they outlast the current
// token. The qualified name keeps a prefix that a save has to write again.
AttributeList attributeList(const QXmlStreamAttributes &attrs)
{
    AttributeList list;
    list.reserve(attrs.size());
    for (const auto &a : attrs)
        list.append({a.qualifiedName().toString(), a.value().toString()});
    return list;
}

// Typed access to the attributes of one element, taken from the reader or from a stored list. The
// views it returns point into strings held here, so the object has to live as long as they are
// used.
class Attributes {
public:
    explicit Attributes(QXmlStreamAttributes attrs)
        : attrs_(std::move(attrs))
    {
    }
    explicit Attributes(const AttributeList &list)
    {
        for (const auto &[name, value] : list)
            attrs_.append(name, value);
    }

    // The value of the first of the names present (exact case first).
    QStringView get(std::initializer_list<QStringView> names) const
    {
        // The exact pass runs over all names before the tolerant one starts. Asked for Text and
        // then Memo, an element with "text" and "Memo" therefore yields Memo.
        for (QStringView name : names) {
            for (const auto &a : attrs_) {
                if (a.name() == name)
                    return a.value();
            }
        }
        for (QStringView name : names) {
            for (const auto &a : attrs_) {
                if (a.name().compare(name, Qt::CaseInsensitive) == 0)
                    return a.value();
            }
        }
        // A null view marks an attribute as absent; has() and the methods with a default rely on
        // it.
        return {};
    }
    QStringView get(QStringView name) const { return get({name}); }
    bool has(QStringView name) const { return !get(name).isNull(); }

    // The optional result lets a caller tell a missing number from a written 0, as readPage does
    // for the paper size.
    std::optional<double> number(QStringView name) const
    {
        const QStringView v = get(name);
        return v.isNull() ? std::nullopt : tv::number(v);
    }
    double number(QStringView name, double def) const { return number(name).value_or(def); }
    bool flag(QStringView name, bool def) const
    {
        const QStringView v = get(name);
        return v.isNull() ? def : tv::boolean(v, def);
    }
    QString text(QStringView name) const { return get(name).toString(); }
    // The row set an item names: the name used in expressions, else the component.
    QString dataSetName() const
    {
        const QString name = text(u"DataSetName").trimmed();
        return name.isEmpty() ? text(u"DataSet").trimmed() : name;
    }

private:
    QXmlStreamAttributes attrs_; // a copy: the reader's own is replaced by the next token
};

// Tells whether a coordinate lies within the limit, both ends included. NaN fails both comparisons
// and is refused as well.
bool plausible(double v)
{
    return v >= -kMaxCoordinate && v <= kMaxCoordinate;
}

// Starts from the inherited font and replaces only what the attributes give. A page inherits the
// defaults of FontSpec, an object the font of its page.
FontSpec readFont(const Attributes &a, const FontSpec &inherited)
{
    FontSpec f = inherited;
    if (const QStringView family = a.get(u"Font.Name"); !family.trimmed().isEmpty())
        f.family = family.trimmed().toString();
    // A readable height takes precedence over Font.Size. If its result is out of range, the
    // inherited size stays and Font.Size is not consulted.
    if (const auto height = a.number(u"Font.Height")) {
        // Negative heights are character heights in pixels at 96 dpi.
        const double pt = std::abs(*height) * 72.0 / 96.0;
        // The sign plays no part: a height of -16 or 16 gives 16 * 72 / 96 = 12 points.
        if (pt >= 1 && pt <= 200)
            f.pointSize = pt;
    } else if (const auto size = a.number(u"Font.Size"); size && *size >= 1 && *size <= 200) {
        f.pointSize = *size;
    }
    // The style replaces all four flags together. A value of 3 sets bold and italic and clears an
    // inherited underline.
    if (a.has(u"Font.Style")) {
        const int style = tv::fontStyle(a.get(u"Font.Style"));
        f.bold = style & 1;
        f.italic = style & 2;
        f.underline = style & 4;
        f.strikeOut = style & 8;
    }
    if (a.has(u"Font.Color")) {
        const QColor c = tv::color(a.get(u"Font.Color"), Qt::black);
        f.color = c.isValid() ? c : QColor(Qt::black);
    }
    return f;
}

FrameSpec readFrame(const Attributes &a)
{
    FrameSpec frame;
    frame.sides = tv::frameSides(a.get(u"Frame.Typ"));
    const double width = a.number(u"Frame.Width", 1);
    // Widths of zero, below zero or above 50 are replaced by 1, not cut to the nearest limit.
    frame.width = width > 0 && width <= 50 ? width : 1;
    const QColor c = tv::color(a.get(u"Frame.Color"), Qt::black);
    frame.color = c.isValid() ? c : QColor(Qt::black);
    return frame;
}

// No fill attribute means a transparent object, as the layout editor's default.
QColor readFill(const Attributes &a)
{
    // A gradient is drawn in its start colour.
    const bool gradient = a.get(u"FillType").compare(u"ftGradient", Qt::CaseInsensitive) == 0;
    // For a gradient the plain fill colours are only fallbacks when no start colour is given.
    // Otherwise BeginColor comes last, for elements that carry neither of the usual names.
    const QStringView value = gradient ? a.get({u"Fill.StartColor", u"Fill.BackColor", u"Color"})
                                       : a.get({u"Fill.BackColor", u"Color", u"BeginColor"});
    // A missing attribute gives an invalid colour, which the model takes as transparent.
    return value.isNull() ? QColor() : tv::color(value, Qt::white);
}

HAlign readHAlign(QStringView v)
{
    if (v.compare(u"haRight", Qt::CaseInsensitive) == 0)
        return HAlign::Right;
    if (v.compare(u"haCenter", Qt::CaseInsensitive) == 0)
        return HAlign::Center;
    if (v.compare(u"haBlock", Qt::CaseInsensitive) == 0)
        return HAlign::Block;
    // Missing and unknown values end here; readVAlign falls back to the top in the same way.
    return HAlign::Left;
}

VAlign readVAlign(QStringView v)
{
    if (v.compare(u"vaCenter", Qt::CaseInsensitive) == 0)
        return VAlign::Center;
    if (v.compare(u"vaBottom", Qt::CaseInsensitive) == 0)
        return VAlign::Bottom;
    return VAlign::Top;
}

// Serves both the DisplayFormat attributes of an object and the entries of its Formats child. An
// unknown kind stays Text, but its format string is stored all the same.
DisplayFormat readDisplayFormat(QStringView kind, QStringView format, QStringView separator)
{
    DisplayFormat f;
    if (kind.compare(u"fkNumeric", Qt::CaseInsensitive) == 0)
        f.kind = DisplayFormat::Kind::Numeric;
    else if (kind.compare(u"fkDateTime", Qt::CaseInsensitive) == 0)
        f.kind = DisplayFormat::Kind::DateTime;
    else if (kind.compare(u"fkBoolean", Qt::CaseInsensitive) == 0)
        f.kind = DisplayFormat::Kind::Boolean;
    f.format = format.toString();
    f.decimalSeparator = separator.toString();
    return f;
}

TemplateObject::Shape readShape(QStringView v)
{
    using S = TemplateObject::Shape;
    static const QHash<QString, S> shapes{{"skroundrectangle", S::RoundRectangle},
                                          {"skellipse", S::Ellipse},
                                          {"sktriangle", S::Triangle},
                                          {"skdiagonal1", S::Diagonal1},
                                          {"skdiagonal2", S::Diagonal2}};
    // The value is lowered before the lookup, so the keys of the table have to be written in lower
    // case. Unknown shapes become rectangles.
    return shapes.value(v.toString().toLower(), S::Rectangle);
}

// The default covers both a missing and an unknown value. It differs by caller: a cross for the
// checked state, nothing for the unchecked one.
TemplateObject::CheckMark readCheckMark(QStringView v, TemplateObject::CheckMark def)
{
    using M = TemplateObject::CheckMark;
    static const QHash<QString, M> marks{{"cscross", M::Cross},
                                         {"cscheck", M::Check},
                                         {"cslinecross", M::LineCross},
                                         {"csplus", M::Plus},
                                         {"csnone", M::None}};
    return v.isEmpty() ? def : marks.value(v.toString().toLower(), def);
}

// Files saved as UTF-16 start with a byte-order mark; the reader gets them
// as text, so the encoding named in the XML declaration does not matter.
QString decodedText(const QByteArray &xml)
{
    // Only a starting value: without a UTF-16 mark the function returns a null string before using
    // it, and the Reader then works on the raw bytes.
    QStringDecoder::Encoding encoding = QStringDecoder::Utf8;
    if (xml.startsWith("\xFF\xFE"))
        encoding = QStringDecoder::Utf16LE;
    else if (xml.startsWith("\xFE\xFF"))
        encoding = QStringDecoder::Utf16BE;
    else
        return {};
    // The whole text is decoded in one call, so no state has to be carried over. The two bytes of
    // the mark are cut off first.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(xml.mid(2));
    return text;
}

// Reads one template and serves for one run, since the stream is consumed and the result is moved
// out. The read methods add to result_ as they go, and error_ is the signal they share for
// stopping.
class Reader {
public:
    Reader(const QByteArray &xml, const QString &name)
        : name_(name)
    {
        const QString text = decodedText(xml);
        // A null string means there was no UTF-16 mark. The stream reader then works out the
        // encoding from the bytes and the XML declaration.
        if (!text.isNull())
            xml_.addData(text);
        else
            xml_.addData(xml);
        result_.report.emplace();
        result_.report->name = name;
    }

    TemplateReadResult run();

private:
    void readRoot();
    void readDatasets(const XmlNode &list);
    void readVariables(const XmlNode &list);
    void readDetailLinks(const XmlNode &node);
    void readPage();
    void readBand(BandKind kind, TemplatePage &page, const FontSpec &pageFont);
    void readObject(TemplateObject::Kind kind, TemplateBand &band, std::vector<KeptXml> &bandKept,
                    const FontSpec &pageFont);
    void readFormats(TemplateObject &object, const std::vector<KeptXml> &children);
    // The current element with everything inside it, for saving unchanged.
    XmlNode readNode(int depth = 0);
    void readPageObject(TemplateObject::Kind kind, TemplatePage &page, std::vector<KeptXml> &pageKept,
                        const FontSpec &pageFont);
    // The number is the count of items read so far. With two bands read, a kept element gets 2 and
    // is put back in front of the third band.
    void keep(std::vector<KeptXml> &kept, qsizetype before) { kept.push_back({int(before), readNode()}); }
    // Moves to the next child element of the current one; comments met on
    // the way are kept. False at the end of the current element.
    bool nextElement(std::vector<KeptXml> &kept, qsizetype before);
    XmlNode textNode(XmlNode::Type type) const
    {
        XmlNode node;
        node.type = type;
        node.text = xml_.text().toString();
        return node;
    }
    // Has to come after the last change to the item and before the item is moved into its
    // container. asRead is copied while the item's own source is still empty, so the copy shows
    // the state as read and does not point back to a source of its own.
    template <class Item>
    void setSource(Item &item, QString element, AttributeList attributes, std::vector<KeptXml> kept)
    {
        auto source = std::make_shared<TemplateSource<Item>>();
        source->element = std::move(element);
        source->attributes = std::move(attributes);
        source->kept = std::move(kept);
        source->asRead = item;
        item.source = std::move(source);
    }
    void warn(const QString &text, qint64 line = -1)
    {
        // The cap keeps a badly damaged file from filling memory with messages. The default line
        // of -1 stands for the reader's present line.
        if (result_.warnings.size() < 200)
            result_.warnings << templateMessage(name_, line < 0 ? xml_.lineNumber() : line, text);
    }
    // The current element's attributes. A name holding a control character
    // (which no designer writes) refuses the template.
    AttributeList readAttributes()
    {
        // The stream offers attributes only while it stands on a start tag, so this has to be
        // called before the next token is read.
        AttributeList list = attributeList(xml_.attributes());
        for (const auto &[name, value] : list) {
            const auto bad = std::find_if(name.cbegin(), name.cend(),
                                          [](QChar c) { return c.category() == QChar::Other_Control; });
            if (bad != name.cend()) {
                // The character is shown as at least four hexadecimal digits: the code 1 appears
                // as U+0001.
                fail(QStringLiteral("nama atribut pada %1 memuat karakter kendali U+%2")
                         .arg(xml_.name().toString())
                         .arg(QString::number(bad->unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
                break;
            }
        }
        return list;
    }
    bool fail(const QString &text)
    {
        // Only the first error is kept, as later ones may merely follow from it. The line is where
        // the reader stands at that moment.
        if (error_.isEmpty())
            error_ = templateMessage(name_, xml_.lineNumber(), text);
        return false;
    }

    QString name_;
    QXmlStreamReader xml_;
    TemplateReadResult result_;
    QString error_;
    int objectCount_ = 0;
    int bandCount_ = 0;
};

// Drives the reading and settles the outcome: a report without an error, or an error without a
// report. The warnings are handed over in both cases.
TemplateReadResult Reader::run()
{
    while (!xml_.atEnd() && error_.isEmpty()) {
        const auto token = xml_.readNext();
        // A DTD can declare entities that expand to many times their size. Its token comes before
        // the root element, so reading stops before any content could use them.
        if (token == QXmlStreamReader::DTD) {
            fail(QStringLiteral("template laporan memuat DTD dan tidak dibaca"));
        } else if (token == QXmlStreamReader::StartElement) {
            if (xml_.name() != u"TfrxReport") {
                fail(QStringLiteral("berkas bukan template laporan (elemen utama %1)").arg(xml_.name().toString()));
                break;
            }
            // The loop goes on after the root has been read, so that faulty content behind it
            // still shows up as an XML error.
            readRoot();
        }
    }
    // The inner loops end without a word on broken XML, because atEnd() is also true after an
    // error. This is where it becomes a message, unless a more specific failure was stored before.
    if (error_.isEmpty() && xml_.hasError())
        fail(QStringLiteral("template laporan rusak: %1").arg(xmlErrorText(xml_)));
    if (error_.isEmpty() && result_.report->pages.isEmpty())
        error_ = templateMessage(name_, 0, QStringLiteral("template laporan tidak memiliki halaman laporan"));
    if (!error_.isEmpty()) {
        result_.report.reset();
        result_.error = error_;
    }
    // A member is not moved by a plain return, hence the explicit move. It leaves the Reader
    // without a usable result.
    return std::move(result_);
}

XmlNode Reader::readNode(int depth)
{
    XmlNode node;
    node.name = xml_.name().toString();
    node.attributes = readAttributes();
    // The element is skipped to its end without further recursion, and the stored error makes the
    // outer levels stop as well.
    if (depth > kMaxKeptDepth) {
        fail(QStringLiteral("template laporan bersarang terlalu dalam"));
        xml_.skipCurrentElement();
        return node;
    }
    while (!xml_.atEnd() && error_.isEmpty()) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement: node.children.push_back(readNode(depth + 1)); break;
        case QXmlStreamReader::EndElement: return node;
        case QXmlStreamReader::Characters:
            // White space between elements is dropped as mere layout. CDATA gets its own type so
            // that it can be written back as CDATA.
            if (!xml_.isWhitespace())
                node.children.push_back(textNode(xml_.isCDATA() ? XmlNode::Type::CData : XmlNode::Type::Text));
            break;
        case QXmlStreamReader::Comment: node.children.push_back(textNode(XmlNode::Type::Comment)); break;
        default: break;
        }
    }
    // Reached only after an error or a premature end. The partial node does no harm because run
    // discards the report.
    return node;
}

// The caller has to consume an element completely before it calls again; otherwise the end tag of
// that element would be taken for the end of its parent.
bool Reader::nextElement(std::vector<KeptXml> &kept, qsizetype before)
{
    while (!xml_.atEnd() && error_.isEmpty()) {
        switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement: return true;
        case QXmlStreamReader::EndElement: return false;
        case QXmlStreamReader::Comment: kept.push_back({int(before), textNode(XmlNode::Type::Comment)}); break;
        default: break;
        }
    }
    return false;
}

void Reader::readRoot()
{
    // Taken before the loop, since the attributes are needed for the source record after the
    // stream has moved on.
    const AttributeList attributes = readAttributes();
    const Attributes a(attributes);
    ReportTemplate &report = *result_.report;
    report.dotMatrix = a.flag(u"DotMatrixReport", false);
    // Older files keep the dataset list in a binary property stream.
    report.datasets = tv::propDataDatasets(a.get(u"PropData"));
    std::vector<KeptXml> kept; // the dataset list, variables, styles, data page, dialogs
    while (nextElement(kept, report.pages.size())) {
        if (xml_.name() == u"TfrxReportPage" || xml_.name() == u"TfrxDMPPage") {
            // Tested before the page is read: 200 pages pass and the next one fails.
            if (report.pages.size() >= kMaxPages) {
                fail(QStringLiteral("template laporan memiliki terlalu banyak halaman"));
                return;
            }
            readPage();
        } else {
            keep(kept, report.pages.size());
            // The reference points into the vector and holds only until the next element is kept,
            // so the node is evaluated at once.
            const XmlNode &node = kept.back().node;
            if (node.name == u"Datasets")
                readDatasets(node);
            else if (node.name == u"Variables")
                readVariables(node);
            else if (node.name == u"TfrxDataPage")
                readDetailLinks(node);
        }
        if (!error_.isEmpty())
            return;
    }
    // Runs after all pages are in place, so asRead holds the complete report for later comparison.
    setSource(report, QStringLiteral("TfrxReport"), attributes, std::move(kept));
}

// Appends to the datasets already taken from PropData. If only one of the two names is given it
// serves as both, and an entry without either is left out.
void Reader::readDatasets(const XmlNode &list)
{
    for (const XmlNode &item : list.children) {
        if (item.type != XmlNode::Type::Element)
            continue;
        const Attributes a(item.attributes);
        const QString component = a.text(u"DataSet").trimmed();
        QString name = a.text(u"DataSetName").trimmed();
        if (name.isEmpty())
            name = component;
        if (!name.isEmpty())
            result_.report->datasets.append({name, component.isEmpty() ? name : component});
    }
}

// Variables are items with a name and an expression; an item without a
// value is a category heading of the designer.
void Reader::readVariables(const XmlNode &list)
{
    for (const XmlNode &item : list.children) {
        if (item.type != XmlNode::Type::Element)
            continue;
        const Attributes a(item.attributes);
        const QString name = a.text(u"Name").trimmed();
        if (!name.isEmpty() && a.has(u"Value"))
            result_.report->variables.append({name, a.text(u"Value")});
    }
}

// Queries of the data page are never run, but a detail query names its
// master and the fields that join them ("DETAIL=MASTER;...").
void Reader::readDetailLinks(const XmlNode &node)
{
    for (const XmlNode &component : node.children) {
        if (component.type != XmlNode::Type::Element)
            continue;
        const Attributes a(component.attributes);
        const QString master = a.text(u"Master").trimmed();
        const QString fields = a.text(u"MasterFields").trimmed();
        // Components without a master or without join fields form no link and remain only in the
        // kept XML.
        if (master.isEmpty() || fields.isEmpty())
            continue;
        ReportTemplate::DetailLink link;
        // The name given by the user is preferred over the component's own.
        link.detail = a.text(u"UserName").trimmed();
        if (link.detail.isEmpty())
            link.detail = a.text(u"Name").trimmed();
        link.master = master;
        for (const QString &pair : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // "KODE=ID;TGL" gives the pairs (KODE, ID) and (TGL, TGL): a field without an equals
            // sign is joined to the field of the same name. "KODE=" has an empty master side and
            // is dropped.
            const QStringList sides = pair.split(QLatin1Char('='));
            const QString detailField = sides.value(0).trimmed();
            const QString masterField = sides.size() > 1 ? sides[1].trimmed() : detailField;
            if (!detailField.isEmpty() && !masterField.isEmpty())
                link.fields.append({detailField, masterField});
        }
        // A link without a usable pair would have nothing to compare, so it is not stored.
        if (!link.detail.isEmpty() && !link.fields.isEmpty())
            result_.report->detailLinks.append(std::move(link));
    }
}

// Reads the page settings first, then sorts each child into bands, page objects and kept elements.
// Values out of range fall back to defaults and do not refuse the template.
void Reader::readPage()
{
    TemplatePage page;
    const QString element = xml_.name().toString();
    const AttributeList attributes = readAttributes();
    const Attributes a(attributes);
    const auto width = a.number(u"PaperWidth");
    const auto height = a.number(u"PaperHeight");
    // Both sizes must be present and between 20 and 3000 mm. If only one is given or one is out of
    // range, A4 stays with a warning; if both are missing, it stays silently.
    if (width && height && *width >= 20 && *width <= 3000 && *height >= 20 && *height <= 3000) {
        page.paperMm = QSizeF(*width, *height);
    } else if (width || height) {
        warn(QStringLiteral("ukuran kertas tidak wajar, dipakai A4"));
    }
    // Each margin must be below half the paper, so the paper size has to be settled first. On A4 a
    // left margin of 104 mm is accepted, while 105 becomes 10.
    const auto margin = [&](QStringView key, double limit) {
        const double v = a.number(key, 10);
        return v >= 0 && v < limit ? v : 10.0;
    };
    page.leftMarginMm = margin(u"LeftMargin", page.paperMm.width() / 2);
    page.rightMarginMm = margin(u"RightMargin", page.paperMm.width() / 2);
    page.topMarginMm = margin(u"TopMargin", page.paperMm.height() / 2);
    page.bottomMarginMm = margin(u"BottomMargin", page.paperMm.height() / 2);
    page.titleBeforeHeader = a.flag(u"TitleBeforeHeader", true);
    const double columns = a.number(u"Columns", 1);
    // Fractions are cut off, so 2.7 gives 2 columns; a count outside 1 to 20 gives 1.
    page.columns = columns >= 1 && columns <= 20 ? int(columns) : 1;
    page.columnWidthMm = std::max(0.0, a.number(u"ColumnWidth", 0));
    const FontSpec pageFont = readFont(a, FontSpec());

    std::vector<KeptXml> kept;
    while (nextElement(kept, page.bands.size())) {
        const auto kind = bandKinds().find(xml_.name().toString());
        if (kind != bandKinds().end()) {
            readBand(*kind, page, pageFont);
        } else {
            const auto object = objectKinds().find(xml_.name().toString());
            if (object != objectKinds().end()) {
                readPageObject(*object, page, kept, pageFont);
            } else {
                const QString tag = xml_.name().toString();
                // The warning is limited to report components that would have been drawn. The
                // element is kept whether or not it is reported.
                if (tag.startsWith(QLatin1String("Tfrx")) && !isInvisibleComponent(tag))
                    warn(QStringLiteral("objek %1 di luar band tidak dapat digambar").arg(tag));
                keep(kept, page.bands.size());
            }
        }
    }
    // Has to precede the append, which moves the page away.
    setSource(page, element, attributes, std::move(kept));
    result_.report->pages.append(std::move(page));
}

// An object outside any band prints on the page; the file keeps it where it
// stands among the bands, as read.
void Reader::readPageObject(TemplateObject::Kind kind, TemplatePage &page, std::vector<KeptXml> &pageKept,
                            const FontSpec &pageFont)
{
    // readObject numbers what it keeps by the objects read, but the list of the page counts bands.
    // The nodes are therefore collected here and numbered anew.
    std::vector<KeptXml> hidden;
    const qsizetype before = page.pageObjects.objects.size();
    readObject(kind, page.pageObjects, hidden, pageFont);
    for (KeptXml &node : hidden)
        pageKept.push_back({int(page.bands.size()), std::move(node.node)});
    // Runs once for an object that was added and not at all for one that was hidden or left out.
    for (qsizetype i = before; i < page.pageObjects.objects.size(); ++i) {
        // The pointer is set, because readObject records the source of an object before appending
        // it.
        const TemplateSource<TemplateObject> &source = *page.pageObjects.objects[i].source;
        XmlNode node;
        node.name = source.element;
        node.attributes = source.attributes;
        for (const KeptXml &child : source.kept)
            node.children.push_back(child.node);
        // The same object now exists twice: in pageObjects for printing and as a plain node for
        // saving. Its number puts it back between the right bands.
        pageKept.push_back({int(page.bands.size()), std::move(node)});
    }
}

void Reader::readBand(BandKind kind, TemplatePage &page, const FontSpec &pageFont)
{
    if (++bandCount_ > kMaxBands) {
        fail(QStringLiteral("template laporan memiliki terlalu banyak band"));
        return;
    }
    const QString element = xml_.name().toString();
    const AttributeList attributes = readAttributes();
    const Attributes a(attributes);
    TemplateBand band;
    band.kind = kind;
    band.name = a.text(u"Name");
    band.top = a.number(u"Top", 0);
    band.left = a.number(u"Left", 0);
    band.height = a.number(u"Height", 0);
    // One wild coordinate resets both, as the remaining one would not give a meaningful place.
    if (!plausible(band.top) || !plausible(band.left))
        band.top = band.left = 0;
    if (!plausible(band.height) || band.height < 0) {
        warn(QStringLiteral("tinggi band %1 tidak wajar").arg(band.name));
        // A height below zero becomes 0 and one of 50000 becomes 20000, so the band stays in the
        // report.
        band.height = qBound(0.0, band.height, kMaxCoordinate);
    }
    band.dataSet = a.dataSetName();
    const double rows = a.number(u"RowCount", 0);
    // A count outside the range gives 0, the same as a missing RowCount. The limit stops a single
    // attribute from asking for a huge number of rows.
    band.rowCount = rows > 0 && rows <= 100000 ? int(rows) : 0;
    band.condition = a.text(u"Condition");
    band.filter = a.text(u"Filter").trimmed();
    band.childName = a.text(u"Child").trimmed();
    band.startNewPage = a.flag(u"StartNewPage", false);
    band.reprintOnNewPage = a.flag(u"ReprintOnNewPage", false);
    band.printOnFirstPage = a.flag(u"PrintOnFirstPage", true);
    band.printOnLastPage = a.flag(u"PrintOnLastPage", true);
    band.stretched = a.flag(u"Stretched", false);
    band.allowSplit = a.flag(u"AllowSplit", false);
    const double columns = a.number(u"Columns", 1);
    band.columns = columns >= 1 && columns <= 20 ? int(columns) : 1;
    band.columnWidth = a.number(u"ColumnWidth", 0);
    band.columnGap = a.number(u"ColumnGap", 0);
    // Width and gap describe one layout, so an unusable value in either clears both.
    if (!plausible(band.columnWidth) || band.columnWidth < 0 || !plausible(band.columnGap) || band.columnGap < 0)
        band.columnWidth = band.columnGap = 0;
    band.visible = a.flag(u"Visible", true);
    // Taken before the children are read, because the reader's line moves on with them.
    band.line = int(xml_.lineNumber());
    band.fill = readFill(a);
    band.frame = readFrame(a);

    std::vector<KeptXml> kept; // invisible components and objects left out
    while (nextElement(kept, band.objects.size())) {
        const QString tag = xml_.name().toString();
        const auto kindIt = objectKinds().find(tag);
        if (kindIt != objectKinds().end()) {
            readObject(*kindIt, band, kept, pageFont);
        } else if (tag.startsWith(QLatin1String("Tfrx")) && !isInvisibleComponent(tag)) {
            // Cross-tabs, rich text, charts: an empty frame.
            warn(QStringLiteral("objek %1 digambar sebagai bingkai kosong").arg(tag));
            // The unknown component passes through the normal object code, so its place, frame and
            // attributes are read and it can still be saved under its own element name.
            readObject(TemplateObject::Kind::Frame, band, kept, pageFont);
        } else {
            keep(kept, band.objects.size());
        }
    }
    setSource(band, element, attributes, std::move(kept));
    page.bands.append(std::move(band));
}

// Reads one object and either appends it to the band or files it among the kept nodes. An object
// ends up kept when its geometry is implausible or when it is hidden. Attributes have to be read
// before the children, since the stream gives up the start tag with the next token.
void Reader::readObject(TemplateObject::Kind kind, TemplateBand &band, std::vector<KeptXml> &bandKept,
                        const FontSpec &pageFont)
{
    if (++objectCount_ > kMaxObjects) {
        fail(QStringLiteral("template laporan memiliki terlalu banyak objek"));
        return;
    }
    const QString element = xml_.name().toString();
    const AttributeList attributes = readAttributes();
    const Attributes a(attributes);
    TemplateObject o;
    o.kind = kind;
    o.name = a.text(u"Name");
    o.line = int(xml_.lineNumber());
    const double left = a.number(u"Left", 0), top = a.number(u"Top", 0);
    const double width = a.number(u"Width", 0), height = a.number(u"Height", 0);
    if (!plausible(left) || !plausible(top) || !plausible(width) || !plausible(height)) {
        warn(QStringLiteral("objek %1 dengan ukuran tidak wajar diabaikan").arg(o.name));
        // keep reads the element to its end, so the caller's loop continues with the next sibling.
        keep(bandKept, band.objects.size());
        return;
    }
    o.rect = QRectF(left, top, width, height);
    // A left of 100 with a width of -40 becomes a left of 60 with a width of 40. Lines are exempt,
    // because the signs of their sizes carry their direction.
    if (kind != TemplateObject::Kind::Line)
        o.rect = o.rect.normalized();
    // Only noted here. The children still have to be read, as a hidden object is kept together
    // with them.
    const bool visible = a.flag(u"Visible", true);

    o.font = readFont(a, pageFont);
    o.frame = readFrame(a);
    o.fill = readFill(a);
    o.hAlign = readHAlign(a.get(u"HAlign"));
    o.vAlign = readVAlign(a.get(u"VAlign"));
    o.wordWrap = a.flag(u"WordWrap", true);
    o.hideZeros = a.flag(u"HideZeros", false);
    o.allowExpressions = a.flag(u"AllowExpressions", true);
    o.allowHtml = a.flag(u"AllowHTMLTags", false);
    const QString delimiters = a.text(u"ExpressionDelimiters");
    // "<,>" gives < and > as delimiters. Anything but two non-empty parts leaves the square
    // brackets in place.
    if (const auto parts = delimiters.split(QLatin1Char(','));
        parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty()) {
        o.openDelimiter = parts[0];
        o.closeDelimiter = parts[1];
    }
    const auto gapX = a.number(u"GapX"), gapY = a.number(u"GapY");
    if (gapX && *gapX >= 0 && *gapX < 100)
        o.gapX = *gapX;
    if (gapY && *gapY >= 0 && *gapY < 100)
        o.gapY = *gapY;
    const QStringView stretch = a.get(u"StretchMode");
    // Without the attribute the object does not stretch; any value other than smDontStretch turns
    // stretching on.
    o.stretches = !stretch.isNull() && stretch.compare(u"smDontStretch", Qt::CaseInsensitive) != 0;
    o.format = readDisplayFormat(a.get(u"DisplayFormat.Kind"), a.get(u"DisplayFormat.FormatStr"),
                                 a.get(u"DisplayFormat.DecimalSeparator"));
    o.shape = readShape(a.get(u"Shape"));
    o.diagonal = a.flag(u"Diagonal", false);
    o.expression = a.text(u"Expression").trimmed();
    o.checked = a.flag(u"Checked", false);
    o.checkMark = readCheckMark(a.get(u"CheckStyle"), TemplateObject::CheckMark::Cross);
    o.uncheckMark = readCheckMark(a.get(u"UncheckStyle"), TemplateObject::CheckMark::None);
    o.barType = a.text(u"BarType").trimmed();
    // A 2D code has no room for its text under it: only an explicit ShowText writes it.
    const bool twoDimensional = element == QLatin1String("TfrxBarcode2DView") || twoDimensionalBarType(o.barType);
    o.showText = a.flag(u"ShowText", !twoDimensional);
    o.dataSet = a.dataSetName();
    if (kind == TemplateObject::Kind::CrossTab) {
        // Field lists hold one name a line; the first of each is used.
        const auto first = [&](QStringView key) {
            // "KOTA\r\nBULAN" gives KOTA. For an empty list value(0) returns an empty string, so
            // no check is needed.
            return a.get(key)
                .toString()
                .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)
                .value(0)
                .trimmed();
        };
        o.rowField = first(u"RowFields.Text");
        o.columnField = first(u"ColumnFields.Text");
        o.cellField = first(u"CellFields.Text");
    }

    // Only one of these attributes supplies the text; the contents of several are not joined.
    o.text = a.get({u"Text", u"Memo.UTF8W", u"Memo.UTF8", u"Memo.Text", u"Memo"}).toString();
    if (kind == TemplateObject::Kind::Barcode && o.text.isEmpty() && o.expression.isEmpty()) {
        // 2D codes may hold their data as hexadecimal bytes.
        const QByteArray hex = a.get(u"HexData").toString().trimmed().toLatin1();
        // fromHex skips characters that are not hexadecimal digits, so the warning appears only
        // when nothing at all could be decoded. "4142" gives the text AB.
        const auto bytes = QByteArray::fromHex(hex);
        if (!hex.isEmpty() && bytes.isEmpty())
            warn(QStringLiteral("kode batang %1: HexData bukan heksadesimal").arg(o.name));
        o.text = QString::fromUtf8(bytes);
    }
    // The pairs have to go first; replacing single carriage returns before them would turn each CR
    // LF into two line breaks.
    o.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    o.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (o.text.isEmpty() && o.expression.isEmpty() && kind != TemplateObject::Kind::Line
        && kind != TemplateObject::Kind::Shape && kind != TemplateObject::Kind::Picture
        && kind != TemplateObject::Kind::CrossTab) {
        const QString field = a.text(u"DataField").trimmed();
        if (!field.isEmpty() && !o.dataSet.isEmpty()) {
            // Field NAMA of row set Jual becomes [Jual."NAMA"]. The object's own delimiters are
            // used, so the text is recognised as an expression even when they differ from the
            // brackets.
            o.text = o.openDelimiter + o.dataSet + QLatin1String(".\"") + field + QLatin1Char('"') + o.closeDelimiter;
        }
    }
    if (kind == TemplateObject::Kind::Picture) {
        const QStringView hex = a.get({u"Picture.PropData", u"Picture.Data"});
        // The length is tested before decoding, so an oversized picture costs no further memory.
        // The object itself stays, without an image.
        if (hex.size() > kMaxPictureHex) {
            warn(QStringLiteral("gambar %1 terlalu besar, diabaikan").arg(o.name));
        } else if (!hex.isEmpty()) {
            o.picture = tv::picture(hex);
            if (o.picture.isNull())
                warn(QStringLiteral("gambar %1 tidak dapat dibaca").arg(o.name));
        }
    }
    std::vector<KeptXml> children;
    // An object has no items to count, so all its children get the number 0 and keep their order.
    while (nextElement(children, 0))
        keep(children, 0);
    readFormats(o, children);
    // Leaves before a half-read object is stored; the report is discarded anyway once an error is
    // set.
    if (!error_.isEmpty())
        return;
    if (!visible) {
        // A hidden object is not drawn; it stays in the band for saving.
        XmlNode node;
        node.name = element;
        node.attributes = attributes;
        for (KeptXml &child : children)
            node.children.push_back(std::move(child.node));
        bandKept.push_back({int(band.objects.size()), std::move(node)});
        return;
    }
    // The children are moved into the source here, so readFormats has to look at them before this
    // point.
    setSource(o, element, attributes, std::move(children));
    band.objects.append(std::move(o));
}

// Newer files keep display formats in a child list; anything else is only kept.
void Reader::readFormats(TemplateObject &o, const std::vector<KeptXml> &children)
{
    for (const KeptXml &child : children) {
        if (child.node.name != u"Formats")
            continue;
        for (const XmlNode &format : child.node.children) {
            if (format.type != XmlNode::Type::Element)
                continue;
            // The attributes of the object take precedence: the list is used only while the format
            // is still plain text without a format string.
            if (o.format.kind == DisplayFormat::Kind::Text && o.format.format.isEmpty()) {
                const Attributes a(format.attributes);
                o.format = readDisplayFormat(a.get(u"Kind"), a.get(u"FormatStr"), a.get(u"DecimalSeparator"));
            }
            break; // only the first format counts
        }
    }
}

} // namespace

// Entry for templates already in memory. The size is tested before a Reader is made, so nothing of
// an oversized template is parsed.
TemplateReadResult readTemplate(const QByteArray &xml, const QString &name)
{
    if (xml.size() > kMaxTemplateBytes) {
        TemplateReadResult r;
        r.error = templateMessage(name, 0, QStringLiteral("template laporan terlalu besar"));
        return r;
    }
    return Reader(xml, name).run();
}

TemplateReadResult readTemplateFile(const QString &path)
{
    TemplateReadResult r;
    QFile file(path);
    // Only the last suffix is dropped for messages: "nota.v2.fr3" is reported as "nota.v2".
    const QString name = QFileInfo(path).completeBaseName();
    if (!file.open(QIODevice::ReadOnly)) {
        r.error = templateMessage(
            name, 0, QStringLiteral("template laporan tidak dapat dibuka: %1").arg(fileErrorText(file.error())));
        return r;
    }
    // Tested on the file itself so that an oversized one is not loaded; readTemplate tests the
    // bytes again after they were read.
    if (file.size() > kMaxTemplateBytes) {
        r.error = templateMessage(name, 0, QStringLiteral("template laporan terlalu besar"));
        return r;
    }
    return readTemplate(file.readAll(), name);
}
