// The preview grid window: its columns, the hand-over from a printing
// window, printing through the engine, the spreadsheet export and the
// keep-window rule of "&Keluar".
#include "control_book_template.h"
#include "report_fixtures.h"

#include "report/freportprintgrid.h"
#include "report/report_fonts.h"
#include "report/report_preview.h"
#include "report/tampil_grid_laporan.h"

#include "scripted_messages.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

const QString kTemplate = QStringLiteral("Laporan Buku kendali.fr3");

// Each row needs at least as many values as there are fields, since the inner loop indexes it by
// field. The caller owns the model; the tests hand the grid a raw pointer to it, so they keep it
// alive in a local for as long as the grid uses it.
std::unique_ptr<QStandardItemModel> modelOf(const QStringList &fields, const QList<QVariantList> &rows)
{
    auto model = std::make_unique<QStandardItemModel>(int(rows.size()), int(fields.size()));
    model->setHorizontalHeaderLabels(fields);
    for (int r = 0; r < rows.size(); ++r) {
        // setData stores under the edit role and keeps the variant's own type, so a qlonglong
        // stays a number and a QDate a date. The export test relies on that.
        for (int c = 0; c < fields.size(); ++c)
            model->setData(model->index(r, c), rows[r][c]);
    }
    return model;
}

// The report rows as a query gives them: numbers, text, money, dates.
std::unique_ptr<QStandardItemModel> taxModel(int rows)
{
    QList<QVariantList> data;
    // The day runs from 1 to 28 and starts over, which keeps the date valid for any row count: row
    // 27 gives 28 January, row 28 gives 1 January again.
    for (int i = 0; i < rows; ++i)
        data.append({qlonglong(5000 + i), nameOf(i), districtOf(i, rows), taxOf(i), QDate(2024, 1, 1 + i % 28)});
    return modelOf({"NOPOK", "BNAMA", "KEC", "PAJAK", "TGL"}, data);
}

// One row of title data, bound beside the report rows as a second data set. TGLSPT is plain text
// here, not a date.
std::unique_ptr<QStandardItemModel> headerModel()
{
    return modelOf({"JUDUL", "TGLSPT", "PETUGAS"}, {{"BUKU KENDALI PAJAK HOTEL", "5/01/24", "Sri"}});
}

QStringList columnHeaders(const QTableView *view)
{
    QStringList headers;
    const QAbstractItemModel *model = view->model();
    // The count comes from the header view, so a column the view failed to drop or add on a
    // rebuild shows up in the list. A view without a model gives an empty list.
    for (int c = 0; model && c < view->horizontalHeader()->count(); ++c)
        headers << model->headerData(c, Qt::Horizontal).toString();
    return headers;
}

// A host that records what the grid asks of the main window.
struct RecordingHost {
    QStringList closedExcept;
    QStringList templates;
    QStringList status;
    QList<QWidget *> raised;
    QString dataFolder;
    QString outfile;

    // The callbacks capture this, so the recorder must stay at its address and outlive every
    // window given the host. The two folders are read when the grid asks for them, not when the
    // host is made.
    ReportWindowHost host()
    {
        ReportWindowHost h;
        h.closeOtherForms = [this](const QString &keep) { closedExcept << keep; };
        h.setCurrentTemplate = [this](const QString &name) { templates << name; };
        h.statusMessage = [this](const QString &text) { status << text; };
        h.bringToFront = [this](QWidget *w) { raised << w; };
        h.dataFolder = [this] { return dataFolder; };
        h.outfileFolder = [this] { return outfile; };
        return h;
    }
};

class PreviewGrid : public ::testing::Test {
protected:
    // Windows a test left open.
    void TearDown() override
    {
        // Grids declared inside a test body are gone by now; what is left are windows made on the
        // heap. They are deleted here while the recorder, which their host callbacks point to,
        // still exists.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Tfreportprintgrid *>(w) || qobject_cast<ReportPreview *>(w))
                delete w;
        }
        // No event loop runs between tests, so objects waiting on deleteLater would stay alive
        // into the next one unless their deletion is delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QTemporaryDir dir;
    RecordingHost recorder;
};

