// The layout editor as a person uses it: it opens on the current template,
// fields are dragged and resized on the page, the property panel and the
// tree follow the selection, the preview shows the last report's rows, and
// closing with unsaved changes asks first.
#include "scripted_messages.h"
#include "test_editor_support.h"

#include "report/editor_canvas.h"
#include "report/editor_preview.h"
#include "report/editor_properties.h"
#include "report/editor_tree.h"
#include "report/editor_window.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace editorfixtures;

namespace {

// The tests find objects of this template by name, such as Judul4, IsiNOPOK or Kolom2, so renaming
// them in the shipped file breaks the tests.
const QString kHotelList = QStringLiteral("daftar kartu data pajak hotel.fr3");

// Searches the first page only and returns the first match, or a default reference when there is
// none. The result is a set of indexes, so it has to be looked up again after objects were moved
// or removed.
ItemRef findObject(EditorDocument &doc, const QString &name)
{
    const QList<TemplateBand> &bands = doc.report().pages[0].bands;
    for (int b = 0; b < bands.size(); ++b) {
        for (int o = 0; o < bands[b].objects.size(); ++o) {
            if (bands[b].objects[o].name == name)
                return {0, b, o};
        }
    }
    return {};
}

// The object index -1 makes the reference mean the band itself and not one of its objects.
ItemRef findBand(EditorDocument &doc, BandKind kind)
{
    const QList<TemplateBand> &bands = doc.report().pages[0].bands;
    for (int b = 0; b < bands.size(); ++b) {
        if (bands[b].kind == kind)
            return {0, b, -1};
    }
    return {};
}

// The editor opened by "Setting Report" after the hotel list was printed.
class DesignerTest : public ::testing::Test {
protected:
    // The order matters: the template must be on disk before the designer opens it, and the window
    // must be exposed before mouse events and canvas coordinates make sense. A failed assertion
    // here keeps the test body from running, so `doc` is not used while null.
    void SetUp() override
    {
        // Works on a copy in the temporary folder, so a test that saves does not change the
        // shipped template.
        file = fixtures::writeTemplate(data.path(), kHotelList, readFile(shippedFolder().filePath(kHotelList)));
        designer = designerForTemplate(data.path(), kHotelList, fixtures::bindings(5), QDateTime(), nullptr);
        designer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(designer.get()));
        doc = designer->document();
    }

