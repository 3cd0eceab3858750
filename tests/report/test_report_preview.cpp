// The preview window over laid-out pages, and the drawing of a page.
#include "control_book_template.h"
#include "report_fixtures.h"

#include "report/page_painter.h"
#include "report/report_fonts.h"
#include "report/report_layout.h"
#include "report/report_preview.h"
#include "report/template_reader.h"
#include "scripted_messages.h"
#include "ui/status_line.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// Checks the preview window and the page painter from outside, by clicking its buttons, answering
// its dialogs and counting pixels. Most tests start from a document that this helper reads from a
// template and lays out with a chosen number of rows, so the row count decides how many pages
// there are. Painter tests draw into a white image and measure where ink landed. Dialog tests must
// queue their answer before the click, because the click does not return until the modal dialog
// closes.
std::shared_ptr<const ReportDocument> controlBook(int rows)
{
    const TemplateReadResult read = readTemplate(controlBookTemplate(), QStringLiteral("buku"));
    return std::make_shared<const ReportDocument>(layoutReport(*read.report, bindings(rows)));
}

// Share of the pixels in a region that are not white.
double inkIn(const QImage &image, const QRect &region)
{
    // QRect's right() and bottom() are the last pixels inside it, hence the inclusive loops: a
    // region 10 wide from x 0 runs over 0 to 9. The region must lie inside the image and must not
    // be empty, as its area is the divisor.
    int ink = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x)
            ink += image.pixel(x, y) != qRgb(255, 255, 255);
    }
    return double(ink) / (region.width() * region.height());
}

// Pages count from 0 in the preview but from 1 in the spin box, so page 1 shows as 2. The test
// needs more than three pages so that the second page is not already the last.
TEST(ReportPreview, NavigatesWithinThePages)
{
    auto *preview = new ReportPreview(controlBook(250));
    preview->show();
    const int pages = preview->pageCount();
    ASSERT_GT(pages, 3);
    EXPECT_EQ(preview->currentPage(), 0);
    auto *spin = preview->findChild<QSpinBox *>(QStringLiteral("edpage"));
    const auto click = [&](const char *name) {
        // The click is delivered before mouseClick returns, so the page can be checked on the next
        // line without running an event loop.
        QTest::mouseClick(preview->findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton);
    };
    click("btnext");
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_EQ(spin->value(), 2);
    click("btlast");
    EXPECT_EQ(preview->currentPage(), pages - 1);
    click("btnext");
    EXPECT_EQ(preview->currentPage(), pages - 1) << "stays on the last page";
    // Drives the link the other way: a value set in the spin box must move the preview, 2 giving
    // page index 1.
    spin->setValue(2);
    EXPECT_EQ(preview->currentPage(), 1);
    QTest::keyClick(preview, Qt::Key_Home);
    EXPECT_EQ(preview->currentPage(), 0);
    // Page 0 is already current, so a negative index may be clamped or ignored; either way it must
    // not become the current page.
    preview->setCurrentPage(-5);
    EXPECT_EQ(preview->currentPage(), 0);
    preview->setZoom(2);
    EXPECT_DOUBLE_EQ(preview->zoom(), 2);
    delete preview;
}

TEST(ReportPreview, OpensWithThePageFillingTheWidthOfItsArea)
{
    ReportPreview preview(controlBook(20));
    preview.show();
    // The viewport has its final width once the pending show and resize events are handled;
    // measuring earlier would compare against a provisional size.
    QCoreApplication::processEvents();
    const QWidget *canvas = preview.findChild<QScrollArea *>()->widget();
    const int visible = preview.findChild<QScrollArea *>()->viewport()->width();
    // Multiplying before dividing keeps the integer arithmetic exact enough: a viewport of 800
    // asks for a canvas wider than 720.
    EXPECT_GT(canvas->sizeHint().width(), visible * 9 / 10) << "the page is readable at once, not a thumbnail";
    EXPECT_GT(preview.zoom(), 0.5);

    // No zoom is set here, so the page has to follow the window's new width by itself.
    preview.resize(1300, 740);
    QCoreApplication::processEvents();
    EXPECT_GT(preview.findChild<QScrollArea *>()->widget()->sizeHint().width(),
              preview.findChild<QScrollArea *>()->viewport()->width() * 9 / 10)
        << "a larger window keeps the page at full width";
}

TEST(ReportPreview, EmptyDocumentOpensWithoutPages)
{
    ReportPreview preview(std::make_shared<const ReportDocument>());
    preview.show();
    EXPECT_EQ(preview.pageCount(), 0);
    // With no pages there is no valid index at all, and the current page must still read 0 rather
    // than 3.
    preview.setCurrentPage(3);
    EXPECT_EQ(preview.currentPage(), 0);
}

