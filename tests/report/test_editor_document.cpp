// The layout editor's model: edits through the property rows and the
// document, undo and redo, adding, removing and moving objects and bands,
// the design view, and the next print after a save.
#include "test_editor_support.h"

#include "report/band_plan.h"
#include "report/editor_design_page.h"
#include "report/editor_document.h"
#include "report/editor_properties.h"
#include "report/report_engine.h"
#include "report/template_reader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace editorfixtures;

namespace {

// The tests below rely on object names, sizes and fonts inside this template, such as Judul4 and
// Kolom2, so a change to it can break them.
const QString kHotelList = QStringLiteral("daftar kartu data pajak hotel.fr3");

// Returns the first object with the name, searching pages, bands and objects in stored order, or
// an empty ref if there is none. A ref is made of indexes, so it has to be looked up again after a
// removal or a move has shifted them.
ItemRef findObject(const EditorDocument &doc, const QString &name)
{
    const ReportTemplate &r = doc.report();
    for (int p = 0; p < r.pages.size(); ++p)
        for (int b = 0; b < r.pages[p].bands.size(); ++b)
            for (int o = 0; o < r.pages[p].bands[b].objects.size(); ++o)
                if (r.pages[p].bands[b].objects[o].name == name)
                    return {p, b, o};
    return {};
}

// Searches the first page only. The -1 in place of an object index makes the ref mean the band
// itself.
ItemRef findBand(const EditorDocument &doc, const QString &name)
{
    const QList<TemplateBand> &bands = doc.report().pages[0].bands;
    for (int b = 0; b < bands.size(); ++b)
        if (bands[b].name == name)
            return {0, b, -1};
    return {};
}

// Sets a value as the property panel does.
void setProperty(EditorDocument &doc, ItemRef ref, const QString &label, const QVariant &value)
{
    // Going through the rows by label tests the panel's own conversions, such as millimetres to
    // pixels, and not just the document's edit functions.
    for (const PropertyRow &row : propertyRows(doc, ref)) {
        if (row.label == label) {
            // A row without a setter cannot be edited. The ASSERT and the FAIL below leave only
            // this helper; the calling test runs on with the failure noted.
            ASSERT_TRUE(row.set) << label.toStdString();
            row.set(doc, ref, value);
            return;
        }
    }
    FAIL() << "no property " << label.toStdString();
}

// An unknown label gives an invalid QVariant, which reads as 0, false or an empty text in the
// comparisons below.
QVariant property(const EditorDocument &doc, ItemRef ref, const QString &label)
{
    for (const PropertyRow &row : propertyRows(doc, ref)) {
        if (row.label == label)
            return row.get(doc, ref);
    }
    return {};
}

// A data folder holding a copy of a shipped template.
struct DataFolder {
    // The folder is deleted together with this object, so it has to outlive each use of the files
    // in it.
    QTemporaryDir dir;
    QString path() const { return dir.path(); }
    QString copy(const QString &name)
    {
        // The copy lands in the template subfolder, and path() is the folder above it, which is
        // what prepareReport is given.
        return fixtures::writeTemplate(dir.path(), name, readFile(shippedFolder().filePath(name)));
    }
};

// Lists the bands as they print and not as they are stored: bandsInPrintOrder gives indexes into
// page.bands.
QStringList names(const TemplatePage &page)
{
    QStringList list;
    for (int b : bandsInPrintOrder(page))
        list << page.bands[b].name;
    return list;
}

} // namespace

TEST(EditorDocument, AMemoEditedAndSavedIsWhatTheNextPrintShows)
{
    DataFolder data;
    // This test saves, so it works on a copy and leaves the shipped template alone.
    const QString file = data.copy(kHotelList);
    EditorDocument doc;
    QString error;
    ASSERT_TRUE(doc.open(file, &error)) << error.toStdString();

    const ItemRef memo = findObject(doc, QStringLiteral("Judul4"));
    ASSERT_EQ(memo.kind(), ItemRef::Kind::Object);
    setProperty(doc, memo, QStringLiteral("Teks"), QStringLiteral("Dicetak pada [frxDBvDataset.\"TGLSPT\"]"));
    setProperty(doc, memo, QStringLiteral("Kiri (mm)"), 40.0);
    setProperty(doc, memo, QStringLiteral("Atas (mm)"), 20.0);
    EXPECT_TRUE(doc.isModified());
    ASSERT_TRUE(doc.save(file, &error)) << error.toStdString();
    EXPECT_FALSE(doc.isModified());

    // The print is prepared from the saved file and not from doc, so it shows that the edits
    // reached the disk. The bound header row has 5/01/24 as its TGLSPT, which fills the field in
    // the new text.
    const PreparedReport printed = prepareReport(data.path(), kHotelList, fixtures::bindings(5));
    ASSERT_TRUE(printed.ok()) << printed.error.toStdString();
    const QList<PageItem> &items = printed.document->pages[0].items;
    const auto it = std::find_if(items.begin(), items.end(),
                                 [](const PageItem &i) { return i.text == QStringLiteral("Dicetak pada 5/01/24"); });
    ASSERT_NE(it, items.end());
    // Page margins are 10 mm; the title band is the first on the page.
    EXPECT_NEAR(it->rect.left(), 50 * kPixelsPerMm, 1e-6);
    // The memo's position counts from its band, which starts at the margins: 10 + 40 = 50 mm from
    // the left edge of the paper and 10 + 20 = 30 mm from the top.
    EXPECT_NEAR(it->rect.top(), 30 * kPixelsPerMm, 1e-6);
    EXPECT_FALSE(fixtures::allTexts(*printed.document).join('|').contains(QStringLiteral("Tanggal entri")));
}

