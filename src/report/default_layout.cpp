/*
 * Builds a printable report template from the bound data alone. The rows are sampled first to give
 * each column a width and a number style; the sum of the widths then decides the paper, the scale
 * and the table font. Only after that are the bands filled, since their rectangles are computed
 * from the final page width. The bands are a title with the header fields, the captions, one data
 * row and the page number.
 */
#include "report/default_layout.h"

#include "common/number_value.h"
#include "report/display_format.h"

#include <algorithm>

namespace {

// Only this many rows are measured, so a longer value further down does not widen its column, and
// text further down does not stop it from counting as numeric.
constexpr int kSampleRows = 300;
constexpr double kFontSize = 8; // points, shrunk when many columns must share the page
// The font stops shrinking here while the columns go on narrowing: at a scale of 0.5 the font
// would be 4 points and stays at 5.5.
constexpr double kMinFontSize = 5.5;
// pixels per character: room for 8 pt text, and a whole character of the
// dot-matrix output (10 characters per inch at 96 pixels per inch)
constexpr double kCharWidth = 10;
constexpr double kRowHeight = 18;
constexpr double kCaptionHeight = 30; // two lines of a wrapped field name

struct Column {
    QString field;
    double weight = 0; // characters
    bool numeric = true;
    bool fractional = false;
};

// Without rows the list is empty, and the report still gets its title, an empty table and the
// footer. Null and empty values are passed over and say nothing about a column's kind.
QList<Column> measureColumns(const ReportDataSet *rows)
{
    QList<Column> columns;
    if (!rows)
        return columns;
    const QStringList fields = rows->fieldNames();
    const int sample = std::min(rows->rowCount(), kSampleRows);
    for (int f = 0; f < fields.size(); ++f) {
        Column c;
        c.field = fields[f];
        qsizetype longest = fields[f].size();
        bool seenValue = false;
        for (int r = 0; r < sample; ++r) {
            const QVariant v = rows->value(r, f);
            if (v.isNull())
                continue;
            const QString text = defaultText(v);
            if (text.isEmpty())
                continue;
            seenValue = true;
            longest = std::max(longest, text.size());
            // NUMERIC columns may arrive as text ("1500000.50").
            const bool numericText = v.typeId() == QMetaType::QString && isPlainNumber(text);
            if (!isNumberValue(v) && !numericText)
                c.numeric = false;
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                     || v.typeId() == qMetaTypeId<Decimal>() || (numericText && text.contains(QLatin1Char('.'))))
                c.fractional = true;
        }
        // A column without a single value in the sample would otherwise keep its initial true and
        // be right-aligned.
        c.numeric = c.numeric && seenValue;
        // The raw text has no grouping, but the cell prints with it. A longest text of 10
        // characters becomes 10 + 3 + 3 = 16, which is 166 pixels before scaling.
        if (c.fractional)
            longest += longest / 3 + 3; // group separators and decimals
        c.weight = std::clamp<double>(double(longest), 4, 40);
        columns << c;
    }
    return columns;
}

TemplateObject memo(const QRectF &rect, const QString &text, bool expressions, double pointSize = kFontSize)
{
    TemplateObject o;
    o.kind = TemplateObject::Kind::Memo;
    o.rect = rect;
    o.text = text;
    o.allowExpressions = expressions;
    o.font.pointSize = pointSize;
    o.wordWrap = false;
    o.vAlign = VAlign::Center;
    return o;
}

// For data set stok and field harga this gives [stok."harga"]. The two-argument arg() replaces
// both markers in one pass, so a percent sign in a name is not taken for a marker.
QString fieldExpression(const QString &dataSet, const QString &field)
{
    return QStringLiteral("[%1.\"%2\"]").arg(dataSet, field);
}

TemplateBand band(BandKind kind, const QString &name, double height)
{
    TemplateBand b;
    b.kind = kind;
    b.name = name;
    b.height = height;
    return b;
}

} // namespace

