// Saving templates from the layout editor: what the engine reads comes back
// the same, what it does not interpret is written back as it was, and an
// edit changes exactly the attributes it concerns.
#include "control_book_template.h"
#include "test_editor_support.h"

#include "report/editor_document.h"
#include "report/report_layout.h"
#include "report/report_output.h"
#include "report/template_reader.h"
#include "report/template_writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace editorfixtures;

namespace {

// A failed read is recorded with the reader's message, but the caller still runs on and gets a
// template without content. Callers that go on to index pages[0] therefore depend on XML that
// reads.
ReportTemplate readOrFail(const QByteArray &xml)
{
    TemplateReadResult r = readTemplate(xml, QStringLiteral("uji"));
    EXPECT_TRUE(r.report) << r.error.toStdString();
    return r.report ? std::move(*r.report) : ReportTemplate{};
}

// The outline line of the element whose Name is `name`.
QString outlineOf(const QStringList &outline, const QString &name)
{
    // The name has to be followed by a space or the end of the line, so looking for M does not
    // stop at Memo1. The space before Name= keeps DataSetName= from matching. The first hit in
    // document order wins; when nothing matches, the empty result makes the caller's check for
    // expected text fail.
    for (const QString &line : outline) {
        if (line.contains(QStringLiteral(" Name=") + name + QLatin1Char(' '))
            || line.endsWith(QStringLiteral(" Name=") + name))
            return line;
    }
    return {};
}

// Wraps fragments into the smallest complete template: `datasets` lands directly under the root,
// before the page, and `bands` directly inside Page1. Both are pasted in as they are, so they must
// be well-formed by themselves.
QByteArray onePage(const QByteArray &bands, const QByteArray &datasets = {})
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport Version=\"4.9.32\">" + datasets
           + "<TfrxReportPage Name=\"Page1\" PaperWidth=\"210\" PaperHeight=\"297\">" + bands
           + "</TfrxReportPage></TfrxReport>";
}

// Returns a reference into the template, so assigning through it edits the template itself. The
// template must have a page whose first band holds at least one object.
TemplateObject &firstObject(ReportTemplate &r)
{
    return r.pages[0].bands[0].objects[0];
}

} // namespace

// Each source goes through read, save, read and save again. The first save is compared with the
// source as an outline, the second with the first byte by byte: the writer may lay a file out in
// its own way once, but must then be stable.
TEST(TemplateSaving, UnchangedTemplatesSaveToTheSameElementsAndTheSameLayout)
{
    struct Source {
        QString what;
        QByteArray xml;
    };
    QList<Source> sources;
    // Without this stop an empty template folder would go unnoticed, because the loop would simply
    // have fewer sources to check.
    ASSERT_FALSE(shippedTemplates().isEmpty());
    for (const QString &name : shippedTemplates())
        sources.append({name, readFile(shippedFolder().filePath(name))});
    sources.append({QStringLiteral("control book as the office saves it"), fixtures::controlBookTemplate()});
    sources.append({QStringLiteral("template with unknown parts"), templateWithUnknownParts()});

    const ReportBindings data = fixtures::bindings(45);
    for (const Source &s : sources) {
        const ReportTemplate first = readOrFail(s.xml);
        const QByteArray saved = writeTemplate(first);
        EXPECT_EQ(xmlOutline(saved), xmlOutline(s.xml)) << s.what.toStdString();

        const ReportTemplate second = readOrFail(saved);
        EXPECT_EQ(describe(second), describe(first)) << s.what.toStdString();
        // The printed text is compared as well as the model, so a difference that only shows once
        // data is laid out is also caught.
        EXPECT_EQ(reportPlainText(layoutReport(second, data)), reportPlainText(layoutReport(first, data)))
            << s.what.toStdString();
        EXPECT_EQ(writeTemplate(second), saved) << s.what.toStdString() << ": a second save changes nothing";
    }
}

TEST(TemplateSaving, AnEditRewritesOnlyTheAttributesItChanged)
{
    EditorDocument doc;
    doc.load(readOrFail(templateWithUnknownParts()), {});
    // Page 0, band 1, object 0. The TfrxFutureBand between the title and the data band is not
    // counted as a band, which is why MasterData1 has index 1; the assertion on the name guards
    // this assumption.
    const ItemRef isi{0, 1, 0};
    ASSERT_EQ(doc.object(isi)->name, QStringLiteral("Isi"));
    doc.editObject(isi, QStringLiteral("ubah"), [](TemplateObject &o) {
        o.rect.moveLeft(12.5);
        o.text = QStringLiteral("NOPOK: [DataPajak.\"NOPOK\"]");
    });

    // The expectation is the source's own outline with one line altered. Comparing the complete
    // outline means that a lost comment, a reordered attribute or a touched neighbour fails the
    // test too.
    QStringList expected = xmlOutline(templateWithUnknownParts());
    for (QString &line : expected) {
        if (line.contains(QStringLiteral("TfrxMemoView Name=Isi "))) {
            line.replace(QStringLiteral("Left=0"), QStringLiteral("Left=12.5"));
            line.replace(QStringLiteral("Text=[DataPajak"), QStringLiteral("Text=NOPOK: [DataPajak"));
        }
    }
    EXPECT_EQ(xmlOutline(writeTemplate(doc.report())), expected);
}

