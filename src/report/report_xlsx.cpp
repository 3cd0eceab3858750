#include "report/report_output.h"

#include "common/decimal.h"
#include "common/quoted_text.h"
#include "report/xlsx_workbook.h"
#include "ui/office_texts.h"

#include <QColor>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace {

constexpr qsizetype kMaxCellText = 32767; // the spreadsheet's limits
constexpr int kMaxColumns = 16384;
constexpr lxw_row_t kMaxRows = 1048576;
constexpr int kMaxPageBreaks = 1023;
constexpr double kColumnTolerance = 3; // page pixels: lefts closer than this share a column
constexpr double kRowTolerance = 2;

// Positions closer than `tolerance` fall into one band; returns the start of
// each band, ascending.
std::vector<double> bands(std::vector<double> positions, double tolerance)
{
    std::sort(positions.begin(), positions.end());
    std::vector<double> starts;
    for (double p : positions) {
        if (starts.empty() || p - starts.back() > tolerance)
            starts.push_back(p);
    }
    return starts;
}

int bandOf(const std::vector<double> &starts, double position, double tolerance)
{
    const auto it = std::upper_bound(starts.begin(), starts.end(), position + tolerance);
    return it == starts.begin() ? 0 : int(it - starts.begin()) - 1;
}

// Decimals shown in a formatted number: "1.234,50" has two; "1.234" of a
// whole number has none (the point groups thousands).
int decimalsShown(const QString &text, double number)
{
    static const QRegularExpression tail(QStringLiteral("([.,])(\\d+)\\s*$"));
    const QRegularExpressionMatch m = tail.match(text);
    if (!m.hasMatch())
        return 0;
    const int digits = int(std::min<qsizetype>(m.capturedLength(2), 6));
    const bool grouping = m.captured(1) == QLatin1String(".") && digits == 3 && number == std::floor(number);
    return grouping ? 0 : digits;
}

QByteArray sheetName(const QString &title)
{
    QString name = title;
    name.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\']")));
    name = name.trimmed().left(31);
    return (name.isEmpty() ? QStringLiteral("Laporan") : name).toUtf8();
}

struct Cell {
    QString text;
    std::optional<double> number;
    bool bold = false;
    int decimals = 0;
    QColor fill;      // invalid: none
    FrameSpec border; // the sides the text's frame draws
};

// The look the page gives a text: its own fill and frame; without a fill of
// its own, the fill of the last box under it (a band's background).
void takeLook(Cell &cell, const PageItem &text, const QList<const PageItem *> &filledBoxes)
{
    cell.fill = text.fill;
    cell.border = text.frame;
    if (cell.fill.isValid())
        return;
    const QPointF centre = text.rect.center();
    for (auto it = filledBoxes.rbegin(); it != filledBoxes.rend(); ++it) {
        if ((*it)->rect.normalized().contains(centre)) {
            cell.fill = (*it)->fill;
            return;
        }
    }
}

// Colours as the spreadsheet library takes them: 0 means "none", so black
// has a code of its own.
lxw_color_t sheetColour(const QColor &c)
{
    const lxw_color_t rgb = c.rgb() & 0xFFFFFF;
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

uint8_t borderStyle(double width)
{
    if (width <= 1.5)
        return LXW_BORDER_THIN;
    return width <= 2.5 ? LXW_BORDER_MEDIUM : LXW_BORDER_THICK;
}

class Formats {
public:
    explicit Formats(lxw_workbook *book)
        : book_(book)
    {
    }
    lxw_format *get(const Cell &cell)
    {
        const int sides = cell.border.sides & (kFrameLeft | kFrameRight | kFrameTop | kFrameBottom);
        if (!cell.bold && !cell.number && !cell.fill.isValid() && !sides)
            return nullptr;
        const Key key{cell.bold,
                      cell.number ? cell.decimals : -1,
                      cell.fill.isValid() ? qint64(cell.fill.rgb() & 0xFFFFFF) : -1,
                      sides,
                      sides ? cell.border.color.rgb() & 0xFFFFFF : 0,
                      sides ? borderStyle(cell.border.width) : 0};
        lxw_format *&format = formats_[key];
        if (!format) {
            format = workbook_add_format(book_);
            if (cell.bold)
                format_set_bold(format);
            if (cell.number) {
                const QByteArray pattern = cell.decimals > 0 ? "#,##0." + QByteArray(cell.decimals, '0')
                                                             : QByteArray("#,##0");
                format_set_num_format(format, pattern.constData());
            }
            if (cell.fill.isValid()) {
                format_set_pattern(format, LXW_PATTERN_SOLID);
                format_set_bg_color(format, sheetColour(cell.fill));
            }
            setBorders(format, cell.border, sides);
        }
        return format;
    }

private:
    static void setBorders(lxw_format *format, const FrameSpec &frame, int sides)
    {
        using SetStyle = void (*)(lxw_format *, uint8_t);
        using SetColour = void (*)(lxw_format *, lxw_color_t);
        static const struct {
            int side;
            SetStyle style;
            SetColour colour;
        } kSides[] = {{kFrameLeft, format_set_left, format_set_left_color},
                      {kFrameRight, format_set_right, format_set_right_color},
                      {kFrameTop, format_set_top, format_set_top_color},
                      {kFrameBottom, format_set_bottom, format_set_bottom_color}};
        for (const auto &s : kSides) {
            if (sides & s.side) {
                s.style(format, borderStyle(frame.width));
                s.colour(format, sheetColour(frame.color));
            }
        }
    }

    // bold, decimals (-1: not a number), fill (-1: none), sides, border colour and style
    using Key = std::tuple<bool, int, qint64, int, QRgb, uint8_t>;
    lxw_workbook *book_;
    std::map<Key, lxw_format *> formats_;
};

} // namespace