    // A page point on the design canvas, in widget pixels.
    QPoint onCanvas(QPointF pagePoint) const { return designer->canvas()->toWidget(pagePoint).toPoint(); }
    // An object's rectangle is relative to its band; the canvas design adds the band's place on
    // the page. It reads the current state, so calls before and after an edit give different
    // results.
    QRectF onPage(ItemRef ref) const
    {
        return designer->canvas()->design().objectRect(ref.band, doc->object(ref)->rect);
    }
    // The stop halfway gives the canvas more than one move event, as a real drag does, so the
    // tests can check that the whole gesture still ends up as one undo step.
    void drag(QPoint from, QPoint to)
    {
        EditorCanvas *canvas = designer->canvas();
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    }
    // The page pixels a drag of `pixels` on the widget comes to.
    double pagePixels(int pixels) const
    {
        const EditorCanvas *canvas = designer->canvas();
        // Subtracting the converted origin removes any offset of the page within the widget and
        // leaves only the scale. At a scale of 1.3, for example, 60 widget pixels would be 46.15
        // and round to 46 page pixels. The result is also used for vertical drags, which presumes
        // the same scale in both directions.
        return std::round(canvas->toPage(QPointF(pixels, 0)).x() - canvas->toPage(QPointF(0, 0)).x());
    }
    // Looks for an item with exactly this text on the first preview page and returns null when
    // there is none. The pointer leads into the preview's document, so take what you need from it
    // before the preview is refreshed again.
    const PageItem *previewItem(const QString &text)
    {
        // The preview tab stays in front afterwards; a test that goes on to use the mouse on the
        // canvas has to switch back first.
        designer->findChild<QTabWidget *>()->setCurrentWidget(designer->preview());
        designer->refreshPreview();
        const ReportDocument *shown = designer->preview()->document();
        if (!shown || shown->pages.isEmpty())
            return nullptr;
        for (const PageItem &item : shown->pages[0].items) {
            if (item.text == text)
                return &item;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the designer is gone before the temporary folder
    // it works in is removed. `doc` is borrowed from the designer and must not be deleted or used
    // after it.
    QTemporaryDir data;
    QString file;
    std::unique_ptr<ReportDesigner> designer;
    EditorDocument *doc = nullptr;
};

} // namespace

TEST(ReportDesignerStart, OpensTheCurrentTemplateOrAnEmptyA4Page)
{
    QTemporaryDir data;
    fixtures::writeTemplate(data.path(), kHotelList, readFile(shippedFolder().filePath(kHotelList)));
    // Well-formed XML with the wrong root element, so the failure concerns the kind of file and
    // not its syntax.
    fixtures::writeTemplate(data.path(), QStringLiteral("rusak.fr3"), "<html><body/></html>");
    struct Case {
        const char *what;
        QString current; // NamaTemplate
        bool opensFile;
        // Start of the one message expected while opening; empty means that no message may appear
        // at all.
        QString message;
    };
    // The first name differs from the file in letter case and also lacks the extension, and must
    // still find it. A missing file falls back to the empty page silently, whereas a damaged one
    // does so with a message.
    const Case cases[] = {
        {"the last template printed, named in another letter case",
         QStringLiteral("DAFTAR KARTU DATA PAJAK HOTEL"),
         true,
         {}},
        {"before the first print", QString(), false, {}},
        {"a template whose file is missing", QStringLiteral("belum ada.fr3"), false, {}},
        {"a damaged file", QStringLiteral("rusak.fr3"), false,
         QStringLiteral("Template \"rusak\" baris 1: berkas bukan template laporan")},
    };
    for (const Case &c : cases) {
        // Created before the designer because the message about a damaged file appears while it is
        // being opened. A new one per case starts with an empty list of shown messages.
        ScriptedMessages script;
        const auto designer = designerForTemplate(data.path(), c.current, ReportBindings(), QDateTime());
        EditorDocument *doc = designer->document();
        EXPECT_EQ(!doc->path().isEmpty(), c.opensFile) << c.what;
        if (c.opensFile) {
            EXPECT_EQ(QFileInfo(doc->path()).fileName(), kHotelList) << c.what;
            EXPECT_FALSE(doc->report().pages[0].bands.isEmpty()) << c.what;
        } else {
            ASSERT_EQ(doc->report().pages.size(), 1) << c.what;
            EXPECT_EQ(doc->report().pages[0].paperMm, QSizeF(210, 297)) << c.what;
            EXPECT_TRUE(doc->report().pages[0].bands.isEmpty()) << c.what;
        }
        if (c.message.isEmpty()) {
            EXPECT_TRUE(script.shown.isEmpty()) << c.what << ": " << script.last().toStdString();
        } else {
            ASSERT_EQ(script.shown.size(), 1) << c.what;
            EXPECT_TRUE(script.last().startsWith(c.message)) << c.what << ": " << script.last().toStdString();
        }
    }
}

TEST_F(DesignerTest, DraggingAFieldMovesItOnThePageAndInThePreview)
{
    const ItemRef field = findObject(*doc, QStringLiteral("IsiNOPOK"));
    const double left = doc->object(field)->rect.left();
    const PageItem *before = previewItem(QStringLiteral("5000"));
    ASSERT_TRUE(before);
    // Copied out now, because the later call to previewItem refreshes the preview and `before` may
    // no longer point to anything.
    const double printedLeft = before->rect.left();
    // Back to the design tab, which previewItem left, so that the canvas can take the drag.
    designer->findChild<QTabWidget *>()->setCurrentIndex(0);

    const QPoint start = onCanvas(onPage(field).center());
    drag(start, start + QPoint(60, 0));
    const double moved = pagePixels(60);
    EXPECT_EQ(doc->selection(), field);
    EXPECT_DOUBLE_EQ(doc->object(field)->rect.left(), left + moved);
    EXPECT_EQ(doc->undoStack()->count(), 1) << "one drag, one step";

    // The canvas shows the expression itself and not its value, so the moved field is recognised
    // by its bracketed text together with its new rectangle.
    const QList<PageItem> &design = designer->canvas()->design().document.pages[0].items;
    EXPECT_TRUE(std::any_of(design.begin(), design.end(), [&](const PageItem &i) {
        return i.text == QStringLiteral("[frxDBDataset1.\"NOPOK\"]") && i.rect == onPage(field);
    }));
    const PageItem *after = previewItem(QStringLiteral("5000"));
    ASSERT_TRUE(after);
    EXPECT_DOUBLE_EQ(after->rect.left(), printedLeft + moved);

    // A single undo must bring back both the model and the printed position, although the drag
    // consisted of several mouse moves.
    doc->undoStack()->undo();
    EXPECT_DOUBLE_EQ(doc->object(field)->rect.left(), left);
    EXPECT_DOUBLE_EQ(previewItem(QStringLiteral("5000"))->rect.left(), printedLeft);
}

TEST_F(DesignerTest, AFieldDroppedOnAnotherBandGoesIntoIt)
{
    const ItemRef field = findObject(*doc, QStringLiteral("Judul4"));
    const ItemRef footer = findBand(*doc, BandKind::PageFooter);
    const QRectF footerArea = designer->canvas()->design().find(footer.band)->area;

    const QPoint start = onCanvas(onPage(field).center());
    // Only the vertical position changes, so the drop point lies in the footer straight below the
    // field's old centre.
    drag(start, onCanvas(QPointF(onPage(field).center().x(), footerArea.center().y())));
    // Changing bands changes the indexes, so `field` no longer refers to this object and it has to
    // be found again by name.
    const ItemRef moved = findObject(*doc, QStringLiteral("Judul4"));
    EXPECT_EQ(moved.band, footer.band);
    EXPECT_EQ(doc->selection(), moved);
    EXPECT_TRUE(footerArea.contains(onPage(moved).center()));
    EXPECT_EQ(doc->undoStack()->count(), 1);
}

TEST_F(DesignerTest, HandlesResizeAnObjectAndTheLowerEdgeSetsABandsHeight)
{
    const ItemRef field = findObject(*doc, QStringLiteral("IsiNAMA"));
    const QRectF rect = doc->object(field)->rect;
    // Selects the object first, so that the following press on its lower right corner takes hold
    // of a resize handle and does not start a move.
    QTest::mouseClick(designer->canvas(), Qt::LeftButton, {}, onCanvas(onPage(field).center()));
    ASSERT_EQ(doc->selection(), field);
    const QPoint corner = onCanvas(onPage(field).bottomRight());
    drag(corner, corner + QPoint(30, 20));
    EXPECT_DOUBLE_EQ(doc->object(field)->rect.width(), rect.width() + pagePixels(30));
    EXPECT_DOUBLE_EQ(doc->object(field)->rect.height(), rect.height() + pagePixels(20));
    // Pulling the lower right corner may change the size only; the opposite corner has to stay
    // where it was.
    EXPECT_EQ(doc->object(field)->rect.topLeft(), rect.topLeft());

    // Between two fields of the data band, where no object or handle lies.
    const DesignBand &band = *designer->canvas()->design().find(field.band);
    const double height = doc->band(field.bandRef())->height;
    const QPoint edge = onCanvas(QPointF(band.area.left() + 350, band.area.bottom()));
    drag(edge, edge + QPoint(0, 25));
    // Grabbing the edge also moves the selection from the field to its band.
    EXPECT_EQ(doc->selection(), field.bandRef());
    EXPECT_DOUBLE_EQ(doc->band(field.bandRef())->height, height + pagePixels(25));
}

TEST_F(DesignerTest, ThePropertyPanelAndTheTreeFollowTheSelectionAndEditIt)
{
    const ItemRef title = findObject(*doc, QStringLiteral("Kolom2"));
    EditorTree *tree = designer->tree();
    QStandardItem *item = tree->itemFor(title);
    ASSERT_TRUE(item);
    // Selecting in the tree must reach the document, from which the property panel then takes the
    // object to show.
    tree->setCurrentIndex(item->index());
    ASSERT_EQ(doc->selection(), title);

    auto *text = qobject_cast<QPlainTextEdit *>(designer->properties()->editorFor(QStringLiteral("Teks")));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->toPlainText(), doc->object(title)->text);
    // Without this the typed characters would go in at the cursor's initial position, while the
    // checks below expect them at the end of the text.
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral(" 2024"));
    EXPECT_TRUE(doc->object(title)->text.endsWith(QStringLiteral(" 2024")));
    EXPECT_TRUE(tree->itemFor(title)->text().endsWith(QStringLiteral(" 2024")));
    EXPECT_EQ(doc->undoStack()->count(), 1) << "typing into one field is one step";

    auto *left = qobject_cast<QDoubleSpinBox *>(designer->properties()->editorFor(QStringLiteral("Kiri (mm)")));
    ASSERT_TRUE(left);
    left->setValue(25);
    // The panel works in millimetres and the model in page pixels, so the value is converted on
    // the way and compared with a small tolerance.
    EXPECT_NEAR(doc->object(title)->rect.left(), 25 * kPixelsPerMm, 1e-9);

    // Clicking another object on the page shows its properties.
    const ItemRef field = findObject(*doc, QStringLiteral("IsiOMZET"));
    QTest::mouseClick(designer->canvas(), Qt::LeftButton, {}, onCanvas(onPage(field).center()));
    EXPECT_EQ(tree->currentIndex(), tree->itemFor(field)->index());
    // The panel now shows another object, so the editor is asked for again; the earlier pointer
    // belonged to the previous selection.
    text = qobject_cast<QPlainTextEdit *>(designer->properties()->editorFor(QStringLiteral("Teks")));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("[frxDBDataset1.\"RPOMZ\"]"));

    // The keyboard nudges and removes the selected object.
    const double x = doc->object(field)->rect.left();
    QTest::keyClick(designer->canvas(), Qt::Key_Right);
    EXPECT_EQ(doc->object(field)->rect.left(), x + 1);
    QTest::keyClick(designer->canvas(), Qt::Key_Delete);
    EXPECT_EQ(findObject(*doc, QStringLiteral("IsiOMZET")), ItemRef{});
    // After the deletion the selection falls back to the band that held the object, so it does not
    // keep pointing at an index that is gone or now belongs to a neighbour.
    EXPECT_EQ(doc->selection(), field.bandRef());
}

