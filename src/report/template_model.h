#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

// A report template as read from a .fr3 file. Geometry is in the file's own
// unit, pixels at 96 dpi; paper sizes and margins are in millimetres.

constexpr double kPixelsPerMm = 96.0 / 25.4;

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;

    bool operator==(const FontSpec &) const = default;
};

// Sides of a frame, as the file's bit set.
enum FrameSide { kFrameLeft = 1, kFrameRight = 2, kFrameTop = 4, kFrameBottom = 8 };

struct FrameSpec {
    int sides = 0; // FrameSide bits
    double width = 1;
    QColor color = Qt::black;

    bool operator==(const FrameSpec &) const = default;
};

enum class HAlign : quint8 { Left, Right, Center, Block };
enum class VAlign : quint8 { Top, Center, Bottom };

struct DisplayFormat {
    enum class Kind { Text, Numeric, DateTime, Boolean };
    Kind kind = Kind::Text;
    QString format;           // "%2.2n", "#,##0.00", "dd/mm/yyyy", "Ya,Tidak"
    QString decimalSeparator; // empty: the locale's

    bool operator==(const DisplayFormat &) const = default;
};

// One XML node of a template file, with everything inside it. Parts of a file
// that the engine does not interpret are kept in these, so that the layout
// editor writes them back unchanged.
struct XmlNode {
    enum class Type { Element, Text, Comment, CData };
    Type type = Type::Element;
    QString name;                              // elements
    QString text;                              // text, comment or CDATA content
    QList<QPair<QString, QString>> attributes; // in file order
    std::vector<XmlNode> children;
};

// A child element that is no item of the model, placed before the item of
// its container with the number `before` (after the last one when larger).
struct KeptXml {
    int before = 0;
    XmlNode node;
};

// Where an item of a template came from: its element's name and attributes,
// the children kept as they were, and the item as read, so that a save
// rewrites only what was changed. Items made in the editor have none.
template <class Item>
struct TemplateSource {
    QString element;
    QList<QPair<QString, QString>> attributes;
    std::vector<KeptXml> kept;
    Item asRead;
};

struct TemplateObject {
    enum class Kind { Memo, Line, Shape, Picture, Frame, CheckBox, Barcode, CrossTab };
    enum class CheckMark { Cross, Check, LineCross, Plus, None };
    enum class Shape { Rectangle, RoundRectangle, Ellipse, Triangle, Diagonal1, Diagonal2 };

    Kind kind = Kind::Memo;
    QString name;
    QRectF rect; // relative to the band
    QString text;
    bool allowExpressions = true;
    bool allowHtml = false; // b, i, u, font colour and br tags in the text are drawn
    QString openDelimiter = QStringLiteral("[");
    QString closeDelimiter = QStringLiteral("]");
    FontSpec font;
    FrameSpec frame;
    QColor fill; // invalid: transparent
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool hideZeros = false;
    bool stretches = false; // grows with its text when the band stretches
    double gapX = 2;
    double gapY = 1;
    DisplayFormat format;
    Shape shape = Shape::Rectangle;
    bool diagonal = false; // a line from corner to corner
    QImage picture;
    // Check boxes and barcodes: a bare expression (without delimiters) that
    // gives the state or the code; empty when `text` holds it instead.
    QString expression;
    bool checked = false; // check boxes without an expression
    CheckMark checkMark = CheckMark::Cross;
    CheckMark uncheckMark = CheckMark::None;
    QString barType;      // barcodes: the symbology as the file names it
    bool showText = true; // barcodes: the code written under the bars
    QString dataSet;      // the row set the object names (DataSet/DataSetName)
    // Cross-tabs over a row set: the field whose values make the rows, the
    // one whose values make the columns, and the one summed in the cells.
    QString rowField, columnField, cellField;
    int line = 0; // the object's line in the file, for messages
    std::shared_ptr<const TemplateSource<TemplateObject>> source;
};

enum class BandKind {
    ReportTitle,
    PageHeader,
    ColumnHeader,
    Header,
    MasterData,
    DetailData,
    SubdetailData,
    GroupHeader,
    GroupFooter,
    Footer,
    ColumnFooter,
    PageFooter,
    ReportSummary,
    Child,
    Overlay,
};

struct TemplateBand {
    BandKind kind = BandKind::MasterData;
    QString name;
    double top = 0; // the designer's place; orders bands of the same page
    double left = 0;
    double height = 0;
    QString dataSet;   // data bands: the bound or listed dataset name
    int rowCount = 0;  // data bands without a dataset print this many rows
    QString condition; // group headers
    QString filter;    // data bands: the rows printed are those it holds true for
    QString childName; // the child band printed right after this one
    bool startNewPage = false;
    bool reprintOnNewPage = false;
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    bool stretched = false;
    bool allowSplit = false; // may continue on the next page
    int columns = 1;         // data bands printed side by side in columns
    double columnWidth = 0;
    double columnGap = 0;
    bool visible = true;
    int line = 0;
    QColor fill;
    FrameSpec frame;
    QList<TemplateObject> objects;
    std::shared_ptr<const TemplateSource<TemplateBand>> source;
};

struct TemplatePage {
    QSizeF paperMm{210, 297};
    double leftMarginMm = 10;
    double rightMarginMm = 10;
    double topMarginMm = 10;
    double bottomMarginMm = 10;
    bool titleBeforeHeader = true;
    int columns = 1; // the page's column layout
    double columnWidthMm = 0;
    QList<TemplateBand> bands;
    // Objects placed on the page outside any band, printed on each of its
    // pages from the margins' corner. The file keeps them as they were read.
    TemplateBand pageObjects = [] {
        TemplateBand band;
        band.kind = BandKind::Overlay;
        band.name = QStringLiteral("Halaman");
        return band;
    }();
    std::shared_ptr<const TemplateSource<TemplatePage>> source;
};

struct ReportTemplate {
    QString name;
    // The Datasets list: (name used in expressions, bound component name).
    QList<QPair<QString, QString>> datasets;
    // Master-detail links of the data page: the detail row set, its master
    // and the pairs of (detail field, master field) that must be equal.
    struct DetailLink {
        QString detail;
        QString master;
        QList<QPair<QString, QString>> fields;
    };
    QList<DetailLink> detailLinks;
    // Template variables: name and expression.
    QList<QPair<QString, QString>> variables;
    bool dotMatrix = false;
    QList<TemplatePage> pages;
    std::shared_ptr<const TemplateSource<ReportTemplate>> source;
};