TEST(PagePainter, DrawsTextWhereTheLayoutPutItAndNothingElsewhere)
{
    const auto doc = controlBook(10);
    const ReportPage &page = doc->pages[0];
    const double scale = 1.5;
    QImage image((page.sizePixels() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The image's resolution must agree with the scale: 96 * 1.5 is 144 dots per inch, and divided
    // by 0.0254 that rounds to 5669 dots per metre.
    image.setDotsPerMeterX(qRound(96 * scale / 0.0254));
    image.setDotsPerMeterY(qRound(96 * scale / 0.0254));
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        paintPage(painter, *doc, page, scale);
    }
    // The title sits centred at the top; the right half of the page below
    // the rows is empty.
    const PageItem &title = page.items[0];
    const QRectF titleRect(title.rect.x() * scale, title.rect.y() * scale, title.rect.width() * scale,
                           title.rect.height() * scale);
    EXPECT_GT(inkIn(image, titleRect.toRect()), 0.02);
    // Covers the width from one half to five sixths and the height from one half to three
    // quarters. Comparing with exactly 0.0 is sound because a count of zero divides to zero.
    EXPECT_EQ(inkIn(image, QRect(image.width() / 2, image.height() / 2, image.width() / 3, image.height() / 4)), 0.0);
}

// The first and last columns of a region that hold ink.
std::pair<int, int> inkColumns(const QImage &image, const QRect &region)
{
    // Both stay -1 when the region holds no ink.
    int first = -1, last = -1;
    for (int x = region.left(); x <= region.right(); ++x)
        for (int y = region.top(); y <= region.bottom(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                // The first inked column is kept while the last is overwritten each time: ink in
                // columns 3, 7 and 9 gives 3 and 9. The break leaves the inner loop, since one
                // inked pixel settles a column.
                first = first < 0 ? x : first;
                last = x;
                break;
            }
    return {first, last};
}

TEST(PagePainter, ShowsATitleThatFitsThePageWholeAtEveryZoomOfTheScreen)
{
    // a title in a box just as wide as the page measures it, and the same
    // title centred in a box with room to spare
    ReportDocument doc;
    FontSpec bold;
    bold.pointSize = 12;
    bold.bold = true;
    doc.fonts << bold;
    const QString title = QStringLiteral("DAFTAR KARTU DATA PENETAPAN PAJAK REKLAME TAHUN 2026");
    QTextLayout measured(title, makeFont(bold, bold.pointSize), measuringDevice());
    QTextOption option;
    // Design metrics keep the measured width free of rounding to whole pixels, so it can be scaled
    // by any zoom below. The option has to be set before the layout begins.
    option.setUseDesignMetrics(true);
    measured.setTextOption(option);
    measured.beginLayout();
    // The line is given no width, so endLayout lays the title out unbroken and its natural width
    // is that of the whole text. The line refers to the layout, which must outlive its use in the
    // loop.
    const QTextLine line = measured.createLine();
    measured.endLayout();
    PageItem item;
    item.hAlign = HAlign::Center;
    item.font = 0;
    item.text = title;
    item.rect = QRectF(150, 40, line.naturalTextWidth() + 0.5, line.height());
    ReportPage exact;
    exact.items << item;
    // Widens the box by 60 on both sides, which keeps its centre, so the centred title belongs in
    // the same place on both pages.
    item.rect.adjust(-60, 0, 60, 0);
    ReportPage roomy;
    roomy.items << item;
    doc.pages << exact << roomy;

    // The bound lies a little above 1 so that rounding errors added up over the steps cannot drop
    // the last zoom, 1.00.
    for (double zoom = 0.45; zoom <= 1.01; zoom += 0.05) {
        SCOPED_TRACE(zoom);
        // The strip spans the full page width, not just the box, so ink that runs past the box is
        // measured too. At zoom 0.5 it starts at pixel row 20.
        const QRect rows(0, qRound(40 * zoom), qRound(exact.sizePixels().width() * zoom), qRound(line.height() * zoom));
        const auto painted = [&](const ReportPage &page) {
            QImage image((page.sizePixels() * zoom).toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            paintPage(painter, doc, page, zoom);
            painter.end();
            return inkColumns(image, rows);
        };
        const auto [left, right] = painted(exact);
        const auto [roomyLeft, roomyRight] = painted(roomy);
        // as wide as with room to spare, or narrowed to the box: never cut
        // (the last word alone is a tenth of the title)
        const int wanted = std::min(roomyRight - roomyLeft, qRound(line.naturalTextWidth() * zoom));
        EXPECT_GE(right - left, wanted * 0.96) << "the title is cut";
    }
}

TEST(ReportPreview, SavesThroughAnIndonesianFileDialogAndNamesTheFileWritten)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ScriptedMessages script;
    QStringList statusShown;
    // The sink writes to a list local to this test, so it is replaced at the end, before that list
    // goes away.
    status_line::setSink([&](const QString &text) { statusShown << text; });
    ReportPreview preview(controlBook(5));
    preview.show();

    // The order matters: the second pass looks for the first entry's file in the dialog's list.
    const struct {
        const char *button;
        QString caption;
        QString file;
    } saves[] = {
        {"btpdf", "Simpan PDF", "buku.pdf"},
        {"btexcel", "Simpan Excel", "buku.xlsx"},
    };
    // a dialog never starts in the working folder (the first of a session
    // starts in the documents folder); the next starts where the last was answered
    int saved = 0;
    for (const auto &save : saves) {
        SCOPED_TRACE(save.button);
        const QString path = QDir(folder.path()).filePath(save.file);
        QString title;
        QStringList texts;
        bool native = true;
        QString startedIn;
        QString fileDate; // the list's date of the file saved before
        // Runs inside the dialog's own event loop, while the click below is still waiting.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                // Closing whatever other modal window came up lets the click return; otherwise the
                // test would hang.
                if (QWidget *other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            startedIn = dialog->directory().absolutePath();
            if (auto *proxy = dialog->proxyModel()) {
                auto *files = qobject_cast<QFileSystemModel *>(proxy->sourceModel());
                const QString before = QDir(folder.path()).filePath(saves[0].file);
                // Column 3 of the file system model is the modification date. On the first pass
                // the file does not exist yet and the date stays empty.
                if (files && QFileInfo::exists(before))
                    fileDate = proxy->mapFromSource(files->index(before, 3)).data().toString();
            }
            title = dialog->windowTitle();
            native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                if (label->isVisible() && !label->text().isEmpty())
                    texts << label->text().remove(u'&');
            for (const QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->isVisible())
                    texts << button->text().remove(u'&');
            dialog->selectFile(path);
            // accept is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs the file dialog's version.
            static_cast<QDialog *>(dialog)->accept(); // as the Save button does
        });
        QTest::mouseClick(preview.findChild<QPushButton *>(QString::fromLatin1(save.button)), Qt::LeftButton);
        EXPECT_FALSE(native) << "Qt's own dialog, the same on every workstation";
        EXPECT_EQ(title, save.caption);
        for (const QString &text : QStringList{"Lihat di:", "Nama file:", "Jenis file:", "Simpan", "Batal"})
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " not in " << texts.join(", ").toStdString();
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_NE(startedIn, QDir::currentPath());
        if (saved++ > 0) {
            EXPECT_EQ(startedIn, QDir(folder.path()).absolutePath());
            // the office's date, not the workstation's English "16 Dec 2026"
            const QLocale office;
            // The expected text is built from the file's own modification time in the default
            // locale, so it holds on whatever day the test runs.
            EXPECT_EQ(fileDate, office.toString(QFileInfo(QDir(folder.path()).filePath(saves[0].file)).lastModified(),
                                                QLocale::ShortFormat));
        }
        const QString named = QStringLiteral("Laporan disimpan di %1").arg(QDir::toNativeSeparators(path));
        EXPECT_EQ(script.last(), named);
        ASSERT_FALSE(statusShown.isEmpty());
        EXPECT_EQ(statusShown.last(), named);
    }
    status_line::setSink({});
}

// The print dialog of a preview speaks Indonesian, from its title to its
// buttons; nothing is printed when it is cancelled.
TEST(ReportPreview, PrintsThroughAnIndonesianPrintDialog)
{
    ReportPreview preview(controlBook(5));
    preview.show();
    QString title;
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no print dialog";
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        title = dialog->windowTitle();
        // Hidden widgets are collected as well, unlike in the save test, so texts in a collapsed
        // part of the dialog are checked too.
        for (const QLabel *w : dialog->findChildren<QLabel *>())
            texts << w->text().remove(u'&');
        for (const QAbstractButton *w : dialog->findChildren<QAbstractButton *>())
            texts << w->text().remove(u'&');
        for (const QGroupBox *w : dialog->findChildren<QGroupBox *>())
            texts << w->title().remove(u'&');
        for (const QTabWidget *tabs : dialog->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i).remove(u'&');
        dialog->reject();
    });
    QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("btprint")), Qt::LeftButton);
    EXPECT_EQ(title, "Cetak");
    for (const char *text : {"Printer", "Nama:", "Properti", "Halaman yang dicetak", "Semua", "Halaman dari", "sampai",
                             "Rangkap:", "Susun per rangkap", "Cetak", "Batal", "Pilihan >>", "Pilihan"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " not in " << texts.join(", ").toStdString();
    // The list is searched for whole entries, so the Indonesian "Printer" does not count as the
    // English "Print".
    for (const char *english : {"Print", "Name:", "Properties", "Location:", "Type:", "Print range", "Print all",
                                "Pages from", "Copies:", "Collate", "Reverse", "Cancel", "Options >>", "Options",
                                "Output Settings", "Color Mode", "Double Sided Printing"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(english))) << english;
}

} // namespace