TEST_F(PreviewGrid, ShowsOneColumnPerFieldAndRebuildsThemWhenReused)
{
    auto rows = taxModel(5);
    // No window to keep is named in this call, and the grid then passes its own object name to
    // closeOtherForms, as the check on closedExcept shows.
    Tfreportprintgrid *grid = TampilGridLaporan({{reportnames::kRows, rows.get()}}, kTemplate, recorder.host());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->objectName(), QStringLiteral("freportprintgrid"));
    EXPECT_EQ(grid->windowTitle(), QStringLiteral("Data Pendaftaran WP/WR"));
    QTableView *view = grid->findChild<QTableView *>(QStringLiteral("cxGrid1DBTableView1"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(columnHeaders(view), (QStringList{"NOPOK", "BNAMA", "KEC", "PAJAK", "TGL"}));
    EXPECT_EQ(view->model()->rowCount(), 5);
    EXPECT_EQ(recorder.closedExcept, QStringList{"freportprintgrid"});
    EXPECT_EQ(recorder.templates, QStringList{kTemplate});

    // A data-card window prints again and keeps itself open.
    QWidget card;
    // The last argument of the next call refers to the window by this object name, so the two
    // strings must match.
    card.setObjectName(QStringLiteral("Formcetakkartudata"));
    card.show();
    Tfreportprintgrid *again = TampilGridLaporan({{reportnames::kRows, rows.get()}}, QStringLiteral("omset.fr3"),
                                                 recorder.host(), QStringLiteral("Formcetakkartudata"));
    EXPECT_EQ(again, grid) << "the open window is reused";
    EXPECT_EQ(recorder.closedExcept.size(), 1) << "the kept window is open, so nothing is closed";
    EXPECT_EQ(columnHeaders(view), (QStringList{"NOPOK", "BNAMA", "KEC", "PAJAK", "TGL"})) << "no field shown twice";
    EXPECT_EQ(grid->templateName(), QStringLiteral("omset.fr3"));

    // headed as the rows name their fields (the same on either engine where they are read)
    auto other = modelOf({"kode", "Uraian"}, {{1, "a"}});
    // The same window goes from five columns to two, and the headings keep the case of the model's
    // labels.
    TampilGridLaporan({{reportnames::kRows, other.get()}}, kTemplate, recorder.host());
    EXPECT_EQ(columnHeaders(view), (QStringList{"kode", "Uraian"}));
}

// Every column is as wide as its heading and its values: none is cut to a
// width of its own.
TEST_F(PreviewGrid, EachColumnShowsItsHeadingAndValuesWhole)
{
    // The columns differ in what sets their width: in AYT the heading is longer than the values
    // "1" and "2", while in NMREKENING the longest value outgrows the heading.
    auto rows = modelOf({"AYT", "TARGETANGGARAN", "NMREKENING", "rekening"},
                        {{1, qlonglong(83000000), "Pajak Sarang Burung Walet", "1.20.5.0.0.1.0.4.1.1.9"},
                         {2, qlonglong(4000), "Pajak Hotel", "1.20.5.0.0.1.0.4.1.1.1"}});
    Tfreportprintgrid *grid = TampilGridLaporan({{reportnames::kRows, rows.get()}}, kTemplate, recorder.host());
    ASSERT_NE(grid, nullptr);
    grid->resize(1100, 600);
    grid->show();
    // Showing the window and running its pending events lets the layout settle before the widths
    // are read.
    QCoreApplication::processEvents();
    QTableView *view = grid->gridView();
    const QFontMetrics heading(view->horizontalHeader()->font());
    const QFontMetrics text(view->font());
    // The text as the grid displays it, not as stored: 83000000 appears with dots between the
    // thousands, so ten characters have to fit instead of eight.
    const QString longest[] = {"1", "83.000.000", "Pajak Sarang Burung Walet", "1.20.5.0.0.1.0.4.1.1.9"};
    for (int c = 0; c < 4; ++c) {
        const QString name = view->model()->headerData(c, Qt::Horizontal).toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_GE(view->columnWidth(c), heading.horizontalAdvance(name));
        EXPECT_GE(view->columnWidth(c), text.horizontalAdvance(longest[c]));
    }
}

TEST_F(PreviewGrid, PrintCepatButtonIsHiddenUntilACallerAsks)
{
    auto rows = taxModel(1);
    Tfreportprintgrid *grid = TampilGridLaporan({{reportnames::kRows, rows.get()}}, kTemplate, recorder.host());
    auto *button = grid->findChild<QPushButton *>(QStringLiteral("cxButton3"));
    ASSERT_NE(button, nullptr);
    // isHidden tells whether the button itself was hidden. isVisible would also depend on whether
    // the window around it is on screen.
    EXPECT_TRUE(button->isHidden());
    // The final argument asks for the button. The call reuses the open window, so the pointer
    // found above still refers to the same button.
    TampilGridLaporan({{reportnames::kRows, rows.get()}}, kTemplate, recorder.host(), {}, true);
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->text(), QStringLiteral("Print Cepat "));
}