// A changed value goes to the attribute the reader takes it from, in the
// spelling the file already uses.
TEST(TemplateSaving, ChangedValuesLandWhereTheReaderLooks)
{
    struct Case {
        const char *what;
        QByteArray xml;
        // Applied to the template after reading, as an edit would be, so the writer has to find
        // out by itself which attributes are affected.
        std::function<void(ReportTemplate &)> change;
        QString element; // its outline line must hold `present` and not `absent`
        QString present;
        QString absent;
    };
    // The memo element is deliberately left open: each case appends the attributes it is about,
    // and `end` closes both the memo and its band.
    const QByteArray memo =
        "<TfrxReportTitle Name=\"T\" Height=\"50\"><TfrxMemoView Name=\"M\" Width=\"50\" Height=\"10\" ";
    const QByteArray end = "/></TfrxReportTitle>";
    // Some expected values are converted. Pure blue becomes 16711680, which is 255 * 65536,
    // because blue sits in the high byte and red in the low one. 12 points become a Font.Height of
    // -16, since 12 * 96 / 72 = 16 pixels. Left, top and bottom frame sides together give 13, a
    // number even where the source had names. A line feed in a text is stored as carriage return
    // plus line feed. For the band, Rincian is looked up in the dataset list and both of its
    // attributes follow.
    const Case cases[] = {
        {"text kept as Memo.UTF8W", onePage(memo + "Memo.UTF8W=\"lama\"" + end),
         [](ReportTemplate &r) { firstObject(r).text = QStringLiteral("baru\nbaris \"dua\""); }, "M",
         QStringLiteral("Memo.UTF8W=baru\r\nbaris \"dua\""), QStringLiteral(" Text=")},
        {"a memo bound by DataField emptied", onePage(memo + "DataSet=\"frxDBDataset1\" DataField=\"NOPOK\"" + end),
         [](ReportTemplate &r) { firstObject(r).text.clear(); }, "M", QStringLiteral("Text="),
         QStringLiteral("DataField")},
        {"fill in the older Color attribute", onePage(memo + "Color=\"255\"" + end),
         [](ReportTemplate &r) { firstObject(r).fill = QColor(0, 0, 255); }, "M", QStringLiteral("Color=16711680"),
         QStringLiteral("Fill.BackColor")},
        {"font given as Font.Size",
         onePage(memo + "Font.Size=\"8\"" + end),
         [](ReportTemplate &r) { firstObject(r).font.pointSize = 12; },
         "M",
         QStringLiteral("Font.Height=-16"),
         {}},
        {"frame sides written as names",
         onePage(memo + "Frame.Typ=\"[ftLeft,ftTop]\"" + end),
         [](ReportTemplate &r) { firstObject(r).frame.sides |= kFrameBottom; },
         "M",
         QStringLiteral("Frame.Typ=13"),
         {}},
        {"decimal commas stay commas",
         onePage(memo + "Left=\"18,89765\"" + end),
         [](ReportTemplate &r) { firstObject(r).rect.moveLeft(20.5); },
         "M",
         QStringLiteral("Left=20,5"),
         {}},
        {"alignment and wrapping",
         onePage(memo + "HAlign=\"haCenter\" WordWrap=\"False\"" + end),
         [](ReportTemplate &r) {
             firstObject(r).hAlign = HAlign::Right;
             firstObject(r).wordWrap = true;
             // The source has no attribute for the vertical alignment, so one must be added. The
             // expected text still wants HAlign and WordWrap side by side, so the addition may not
             // be put between them; its value is checked by the comparison after rereading.
             firstObject(r).vAlign = VAlign::Bottom;
         },
         "M",
         QStringLiteral("HAlign=haRight WordWrap=True"),
         {}},
        {"band bound through the dataset list",
         onePage("<TfrxMasterData Name=\"D\" Height=\"20\" DataSet=\"frxDBDataset4\" DataSetName=\"frxDBDataset4\"/>",
                 "<Datasets><item DataSet=\"frxDBDataset1\" DataSetName=\"Rincian\"/></Datasets>"),
         [](ReportTemplate &r) { r.pages[0].bands[0].dataSet = QStringLiteral("Rincian"); },
         "D",
         QStringLiteral("DataSet=frxDBDataset1 DataSetName=Rincian"),
         {}},
        {"page turned to landscape on letter paper",
         onePage("<TfrxReportTitle Name=\"T\" Height=\"50\"/>"),
         [](ReportTemplate &r) { r.pages[0].paperMm = QSizeF(279.4, 215.9); },
         "Page1",
         QStringLiteral("PaperWidth=279.4 PaperHeight=215.9"),
         {}},
    };
    for (const Case &c : cases) {
        ReportTemplate edited = readOrFail(c.xml);
        c.change(edited);
        const QByteArray saved = writeTemplate(edited);
        // Rereading shows that the value went where the reader looks: had it been written to an
        // attribute that another one overrides, the old value would come back here.
        EXPECT_EQ(describe(readOrFail(saved)), describe(edited)) << c.what;
        const QString line = outlineOf(xmlOutline(saved), c.element);
        EXPECT_TRUE(line.contains(c.present)) << c.what << ": " << line.toStdString();
        // Every string contains the empty string, so without this condition the cases that leave
        // `absent` empty would fail.
        if (!c.absent.isEmpty()) {
            EXPECT_FALSE(line.contains(c.absent)) << c.what << ": " << line.toStdString();
        }
    }
}