ReportTemplate defaultTemplate(const QString &title, const ReportBindings &bindings)
{
    ReportTemplate report;
    report.name = title;
    TemplatePage page;

    const auto rows = bindings.find(reportnames::kRows);
    QList<Column> columns = measureColumns(rows.get());
    double wanted = 0;
    for (const Column &c : columns)
        wanted += c.weight * kCharWidth + 6;
    // Reads the page by reference, so the second call below sees the landscape paper if it was
    // chosen in between.
    const auto contentWidth = [&] {
        return (page.paperMm.width() - page.leftMarginMm - page.rightMarginMm) * kPixelsPerMm;
    };
    if (wanted > contentWidth())
        page.paperMm = QSizeF(297, 210);
    const double width = contentWidth();
    // Columns are only ever narrowed, never stretched to fill the page. With 1200 pixels wanted
    // and 1000 there, the scale is 0.83 and the font 6.7 points.
    const double scale = wanted > width ? width / wanted : 1.0;
    const double tableFont = std::max(kMinFontSize, kFontSize * scale);

    // Title and the header row's fields.
    TemplateBand titleBand = band(BandKind::ReportTitle, QStringLiteral("ReportTitle1"), 0);
    TemplateObject heading = memo(QRectF(0, 0, width, 28), title, false);
    heading.font.pointSize = 12;
    heading.font.bold = true;
    heading.hAlign = HAlign::Center;
    titleBand.objects << heading;
    double y = 32;
    // Each field takes one line of label, colon and value, taken from the field names rather than
    // from the values. Three fields move y from 32 to 86, and the gap makes the band 92 high.
    if (const auto header = bindings.find(reportnames::kHeader); header && header->rowCount() > 0) {
        for (const QString &field : header->fieldNames()) {
            titleBand.objects << memo(QRectF(0, y, 160, kRowHeight), field, false);
            titleBand.objects << memo(QRectF(160, y, 12, kRowHeight), QStringLiteral(":"), false);
            titleBand.objects << memo(QRectF(172, y, width - 172, kRowHeight),
                                      fieldExpression(reportnames::kHeader, field), true);
            y += kRowHeight;
        }
        y += 6;
    }
    titleBand.height = y;
    page.bands << titleBand;

    // The table: column captions repeated on every page, then one band per row.
    TemplateBand captions = band(BandKind::Header, QStringLiteral("Header1"), kCaptionHeight);
    captions.top = 1;
    captions.reprintOnNewPage = true;
    TemplateBand data = band(BandKind::MasterData, QStringLiteral("MasterData1"), kRowHeight);
    data.top = 2;
    data.dataSet = reportnames::kRows;
    double x = 0;
    for (const Column &c : columns) {
        // The same sum as for the wanted width above. The two must stay alike, or scaled columns
        // no longer end at the right margin.
        const double w = (c.weight * kCharWidth + 6) * scale;
        TemplateObject caption = memo(QRectF(x, 0, w, kCaptionHeight), c.field, false, tableFont);
        caption.font.bold = true;
        caption.hAlign = HAlign::Center;
        caption.wordWrap = true;
        caption.frame.sides = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
        caption.fill = QColor(230, 230, 230);
        captions.objects << caption;

        TemplateObject cell = memo(QRectF(x, 0, w, kRowHeight), fieldExpression(reportnames::kRows, c.field), true,
                                   tableFont);
        cell.frame.sides = kFrameLeft | kFrameRight | kFrameTop | kFrameBottom;
        if (c.numeric)
            cell.hAlign = HAlign::Right;
        // Whole numbers keep their default text, without grouping, so a numeric code or year is
        // not split up.
        if (c.fractional) {
            cell.format.kind = DisplayFormat::Kind::Numeric;
            cell.format.format = QStringLiteral("%2.2n");
        }
        data.objects << cell;
        x += w;
    }
    page.bands << captions << data;

    TemplateBand footer = band(BandKind::PageFooter, QStringLiteral("PageFooter1"), 22);
    footer.top = 3;
    TemplateObject pages = memo(QRectF(0, 4, width, kRowHeight), QStringLiteral("Halaman [Page#] dari [TotalPages#]"),
                                true);
    pages.hAlign = HAlign::Right;
    footer.objects << pages;
    page.bands << footer;

    report.pages << page;
    return report;
}