TEST_F(PreviewGrid, CetakLaporanPrintsTheTemplateOverTheBoundRows)
{
    // The template has to be in the data folder before btcetakClick, which looks it up there by
    // name.
    writeTemplate(dir.path(), kTemplate, controlBookTemplate());
    recorder.dataFolder = dir.path();
    auto rows = taxModel(120);
    auto header = headerModel();
    Tfreportprintgrid grid(recorder.host());
    grid.setReportData({{reportnames::kRows, rows.get()}, {reportnames::kHeader, header.get()}});
    grid.setTemplateName(kTemplate);

    // A QPointer turns null when its object is destroyed, which lets the end of the test see the
    // deletion; a raw pointer would dangle.
    QPointer<ReportPreview> preview = grid.btcetakClick();
    ASSERT_NE(preview, nullptr);
    const QStringList texts = allTexts(preview->document());
    EXPECT_TRUE(texts.contains(QStringLiteral("BUKU KENDALI PAJAK HOTEL")));
    // One name per row: 120 matches mean that no row was lost or printed twice over the page
    // breaks.
    EXPECT_EQ(texts.filter(QStringLiteral("Wajib Pajak ")).size(), 120);
    // nothing to say where the machine has the template's faces
    if (QFontDatabase::hasFamily(printedFamily(QStringLiteral("Arial"))))
        EXPECT_TRUE(recorder.status.isEmpty());
    else
        EXPECT_EQ(recorder.status.size(), 1);
    preview->close();
    // Closing only schedules the deletion. It takes effect once the deferred event is delivered,
    // so the null check has to come after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(preview.isNull()) << "the preview deletes itself";
}

TEST_F(PreviewGrid, CetakLaporanWithoutTheTemplateFilePrintsTheDefaultLayoutAndSaysSo)
{
    // The temporary folder is empty, so a lookup of omset.fr3 finds nothing.
    recorder.dataFolder = dir.path();
    auto rows = taxModel(3);
    Tfreportprintgrid grid(recorder.host());
    grid.setReportData({{reportnames::kRows, rows.get()}});
    grid.setTemplateName(QStringLiteral("omset.fr3"));
    ReportPreview *preview = grid.btcetakClick();
    ASSERT_NE(preview, nullptr);
    // Rows count from 0, so nameOf(2) belongs to the last of the three and shows that the default
    // layout ran to the end of the data.
    EXPECT_TRUE(allTexts(preview->document()).contains(nameOf(2)));
    ASSERT_EQ(recorder.status.size(), 1);
    EXPECT_TRUE(recorder.status[0].contains(QStringLiteral("omset.fr3")));
}