bool writeReportXlsx(const ReportDocument &doc, const QString &path, QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = office_texts::spreadsheetFailed().arg(
                QStringLiteral("%1 (folder %2)").arg(why, quotedText(QFileInfo(path).absolutePath())));
        return false;
    };
    if (const QString why = XlsxWorkbook::cannotWrite(path); !why.isEmpty())
        return fail(why);

    // Columns: the left edges of every text of the report.
    std::vector<double> lefts;
    for (const ReportPage &page : doc.pages) {
        for (const PageItem &item : page.items) {
            if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
                lefts.push_back(item.rect.left());
        }
    }
    const std::vector<double> columns = bands(lefts, kColumnTolerance);
    if (columns.size() > size_t(kMaxColumns))
        return fail(QStringLiteral("terlalu banyak kolom"));

    // Rows: the tops of the texts, page after page.
    std::map<std::pair<lxw_row_t, int>, Cell> cells;
    std::vector<double> rowHeights; // points
    std::vector<lxw_row_t> pageBreaks;
    lxw_row_t firstRow = 0;
    for (const ReportPage &page : doc.pages) {
        std::vector<double> tops;
        for (const PageItem &item : page.items) {
            if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
                tops.push_back(item.rect.top());
        }
        const std::vector<double> rows = bands(tops, kRowTolerance);
        QList<const PageItem *> filledBoxes;
        for (const PageItem &item : page.items) {
            if (item.kind == PageItem::Kind::Rect && item.fill.isValid() && item.group == 0)
                filledBoxes << &item;
        }
        if (firstRow + rows.size() > kMaxRows)
            return fail(QStringLiteral("terlalu banyak baris"));
        for (size_t r = 0; r < rows.size(); ++r) {
            const double next = r + 1 < rows.size() ? rows[r + 1] : page.sizePixels().height();
            rowHeights.push_back(std::clamp((next - rows[r]) * 0.75, 1.0, 409.0));
        }
        for (const PageItem &item : page.items) {
            if (item.kind != PageItem::Kind::Text || item.text.isEmpty())
                continue;
            const auto row = lxw_row_t(firstRow + bandOf(rows, item.rect.top(), kRowTolerance));
            Cell &cell = cells[{row, bandOf(columns, item.rect.left(), kColumnTolerance)}];
            if (!cell.text.isEmpty()) { // two texts in one cell: both, as text
                cell.text += QLatin1Char(' ') + item.text;
                cell.number.reset();
                continue;
            }
            cell.text = item.text;
            cell.bold = item.font >= 0 && item.font < doc.fonts.size() && doc.fonts[item.font].bold;
            takeLook(cell, item, filledBoxes);
            cell.number = spreadsheetNumber(item.value);
            if (cell.number)
                cell.decimals = decimalsShown(item.text, *cell.number);
        }
        firstRow += lxw_row_t(rows.size());
        if (firstRow > 0 && pageBreaks.size() < size_t(kMaxPageBreaks))
            pageBreaks.push_back(firstRow);
    }
    if (!pageBreaks.empty())
        pageBreaks.pop_back(); // none after the last page

    XlsxWorkbook book(path);
    if (!book.get())
        return fail(office_texts::fileNotCreated());
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), sheetName(doc.title).constData());
    if (!sheet)
        sheet = workbook_add_worksheet(book.get(), nullptr);
    Formats formats(book.get());
    for (size_t c = 0; c < columns.size(); ++c) {
        const double next = c + 1 < columns.size() ? columns[c + 1] : columns[c] + 100;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(1.0, (next - columns[c]) / 7.0), nullptr);
    }
    pageBreaks.push_back(0); // the list ends with a zero
    worksheet_set_h_pagebreaks(sheet, pageBreaks.data());

    lxw_row_t heightSet = 0;
    const auto setHeightsUpTo = [&](lxw_row_t row) { // rows are written in order
        for (; heightSet <= row && heightSet < rowHeights.size(); ++heightSet)
            worksheet_set_row(sheet, heightSet, rowHeights[heightSet], nullptr);
    };
    for (const auto &[at, cell] : cells) {
        setHeightsUpTo(at.first);
        const auto col = lxw_col_t(at.second);
        if (cell.number) {
            worksheet_write_number(sheet, at.first, col, *cell.number, formats.get(cell));
        } else {
            const QByteArray text = cell.text.left(kMaxCellText).toUtf8();
            worksheet_write_string(sheet, at.first, col, text.constData(), formats.get(cell));
        }
    }
    if (!rowHeights.empty())
        setHeightsUpTo(lxw_row_t(rowHeights.size() - 1));
    const lxw_error result = book.close();
    if (result != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(result)));
    return true;
}