TEST_F(DesignerTest, TheToolBarAddsObjectsToTheSelectedBand)
{
    // Finds an action by its visible text, so the labels used below must match the tool bar
    // exactly; an unknown label gives null.
    const auto action = [&](const QString &text) -> QAction * {
        for (QAction *a : designer->findChildren<QAction *>()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    };
    const ItemRef footer = findBand(*doc, BandKind::PageFooter);
    doc->select(footer);
    const qsizetype objects = doc->band(footer)->objects.size();
    ASSERT_TRUE(action(QStringLiteral("Memo")));
    action(QStringLiteral("Memo"))->trigger();
    // By now the new memo is selected and not the footer. The line must go into that memo's band,
    // which is why the footer gains two objects.
    action(QStringLiteral("Garis"))->trigger(); // the band of the new memo
    EXPECT_EQ(doc->band(footer)->objects.size(), objects + 2);
    EXPECT_EQ(doc->object(doc->selection())->kind, TemplateObject::Kind::Line);

    ScriptedMessages script;
    // The blank report has no band, so there is nowhere to put a memo and the action must explain
    // this with a message. References obtained before this load no longer apply.
    doc->load(blankReport(), {});
    action(QStringLiteral("Memo"))->trigger();
    EXPECT_TRUE(script.last().startsWith(QStringLiteral("Tambahkan band lebih dulu")));
}

TEST_F(DesignerTest, ClosingWithUnsavedChangesAsksToSave)
{
    const QByteArray original = readFile(file);
    const ItemRef title = findObject(*doc, QStringLiteral("Judul1"));
    const auto edit = [&] {
        doc->editObject(title, QStringLiteral("teks"),
                        [](TemplateObject &o) { o.text = QStringLiteral("DAFTAR BARU"); });
    };
    {
        // Each step has its own message script, so the checks see only the messages of that step.
        ScriptedMessages script;
        designer->reject();
        EXPECT_TRUE(script.shown.isEmpty()) << "nothing changed, nothing asked";
        EXPECT_FALSE(designer->isVisible());
    }
    {
        designer->show();
        edit();
        EXPECT_TRUE(designer->windowTitle().endsWith(QStringLiteral(" *")));
        ScriptedMessages script;
        // The answer has to be set before closing, because the question is asked and answered
        // within reject().
        script.answer(QMessageBox::No);
        designer->reject();
        EXPECT_EQ(script.last(), QStringLiteral("Template laporan sudah diubah. Simpan perubahan?"));
        EXPECT_FALSE(designer->isVisible());
        // Answering No closes the window and leaves the file byte for byte as it was.
        EXPECT_EQ(readFile(file), original);
    }
    {
        // No new edit is made here: answering No only skipped the saving, and the document still
        // holds the changed title. That is why the question comes up again and Yes writes DAFTAR
        // BARU to the file.
        designer->show();
        ScriptedMessages script;
        script.answer(QMessageBox::Yes);
        designer->reject();
        EXPECT_FALSE(designer->isVisible());
        EXPECT_TRUE(readFile(file).contains("Text=\"DAFTAR BARU\""));
        // Saving marks the document as unchanged, which takes the asterisk off the title even
        // though the window is already hidden.
        EXPECT_FALSE(designer->windowTitle().endsWith(QStringLiteral(" *")));
    }
}
