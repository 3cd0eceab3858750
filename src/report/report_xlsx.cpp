#include "report/report_output.h"

#include "common/decimal.h"
#include "common/quoted_text.h"
#include "report/report_memory.h"
#include "report/xlsx_workbook.h"
#include "ui/office_texts.h"

#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QLineF>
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

// How the page shows a number: the decimals of its text and whether its
// thousands are grouped. The text's digits are the number rounded to the
// places shown: "1.234,50" has two, "1.234.568" of 1234567,5 none (the
// point groups thousands), a taxpayer number "100000" is not grouped.
struct ShownNumber {
    int decimals = 0;
    bool grouped = false;
};

ShownNumber shownNumber(const QString &text, double number)
{
    static const QRegularExpression core(QStringLiteral("\\d[\\d.,]*"));
    const QString digits = core.match(text).captured(0);
    qsizetype lastSeparator = digits.size() - 1;
    while (lastSeparator >= 0 && digits[lastSeparator].isDigit())
        --lastSeparator;
    const int tail = lastSeparator < 0 ? 0 : int(digits.size() - lastSeparator - 1);
    QString bare = digits;
    bare.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    bool read = false;
    const qint64 shown = bare.size() <= 18 ? bare.toLongLong(&read) : 0;
    const auto roundedTo = [&](int places) { return std::llround(std::abs(number) * std::pow(10.0, places)); };
    ShownNumber result;
    if (tail > 0 && tail <= 6 && read && shown == roundedTo(tail))
        result.decimals = tail;
    else if (!(read && shown == roundedTo(0))) // a text the number does not give: its last digits
        result.decimals = tail == 3 && digits[lastSeparator] == QLatin1Char('.') ? 0 : std::min(tail, 6);
    const QStringView whole = QStringView(digits).left(result.decimals > 0 ? lastSeparator : digits.size());
    result.grouped = whole.contains(QLatin1Char('.')) || whole.contains(QLatin1Char(','));
    return result;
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
    std::optional<QDateTime> date;
    bool withTime = false; // a date shown with its time
    int decimals = 0;
    bool grouped = false; // thousands shown grouped
    FontSpec font;
    QColor fill;      // invalid: none
    FrameSpec border; // the sides the text's frame and the page's lines draw
};

// The look the page gives a text: its own fill and frame; without a fill of
// its own, the fill of the last box under it (a band's background).
void takeLook(Cell &cell, const PageItem &text, const QList<const PageItem *> &filledBoxes)
{
    cell.fill = text.fill();
    cell.border.sides |= text.frame().sides;
    if (text.frame().sides) {
        cell.border.color = text.frame().color;
        cell.border.width = text.frame().width;
    }
    if (cell.fill.isValid())
        return;
    const QPointF centre = text.rect.center();
    for (auto it = filledBoxes.rbegin(); it != filledBoxes.rend(); ++it) {
        if ((*it)->rect.normalized().contains(centre)) {
            cell.fill = (*it)->fill();
            return;
        }
    }
}