TEST(EditorDocument, PropertyRowsShowAndSetMillimetresFontsAlignmentAndFrames)
{
    EditorDocument doc;
    ASSERT_TRUE(doc.open(shippedFolder().filePath(kHotelList), nullptr));
    const ItemRef memo = findObject(doc, QStringLiteral("Kolom2")); // Left 76.8 px, bold, 10 pt
    // At 96 pixels to the inch, 76.8 / 96 * 25.4 = 20.32 mm.
    EXPECT_NEAR(property(doc, memo, QStringLiteral("Kiri (mm)")).toDouble(), 20.32, 1e-9);
    EXPECT_EQ(property(doc, memo, QStringLiteral("Ukuran huruf (pt)")).toInt(), 10);
    EXPECT_TRUE(property(doc, memo, QStringLiteral("Tebal")).toBool());

    setProperty(doc, memo, QStringLiteral("Ukuran huruf (pt)"), 12);
    setProperty(doc, memo, QStringLiteral("Tebal"), false);
    setProperty(doc, memo, QStringLiteral("Rata"), int(HAlign::Center));
    // Each side is switched on its own. Setting and clearing the left side must leave the bottom
    // one in place, so kFrameBottom alone remains.
    setProperty(doc, memo, QStringLiteral("Bingkai bawah"), true);
    setProperty(doc, memo, QStringLiteral("Bingkai kiri"), true);
    setProperty(doc, memo, QStringLiteral("Bingkai kiri"), false);
    // Fetched after the last edit, so that no reference into the report is held while edits change
    // it.
    const TemplateObject &o = *doc.object(memo);
    EXPECT_EQ(o.font.pointSize, 12);
    EXPECT_FALSE(o.font.bold);
    EXPECT_EQ(o.hAlign, HAlign::Center);
    EXPECT_EQ(o.frame.sides, kFrameBottom);

    const ItemRef band = findBand(doc, QStringLiteral("MasterData1"));
    EXPECT_EQ(property(doc, band, QStringLiteral("Data set")).toString(), QStringLiteral("frxDBDataset1"));
    setProperty(doc, band, QStringLiteral("Tinggi (mm)"), 8.0);
    EXPECT_NEAR(doc.band(band)->height, 8 * kPixelsPerMm, 1e-9);
    // A ref with just a page index stands for the page itself.
    setProperty(doc, {0}, QStringLiteral("Margin kiri (mm)"), 15.0);
    EXPECT_EQ(doc.report().pages[0].leftMarginMm, 15);
}

TEST(EditorDocument, UndoAndRedoStepThroughEveryKindOfEdit)
{
    EditorDocument doc;
    ASSERT_TRUE(doc.open(shippedFolder().filePath(kHotelList), nullptr));
    // The text from describe() lets whole reports be compared, so a leftover of any edit that it
    // describes would show up.
    const QString original = describe(doc.report());

    doc.editObject(findObject(doc, QStringLiteral("Judul1")), QStringLiteral("teks"),
                   [](TemplateObject &o) { o.text = QStringLiteral("DAFTAR"); });
    doc.addObject(findBand(doc, QStringLiteral("PageFooter1")), TemplateObject::Kind::Memo);
    // Refs are looked up again for each edit, because removing a band shifts the indexes of those
    // stored after it.
    doc.remove(findBand(doc, QStringLiteral("PageHeader1")));
    doc.addBand(0, BandKind::ReportSummary);
    doc.moveBand(findBand(doc, QStringLiteral("ReportSummary1")), -1);
    const QString edited = describe(doc.report());
    // One undo step for each of the five edits: text changed, object added, band removed, band
    // added, band moved.
    EXPECT_EQ(doc.undoStack()->count(), 5);

    while (doc.undoStack()->canUndo())
        doc.undoStack()->undo();
    EXPECT_EQ(describe(doc.report()), original);
    // Undoing everything returns to the state that was opened, which counts as unmodified; redoing
    // leaves it again.
    EXPECT_FALSE(doc.isModified());
    while (doc.undoStack()->canRedo())
        doc.undoStack()->redo();
    EXPECT_EQ(describe(doc.report()), edited);
    EXPECT_TRUE(doc.isModified());
}