TEST(TemplateSaving, ANewReportMadeInTheEditorReadsBackAndPrints)
{
    EditorDocument doc;
    doc.load(blankReport(), {});
    // References are page, band and object indexes, not pointers. `title` and `data` are used
    // again below, so adding the later bands must leave the positions of the earlier ones
    // unchanged.
    const ItemRef title = doc.addBand(0, BandKind::ReportTitle);
    const ItemRef data = doc.addBand(0, BandKind::MasterData, title);
    const ItemRef footer = doc.addBand(0, BandKind::PageFooter, data);

    const ItemRef heading = doc.addObject(title, TemplateObject::Kind::Memo);
    doc.editObject(heading, QStringLiteral("judul"), [](TemplateObject &o) {
        // The quotes and the line break have to be escaped inside an XML attribute; a literal line
        // break there would be read back as a space.
        o.text = QStringLiteral("DAFTAR \"WAJIB PAJAK\"\n[frxDBvDataset.\"JUDUL\"]");
        o.rect = QRectF(0, 0, 400, 40);
        o.font = FontSpec{QStringLiteral("Courier New"), 12, true, true, true, false, QColor(128, 0, 0)};
        o.hAlign = HAlign::Center;
        o.vAlign = VAlign::Center;
        o.frame = FrameSpec{kFrameTop | kFrameBottom, 2.5, QColor(0, 0, 255)};
        o.fill = QColor(230, 230, 230);
    });
    doc.addObject(title, TemplateObject::Kind::Line);
    const ItemRef shape = doc.addObject(title, TemplateObject::Kind::Shape);
    doc.editObject(shape, QStringLiteral("bentuk"),
                   [](TemplateObject &o) { o.shape = TemplateObject::Shape::Ellipse; });
    const ItemRef field = doc.addObject(data, TemplateObject::Kind::Memo);
    doc.editObject(field, QStringLiteral("isi"), [](TemplateObject &o) {
        o.text = QStringLiteral("[frxDBDataset1.\"bnama\"]");
        o.rect.setWidth(300);
    });
    doc.addObject(footer, TemplateObject::Kind::Memo);
    doc.editPage({0}, QStringLiteral("margin"), [](TemplatePage &p) { p.leftMarginMm = 25; });

    const ReportTemplate reread = readOrFail(writeTemplate(doc.report()));
    EXPECT_EQ(describe(reread), describe(doc.report()));

    // Printing the reread template checks that the bracketed expressions still work: the JUDUL
    // placeholder must come out as the title from the bound data, after the line break typed in
    // the editor.
    const QStringList texts = fixtures::allTexts(layoutReport(reread, fixtures::bindings(3)));
    EXPECT_TRUE(texts.contains(QStringLiteral("DAFTAR \"WAJIB PAJAK\"\nBUKU KENDALI PAJAK HOTEL")));
    EXPECT_TRUE(texts.contains(fixtures::nameOf(2)));
}

TEST(TemplateSaving, AFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    QString error;
    // The folders tidak/ada do not exist in the fresh temporary directory, so the file cannot be
    // opened as long as the writer does not create missing folders.
    EXPECT_FALSE(writeTemplateFile(blankReport(), dir.filePath(QStringLiteral("tidak/ada/laporan.fr3")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Template laporan tidak dapat disimpan"))) << error.toStdString();
}

TEST(TemplateSaving, NewObjectsOfADotMatrixTemplateAreDotMatrixObjects)
{
    EditorDocument doc;
    doc.load(readOrFail("<TfrxReport DotMatrixReport=\"True\"><TfrxDMPPage Name=\"Page1\">"
                        "<TfrxReportTitle Name=\"T\" Height=\"34\"/></TfrxDMPPage></TfrxReport>"),
             {});
    // An object index of -1 addresses the band itself, here the title band, which is the parent
    // for the new object.
    doc.addObject({0, 0, -1}, TemplateObject::Kind::Memo);
    doc.addObject({0, 0, -1}, TemplateObject::Kind::Line);
    const QStringList outline = xmlOutline(writeTemplate(doc.report()));
    // Six spaces mean depth three, under report, page and band, so the check covers the nesting as
    // well as the element name. Memo1 and Line1 are names the document gave to the new objects.
    EXPECT_TRUE(outlineOf(outline, QStringLiteral("Memo1")).startsWith(QStringLiteral("      TfrxDMPMemoView ")));
    EXPECT_TRUE(outlineOf(outline, QStringLiteral("Line1")).startsWith(QStringLiteral("      TfrxDMPLineView ")));
    EXPECT_TRUE(outlineOf(outline, QStringLiteral("Page1")).startsWith(QStringLiteral("  TfrxDMPPage ")));
}