TEST_F(PreviewGrid, CetakLaporanNamesAFaceTheMachineLacksOnceInTheStatusLine)
{
    const QString lacking = QStringLiteral("Huruf Kantor Tanpa Kembaran");
    // Builds one text field of the template. The entity &#34; is a double quote inside an XML
    // attribute, so the parsed text reads [frxDBDataset1."BNAMA"].
    const auto memo = [](const char *name, int top, const QString &face) {
        return QStringLiteral("<TfrxMemoView Name=\"%1\" Left=\"0\" Top=\"%2\" Width=\"300\" Height=\"18\" "
                              "Font.Name=\"%3\" Font.Height=\"-13\" Text=\"[frxDBDataset1.&#34;BNAMA&#34;]\"/>")
            .arg(QLatin1String(name))
            .arg(top)
            .arg(face);
    };
    // Three fields ask for the missing face, the third in capitals. At tops 0, 20 and 40 and 18
    // high, the last ends at 58 and fits the band height of 60.
    const QString xml = QStringLiteral("<TfrxReport><TfrxReportPage Name=\"P\" PaperWidth=\"210\" "
                                       "PaperHeight=\"297\"><TfrxMasterData Name=\"MD\" Height=\"60\" "
                                       "DataSet=\"frxDBDataset1\">%1%2%3</TfrxMasterData></TfrxReportPage>"
                                       "</TfrxReport>")
                            .arg(memo("A", 0, lacking), memo("B", 20, lacking), memo("C", 40, lacking.toUpper()));
    writeTemplate(dir.path(), kTemplate, xml.toUtf8());
    recorder.dataFolder = dir.path();
    // 40 rows with three fields each make 120 uses of the missing face, which must still give a
    // single status message.
    auto rows = taxModel(40);
    Tfreportprintgrid grid(recorder.host());
    grid.setReportData({{reportnames::kRows, rows.get()}});
    grid.setTemplateName(kTemplate);
    grid.show();
    // The click goes through the real button, so its connection is tested as well. That leaves no
    // return value, and the preview is looked up among the grid's children instead.
    QTest::mouseClick(grid.findChild<QPushButton *>(QStringLiteral("btcetak")), Qt::LeftButton);
    ASSERT_EQ(grid.findChildren<ReportPreview *>().size(), 1) << "the preview opens";
    ASSERT_EQ(recorder.status.size(), 1);
    // Counting without regard to case means the capitalised spelling would show as a second
    // mention if it were treated as another face.
    EXPECT_EQ(recorder.status[0].count(lacking, Qt::CaseInsensitive), 1) << recorder.status[0].toStdString();
    EXPECT_TRUE(recorder.status[0].contains(QStringLiteral("tidak terpasang"))) << recorder.status[0].toStdString();
}

TEST_F(PreviewGrid, ExportWritesTheRowsAsCellsAndNamesTheFile)
{
    // An xlsx file is a zip archive, and its cells are read back further down.
    ASSERT_TRUE(haveUnzip()) << "unzip is missing (scripts/packages.sh installs it)";
    ScriptedMessages answers;
    recorder.outfile = dir.filePath(QStringLiteral("Outfile"));
    auto rows = taxModel(30);
    // The heading takes sheet row 1, so model row r lands on sheet row r + 2: this cell becomes B4
    // and the Decimal below, in model row 3, becomes D5.
    rows->setData(rows->index(2, 1), QStringLiteral("007"));
    rows->setData(rows->index(3, 3), QVariant::fromValue(Decimal(12345)));
    Tfreportprintgrid grid(recorder.host());
    grid.setReportData({{reportnames::kRows, rows.get()}});
    // The spy must be connected before the export runs, or the signal would be missed.
    QSignalSpy exported(&grid, &Tfreportprintgrid::exported);

    const QString path = grid.cxButton5Click();
    EXPECT_EQ(path, QDir(recorder.outfile).filePath(QStringLiteral("Export_reporttemplate.xlsx")));
    ASSERT_EQ(exported.size(), 1);
    EXPECT_EQ(exported[0][0].toString(), path);
    ASSERT_EQ(recorder.status.size(), 1);
    EXPECT_EQ(recorder.status[0], "Data diekspor ke " + QDir::toNativeSeparators(path));
    EXPECT_EQ(answers.texts(), QStringList{recorder.status[0]}) << "a message names the file too";

    // Each cell is a pair: whether it is stored as a number, and its content as text.
    const auto cells = sheetCells(path);
    EXPECT_EQ(cells.value("A1"), qMakePair(false, QStringLiteral("NOPOK")));
    EXPECT_EQ(cells.value("E1"), qMakePair(false, QStringLiteral("TGL")));
    for (int i = 0; i < 30; ++i) {
        const QString row = QString::number(i + 2);
        EXPECT_EQ(cells.value("A" + row), qMakePair(true, QString::number(5000 + i))) << "numbers stay numbers";
        // Row 2 had its name replaced by "007" above and is checked separately after the loop; the
        // same goes for row 3 and its tax value.
        if (i != 2) {
            EXPECT_EQ(cells.value("B" + row), qMakePair(false, nameOf(i)));
        }
        if (i != 3) {
            EXPECT_TRUE(cells.value("D" + row).first) << "a NUMERIC as text is still a number";
        }
        EXPECT_TRUE(cells.value("E" + row).first) << "dates are date serials";
    }
    EXPECT_EQ(cells.value("B4"), qMakePair(false, QStringLiteral("007"))) << "codes keep their leading zeros";
    EXPECT_EQ(cells.value("D5"), qMakePair(true, QStringLiteral("12345")));
    // Compared as numbers, so a different way of writing the same amount does not matter.
    EXPECT_EQ(cells.value("D2").second.toDouble(), taxOf(0).toDouble());
    // Thirty rows fill sheet rows 2 to 31, so nothing may stand in row 32.
    EXPECT_FALSE(cells.contains("A32"));

    // A second export replaces the file.
    EXPECT_EQ(grid.cxButton5Click(), path);
}