TEST(EditorDocument, TheStepsOfOneDragOrOneFieldBecomeOneUndo)
{
    EditorDocument doc;
    ASSERT_TRUE(doc.open(shippedFolder().filePath(kHotelList), nullptr));
    const ItemRef memo = findObject(doc, QStringLiteral("IsiNAMA"));
    const QRectF start = doc.object(memo)->rect;
    for (int step = 1; step <= 3; ++step) {
        // The last argument is a key: successive edits with the same key merge into one undo step.
        // The three steps of drag 1 and the two of drag 2 make two undo steps and not five. Each
        // step is computed from `start`, so the offsets do not add up.
        doc.editObject(
            memo, QStringLiteral("pindah"), [&](TemplateObject &o) { o.rect = start.translated(step, 0); },
            QStringLiteral("drag 1"));
    }
    for (int step = 1; step <= 2; ++step) {
        doc.editObject(
            memo, QStringLiteral("pindah"), [&](TemplateObject &o) { o.rect = start.translated(3, step); },
            QStringLiteral("drag 2"));
    }
    EXPECT_EQ(doc.undoStack()->count(), 2);
    doc.undoStack()->undo();
    // Undoing drag 2 goes back to where drag 1 ended, 3 to the right, and not to the step before
    // the last at (3, 1).
    EXPECT_EQ(doc.object(memo)->rect, start.translated(3, 0));
    doc.undoStack()->undo();
    EXPECT_EQ(doc.object(memo)->rect, start);
}

TEST(EditorDocument, NewObjectsGetUnusedNamesStepAsideAndBecomeTheSelection)
{
    EditorDocument doc;
    doc.load(blankReport(), {});
    // The blank report has no bands, so band 0 does not exist and an empty ref comes back.
    EXPECT_EQ(doc.addObject({0, 0, -1}, TemplateObject::Kind::Memo), ItemRef{}) << "no band to put it in";

    const ItemRef band = doc.addBand(0, BandKind::ReportTitle);
    const ItemRef first = doc.addObject(band, TemplateObject::Kind::Memo);
    const ItemRef second = doc.addObject(band, TemplateObject::Kind::Memo);
    const ItemRef line = doc.addObject(band, TemplateObject::Kind::Line);
    EXPECT_EQ(doc.object(first)->name, QStringLiteral("Memo1"));
    EXPECT_EQ(doc.object(second)->name, QStringLiteral("Memo2"));
    // Numbers are counted for each kind of object, so the line starts at 1 although two memos are
    // there.
    EXPECT_EQ(doc.object(line)->name, QStringLiteral("Line1"));
    // The second memo is shifted by 8 pixels both ways so that it does not hide the first.
    EXPECT_EQ(doc.object(second)->rect.topLeft(), QPointF(8, 8));
    EXPECT_EQ(doc.object(line)->rect.height(), 0);
    EXPECT_EQ(doc.selection(), line);

    // The objects were Memo1, Memo2 and Line1 at 0, 1 and 2. Removing Memo2 moves Line1 to 1, so
    // `second` and `line` no longer name what they did, and the selection falls back to the band.
    // The next memo goes to the end, at index 2.
    doc.remove(second);
    EXPECT_EQ(doc.selection(), band);
    EXPECT_EQ(doc.addObject(band, TemplateObject::Kind::Memo), (ItemRef{0, 0, 2}));
    EXPECT_EQ(doc.object({0, 0, 2})->name, QStringLiteral("Memo2")) << "the freed name is used again";
}