// A date or a date and time as a spreadsheet takes it; also the text a
// database gives for one ("2024-01-05", "2024-01-05 13:05:09").
std::optional<QDateTime> spreadsheetDate(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime();
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        // Only "yyyy-MM-dd..." can be one: most texts are not tried at all.
        if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
            return std::nullopt;
        for (const char *format : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
            const QDateTime at = QDateTime::fromString(text, QString::fromLatin1(format));
            if (at.isValid())
                return at;
        }
    }
    return std::nullopt;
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
        const FontSpec plain;
        const bool ownFont = cell.font.bold || cell.font.italic || cell.font.underline || cell.font.color != plain.color
                             || cell.font.pointSize != plain.pointSize;
        if (!ownFont && !cell.number && !cell.date && !cell.fill.isValid() && !sides)
            return nullptr;
        const Key key{cell.font.bold * 1 + cell.font.italic * 2 + cell.font.underline * 4,
                      std::lround(cell.font.pointSize * 10),
                      cell.font.color.rgb() & 0xFFFFFF,
                      cell.number ? cell.decimals + 100 * int(cell.grouped)
                      : cell.date ? -2 - int(cell.withTime)
                                  : -1,
                      cell.fill.isValid() ? qint64(cell.fill.rgb() & 0xFFFFFF) : -1,
                      sides,
                      sides ? cell.border.color.rgb() & 0xFFFFFF : 0,
                      sides ? borderStyle(cell.border.width) : 0};
        lxw_format *&format = formats_[key];
        if (!format) {
            format = workbook_add_format(book_);
            if (cell.font.bold)
                format_set_bold(format);
            if (cell.font.italic)
                format_set_italic(format);
            if (cell.font.underline)
                format_set_underline(format, LXW_UNDERLINE_SINGLE);
            format_set_font_size(format, cell.font.pointSize);
            format_set_font_color(format, sheetColour(cell.font.color));
            if (cell.number) {
                const QByteArray whole = cell.grouped ? "#,##0" : "0";
                const QByteArray pattern = cell.decimals > 0 ? whole + "." + QByteArray(cell.decimals, '0') : whole;
                format_set_num_format(format, pattern.constData());
            } else if (cell.date) {
                format_set_num_format(format, cell.withTime ? "dd/mm/yyyy hh:mm:ss" : "dd/mm/yyyy");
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

    // font style bits, size, colour; decimals (-1: no number, -2: date, -3: date and time);
    // fill (-1: none), sides, border colour and style
    using Key = std::tuple<int, long, QRgb, int, qint64, int, QRgb, uint8_t>;
    lxw_workbook *book_;
    std::map<Key, lxw_format *> formats_;
};

// What lands in a cell of its own: texts, and check boxes as a box sign.
bool takesCell(const PageItem &item)
{
    return (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
           || (item.kind == PageItem::Kind::Rect && item.group > 0 && item.value.typeId() == QMetaType::Bool);
}

// A straight line of the page as borders of the cells along it: a
// horizontal line tops the row below it (or closes the last row), a
// vertical one starts the column right of it (or closes the last column).
void addLineBorders(std::map<std::pair<lxw_row_t, int>, Cell> &cells, const PageItem &line, lxw_row_t firstRow,
                    const std::vector<double> &rows, const std::vector<double> &columns)
{
    const QLineF l(line.rect.topLeft(), line.rect.topLeft() + QPointF(line.rect.width(), line.rect.height()));
    const bool horizontal = std::abs(l.dy()) < 0.5, vertical = std::abs(l.dx()) < 0.5;
    if ((!horizontal && !vertical) || rows.empty() || columns.empty())
        return;
    // The first start at or after `at`, or the last one and its far side.
    const auto startAt = [](const std::vector<double> &starts, double at, double tolerance) {
        const auto it = std::lower_bound(starts.begin(), starts.end(), at - tolerance);
        return it == starts.end() ? std::make_pair(int(starts.size()) - 1, true)
                                  : std::make_pair(int(it - starts.begin()), false);
    };
    // The starts within [from, to).
    const auto spanned = [](const std::vector<double> &starts, double from, double to, double tolerance) {
        std::vector<int> inside;
        for (size_t i = 0; i < starts.size(); ++i) {
            if (starts[i] >= from - tolerance && starts[i] < to - tolerance)
                inside.push_back(int(i));
        }
        return inside;
    };
    const auto mark = [&](int row, int column, int side) {
        Cell &cell = cells[{lxw_row_t(firstRow + row), column}];
        cell.border.sides |= side;
        cell.border.color = line.frame().color;
        cell.border.width = line.frame().width;
    };
    if (horizontal) {
        const auto [row, below] = startAt(rows, l.y1(), kRowTolerance);
        for (int column : spanned(columns, std::min(l.x1(), l.x2()), std::max(l.x1(), l.x2()), kColumnTolerance))
            mark(row, column, below ? kFrameBottom : kFrameTop);
    } else {
        const auto [column, right] = startAt(columns, l.x1(), kColumnTolerance);
        for (int row : spanned(rows, std::min(l.y1(), l.y2()), std::max(l.y1(), l.y2()), kRowTolerance))
            mark(row, column, right ? kFrameRight : kFrameLeft);
    }
}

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
            if (takesCell(item))
                lefts.push_back(item.rect.left());
        }
    }
    const std::vector<double> columns = bands(lefts, kColumnTolerance);
    if (columns.size() > size_t(kMaxColumns))
        return fail(QStringLiteral("terlalu banyak kolom"));

    // Rows: the tops of the texts, page after page, each as high as its
    // tallest text.
    std::map<std::pair<lxw_row_t, int>, Cell> cells;
    std::vector<double> rowHeights;                   // points
    std::vector<double> numberWidths(columns.size()); // the widest number of each column, in characters
    std::vector<lxw_row_t> pageBreaks;
    lxw_row_t firstRow = 0;
    for (const ReportPage &page : doc.pages) {
        if (const QString stop = reportMemoryCheck(doc, pageTextSize(page).total * kFileBytesPerChar);
            !stop.isEmpty()) {
            if (error)
                *error = stop;
            return false;
        }
        std::vector<double> tops;
        for (const PageItem &item : page.items) {
            if (takesCell(item))
                tops.push_back(item.rect.top());
        }
        const std::vector<double> rows = bands(tops, kRowTolerance);
        QList<const PageItem *> filledBoxes;
        for (const PageItem &item : page.items) {
            if (item.kind == PageItem::Kind::Rect && item.fill().isValid() && item.group == 0)
                filledBoxes << &item;
        }
        if (firstRow + rows.size() > kMaxRows)
            return fail(QStringLiteral("terlalu banyak baris"));
        rowHeights.resize(firstRow + rows.size(), 1.0);
        for (const PageItem &item : page.items) {
            if (item.kind == PageItem::Kind::Line && item.group == 0)
                addLineBorders(cells, item, firstRow, rows, columns);
            if (!takesCell(item))
                continue;
            const auto row = lxw_row_t(firstRow + bandOf(rows, item.rect.top(), kRowTolerance));
            rowHeights[row] = std::clamp(item.rect.height() * 0.75, rowHeights[row], 409.0);
            const auto at = cells.try_emplace({row, bandOf(columns, item.rect.left(), kColumnTolerance)}).first;
            Cell &cell = at->second;
            if (item.kind == PageItem::Kind::Rect) { // a check box
                cell.text = item.value.toBool() ? QStringLiteral("\u2612") : QStringLiteral("\u2610");
                continue;
            }
            if (!cell.text.isEmpty()) { // two texts in one cell: both, as text
                cell.text += QLatin1Char(' ') + item.text;
                cell.number.reset();
                cell.date.reset();
                continue;
            }
            cell.text = item.text;
            if (item.font >= 0 && item.font < doc.fonts.size())
                cell.font = doc.fonts[item.font];
            takeLook(cell, item, filledBoxes);
            cell.number = spreadsheetNumber(item.value);
            if (cell.number) {
                const ShownNumber format = shownNumber(item.text, *cell.number);
                cell.decimals = format.decimals;
                cell.grouped = format.grouped;
                // A number too wide for its column shows as "###".
                const double shown = item.text.trimmed().size() * cell.font.pointSize / FontSpec().pointSize + 2;
                double &widest = numberWidths[size_t(at->first.second)];
                widest = std::max(widest, shown);
            } else if ((cell.date = spreadsheetDate(item.value)))
                cell.withTime = item.text.contains(QLatin1Char(':'));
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
        const double width = std::max({1.0, (next - columns[c]) / 7.0, numberWidths[c]});
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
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
        lxw_format *format = formats.get(cell);
        if (cell.number) {
            worksheet_write_number(sheet, at.first, col, *cell.number, format);
        } else if (cell.date) {
            const QDate d = cell.date->date();
            const QTime t = cell.date->time();
            lxw_datetime when{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
            worksheet_write_datetime(sheet, at.first, col, &when, format);
        } else if (cell.text.isEmpty()) {
            worksheet_write_blank(sheet, at.first, col, format); // a border a line draws
        } else {
            const QByteArray text = cell.text.left(kMaxCellText).toUtf8();
            worksheet_write_string(sheet, at.first, col, text.constData(), format);
        }
    }
    if (!rowHeights.empty())
        setHeightsUpTo(lxw_row_t(rowHeights.size() - 1));
    const lxw_error result = book.close();
    if (result != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(result)));
    return true;
}