TEST_F(PreviewGrid, ExportToAFolderThatCannotBeWrittenShowsTheError)
{
    ScriptedMessages answers;
    // A file in the folder's place makes the export fail for any user, whereas folder permissions
    // would not stop an administrator account.
    QFile blocker(dir.filePath(QStringLiteral("Outfile")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    recorder.outfile = blocker.fileName();
    auto rows = taxModel(2);
    Tfreportprintgrid grid(recorder.host());
    grid.setReportData({{reportnames::kRows, rows.get()}});
    // A failed export returns an empty path and reports through the error message alone; the
    // status line stays untouched.
    EXPECT_TRUE(grid.cxButton5Click().isEmpty());
    ASSERT_EQ(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0].kind, messages::Kind::Error);
    EXPECT_TRUE(answers.shown[0].text.contains("(folder " + blocker.fileName() + ")"))
        << answers.shown[0].text.toStdString();
    EXPECT_TRUE(recorder.status.isEmpty());
}

TEST_F(PreviewGrid, KeluarBringsTheDataCardWindowForwardThenCloses)
{
    // Just the first case raises a window: in the second the data-card window exists but is not
    // shown, and in the third a visible window has a different name.
    for (const auto &[name, cardOpen] :
         {std::pair{"Formcetakkartudata", true}, {"Formcetakkartudata", false}, {"Formcetakkartupenetapan", true}}) {
        SCOPED_TRACE(name);
        recorder.raised.clear();
        QWidget card;
        card.setObjectName(QString::fromLatin1(name));
        card.setVisible(cardOpen);
        // Allocated on the heap because the window deletes itself on closing; a grid on the stack
        // would be destroyed twice.
        QPointer<Tfreportprintgrid> grid = new Tfreportprintgrid(recorder.host());
        grid->show();
        QTest::mouseClick(grid->findChild<QPushButton *>(QStringLiteral("cxButton4")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(grid.isNull()) << "the window frees itself";
        EXPECT_EQ(recorder.raised, cardOpen ? QList<QWidget *>{&card} : QList<QWidget *>{});
    }
}

// Fills itself in portions, as a query model does.
class LazyModel : public QAbstractTableModel {
public:
    // Reports just the rows loaded so far, so a reader that does not fetch sees an empty model at
    // first. Valid parents have no rows, as the model is a flat table.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : loaded_; }
    int columnCount(const QModelIndex & = {}) const override { return 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return index.column() == 0 ? QVariant(index.row()) : QVariant(QStringLiteral("r%1").arg(index.row()));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? QStringLiteral("nomor") : QStringLiteral("nama");
    }
    // Ten portions of 100 reach the limit: at 900 there is one more to fetch, at 1000 there is
    // none.
    bool canFetchMore(const QModelIndex &) const override { return loaded_ < 1000; }
    void fetchMore(const QModelIndex &) override
    {
        // Qt wants the insertion announced before the row count changes, with the last row
        // included in the range: the first portion is rows 0 to 99.
        beginInsertRows({}, loaded_, loaded_ + 99);
        loaded_ += 100;
        endInsertRows();
    }

private:
    int loaded_ = 0;
};

TEST(ModelDataSet, FetchesEveryRowAndMatchesFieldsInAnyCase)
{
    LazyModel model;
    const ModelDataSet rows(&model);
    // The model starts with no rows, so 1000 is reached only if fetching repeats until
    // canFetchMore says no; a single fetch would give 100.
    EXPECT_EQ(rows.rowCount(), 1000);
    EXPECT_EQ(rows.fieldNames(), (QStringList{"nomor", "nama"}));
    EXPECT_EQ(rows.fieldIndex(QStringLiteral("NAMA")), 1);
    EXPECT_EQ(rows.fieldIndex(QStringLiteral("alamat")), -1);
    EXPECT_EQ(rows.value(999, QStringLiteral("Nama")), QVariant(QStringLiteral("r999")));
    // Row 1000 is one past the last, 999, and yields an invalid QVariant.
    EXPECT_FALSE(rows.value(1000, 0).isValid());
}

} // namespace