// Bands print in the order of their designer's Top: a header belongs to the
// data band below it, so moving it up hands it to that band.
TEST(EditorDocument, NewAndMovedBandsPrintWhereTheyArePut)
{
    EditorDocument doc;
    doc.load(blankReport(), {});
    const ItemRef title = doc.addBand(0, BandKind::ReportTitle);
    // The third argument names the band to insert after; without it the new band goes to the end.
    const ItemRef data = doc.addBand(0, BandKind::MasterData, title);
    doc.addBand(0, BandKind::Footer, data);
    const ItemRef header = doc.addBand(0, BandKind::Header); // at the end, after the footer
    EXPECT_EQ(names(doc.report().pages[0]), (QStringList{"ReportTitle1", "MasterData1", "Footer1", "Header1"}));
    // A new data band is bound to the report's rows from the start.
    EXPECT_EQ(doc.band(data)->dataSet, reportnames::kRows);

    // The same ref serves for both moves, because moving a band changes its place in the print
    // order and not its index in the page. Two steps up take Header1 past Footer1 and then past
    // MasterData1.
    ASSERT_TRUE(doc.moveBand(header, -1));
    ASSERT_TRUE(doc.moveBand(header, -1));
    EXPECT_FALSE(doc.moveBand(title, -1)) << "the first band cannot go higher";
    const TemplatePage &page = doc.report().pages[0];
    EXPECT_EQ(names(page), (QStringList{"ReportTitle1", "Header1", "MasterData1", "Footer1"}));
    const PagePlan plan = planPage(page);
    // The one data band makes one run, and its header and footer are found from their places
    // around it.
    ASSERT_EQ(plan.runs.size(), 1u);
    EXPECT_EQ(plan.runs[0].header->name, QStringLiteral("Header1"));
    EXPECT_EQ(plan.runs[0].footer->name, QStringLiteral("Footer1"));

    // A band put after the title goes between it and the header.
    doc.addBand(0, BandKind::PageHeader, title);
    EXPECT_EQ(names(doc.report().pages[0]),
              (QStringList{"ReportTitle1", "PageHeader1", "Header1", "MasterData1", "Footer1"}));
}

TEST(EditorDocument, AnObjectMovedIntoAnotherBandFollowsIt)
{
    EditorDocument doc;
    ASSERT_TRUE(doc.open(shippedFolder().filePath(kHotelList), nullptr));
    const ItemRef memo = findObject(doc, QStringLiteral("Judul4"));
    const ItemRef footer = findBand(doc, QStringLiteral("PageFooter1"));
    // Counted before the move: the object is appended to the footer, so the old count is its new
    // index.
    const int footerObjects = int(doc.band(footer)->objects.size());

    const ItemRef moved = doc.moveObjectToBand(memo, footer.band, QRectF(5, 0, 100, 17));
    EXPECT_EQ(moved, (ItemRef{0, footer.band, footerObjects}));
    EXPECT_EQ(doc.object(moved)->name, QStringLiteral("Judul4"));
    EXPECT_EQ(doc.selection(), moved);
    EXPECT_EQ(findObject(doc, QStringLiteral("Judul4")), moved);

    // Undo puts the object back at its old index as well, so the ref taken at the start is right
    // again. The selection pointed into the footer, where that object no longer exists, and falls
    // back to the footer band.
    doc.undoStack()->undo();
    EXPECT_EQ(findObject(doc, QStringLiteral("Judul4")), memo);
    EXPECT_EQ(doc.selection(), footer) << "the moved object is gone from where it was selected";
}

TEST(EditorDocument, TheDesignViewStacksBandsInPrintOrderWithTheTextsAsWritten)
{
    EditorDocument doc;
    ASSERT_TRUE(doc.open(shippedFolder().filePath(kHotelList), nullptr));
    const DesignPage design = designPage(doc.report(), 0);
    const TemplatePage &page = doc.report().pages[0];
    ASSERT_EQ(design.bands.size(), page.bands.size());
    for (qsizetype i = 0; i < design.bands.size(); ++i) {
        const DesignBand &b = design.bands[i];
        // Design bands are listed in print order, and b.band holds the index in the template, so
        // the two must not be mixed up.
        EXPECT_EQ(b.band, bandsInPrintOrder(page)[i]);
        // Each caption strip sits right on top of its band, and the next caption starts where that
        // band ends, with no gap between them.
        EXPECT_EQ(b.caption.bottom(), b.area.top());
        if (i > 0) {
            EXPECT_EQ(design.bands[i - 1].area.bottom(), b.caption.top());
        }
    }

    const ItemRef field = findObject(doc, QStringLiteral("IsiNOPOK"));
    // Object rectangles are relative to their band. objectRect turns them into page positions,
    // which is what hit expects.
    const QRectF onPage = design.objectRect(field.band, doc.object(field)->rect);
    EXPECT_EQ(design.hit(page, onPage.center(), 0), field);
    // A point on the caption selects the band, and one near the corner of the page, away from the
    // bands, selects the page.
    EXPECT_EQ(design.hit(page, design.find(field.band)->caption.center(), 0), field.bandRef());
    EXPECT_EQ(design.hit(page, QPointF(2, 2), 0), field.pageRef());

    ASSERT_EQ(design.document.pages.size(), 1);
    const QList<PageItem> &items = design.document.pages[0].items;
    // The design view draws the expression itself and not a value, so the item is found by its
    // bracketed text.
    const auto drawn = std::find_if(items.begin(), items.end(), [](const PageItem &i) {
        return i.text == QStringLiteral("[frxDBDataset1.\"NOPOK\"]");
    });
    ASSERT_NE(drawn, items.end());
    EXPECT_EQ(drawn->rect, onPage);
}
