/*
 * Drives the editors of six reference tables, and the signatory grid in the officials' window,
 * through their grids and buttons. A test opens an editor through the window factory, types into
 * cells or clicks, then compares the dataset's state, the messages recorded in script and the rows
 * read back by SQL. The two buttons change their role with the dataset: btnBaru starts a row while
 * browsing and saves an open one, btnHapus deletes while browsing and cancels an open row. The
 * same click therefore means different things depending on what came before it, so the order of
 * steps matters.
 */
#include "register_fixture.h"
#include "save_race.h"

#include "common/decimal.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "db/signatory.h"
#include "register/choice_delegate.h"
#include "register/data_card_header.h"
#include "register/reference_editors.h"
#include "register/register_windows.h"
#include "ui/access_guard.h"
#include "ui/dataset_grid_model.h"
#include "ui/window_factory.h"

#include <QPushButton>

namespace {

// What the operator fills in each editor: the name and, where the table
// needs it, one more column.
struct EditorCase {
    // The name the window factory knows the editor by.
    const char *window;
    const char *caption;
    const char *table;
    const char *nameColumn;
    // Filled in every row of kEditors. The add test puts this column in its SELECT without a null
    // check, so a new row has to fill it too.
    const char *otherColumn = nullptr;
    const char *otherValue = nullptr;
};

// One row per editor; a new editor is covered by adding its row. The last value is compared as
// text after being read back, so it must survive storage unchanged: "01" fits a text column, while
// a numeric one would return "1".
const EditorCase kEditors[] = {
    {"formpejabat", "Data Pejabat", "pejabat", "refpejabat_nama", "refpejabat_nip", "19700101"},
    {"formlokasi", "Data Lokasi", "reflokasi", "reflokasi_nama", "reflokasi_kdloku", "01"},
    {"formkawasan", "Data Kawasan", "refkawasan", "refkawasan_nama", "refkawasan_lokasi", "PUSAT"},
    {"formjalan", "Data Jalan", "tabjalan", "NMJLN", "KODE", "901"},
    {"formrekening", "Data Rekening", "refrekening", "refrekening_nama", "JEN", "7"},
    {"formindeks", "Data Indeks", "indek", "refindeks_nama", "refindeks_prd", "2024"},
};

int columnOf(const ReferenceEditor *editor, const QString &field)
{
    // Finds a column by its field, so the tests do not depend on the order of the grid's columns.
    // Case is ignored.
    const auto *model = editor->findChild<DatasetGridView *>("cxGrid1")->gridModel();
    for (int c = 0; c < model->columns().size(); ++c)
        if (model->columns()[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    // No such field. An index made with column -1 is invalid in Qt, so a cell access with it
    // reaches nothing.
    return -1;
}

class ReferenceEditors : public RegisterTest {
protected:
    ReferenceEditor *openEditor(const QString &window)
    {
        // Runs at every opening, before make, so the factory knows the window's name. Tests that
        // open several editors register repeatedly.
        registerRegisterWindows();
        auto *editor = qobject_cast<ReferenceEditor *>(window_factory::make(window));
        // Null when the factory gives no ReferenceEditor under that name; the caller gets the null
        // and nothing is shown.
        if (editor)
            track(editor)->show();
        return editor;
    }
    // By name and not by type alone, since the officials' window holds a second DatasetGridView.
    static DatasetGridView *grid(ReferenceEditor *e) { return e->findChild<DatasetGridView *>("cxGrid1"); }
    static QPushButton *button(ReferenceEditor *e, const char *name) { return e->findChild<QPushButton *>(name); }
};
INSTANTIATE_ON_ENGINES(ReferenceEditors);

} // namespace

TEST_P(ReferenceEditors, EachEditorAddsChangesAndDeletesARow)
{
    for (const EditorCase &c : kEditors) {
        SCOPED_TRACE(c.window);
        const QString table = QString::fromLatin1(c.table);
        // Counted before the editor opens. The checks below are relative to it, so rows already in
        // the table do no harm.
        const qlonglong before = scalar("SELECT COUNT(*) FROM " + table).toLongLong();
        ReferenceEditor *editor = openEditor(c.window);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), c.caption);
        EXPECT_EQ(status(), QString::number(before) + " Data ditampilkan");
        QPushButton *baru = button(editor, "btnBaru");
        QPushButton *hapus = button(editor, "btnHapus");

        baru->click();
        EXPECT_EQ(editor->zqdata()->state(), Dataset::State::Insert);
        EXPECT_EQ(baru->text(), "&Simpan");
        EXPECT_EQ(hapus->text(), "&Batal");
        // The grid puts the cursor on the new row, so its position is read from there and not
        // assumed.
        const int row = grid(editor)->currentIndex().row();
        // The apostrophe would break an SQL statement that had the name pasted into its text, so
        // the save has to pass it as a value.
        typeIntoCell(grid(editor), row, columnOf(editor, c.nameColumn), "NAMA O'BARU");
        typeIntoCell(grid(editor), row, columnOf(editor, c.otherColumn), c.otherValue);
        baru->click();
        EXPECT_EQ(baru->text(), "&Baru");
        // Looks up the second column by the name, so one read proves that both cells were saved in
        // the same row.
        const QString byName = QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(c.otherColumn, table, c.nameColumn);
        EXPECT_EQ(scalar(byName, {"NAMA O'BARU"}).toString(), c.otherValue);

        // Typing into a saved row opens it for editing without a button; the next click on btnBaru
        // then saves.
        typeIntoCell(grid(editor), row, columnOf(editor, c.nameColumn), "NAMA UBAH");
        EXPECT_EQ(editor->zqdata()->state(), Dataset::State::Edit);
        baru->click();
        EXPECT_EQ(scalar(byName, {"NAMA UBAH"}).toString(), c.otherValue);
        // Still one row more than at the start: the change updated the row and did not insert
        // another.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM " + table).toLongLong(), before + 1);

        script.shown.clear();
        // The dataset is browsing again, so this click deletes. The question gets a yes, as no
        // other answer was prepared.
        hapus->click();
        EXPECT_EQ(script.texts(), QStringList{"Yakin menghapus data?"});
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM " + table).toLongLong(), before);
        // the count is the one of the opening
        EXPECT_EQ(status(), QString::number(before) + " Data ditampilkan");

        closeWindow(editor);
        EXPECT_EQ(status(), "");
    }
}

TEST_P(ReferenceEditors, ARowWithoutANameIsNeverSaved)
{
    ReferenceEditor *editor = openEditor("formindeks");
    DatasetGridView *view = grid(editor);
    // Written past the open editor, so the refresh below is needed to bring the row into its grid.
    runSql(recordDb(), "INSERT INTO indek (refindeks_nama) VALUES ('ADA')");
    editor->zqdata()->refresh();

    // by the save button
    button(editor, "btnBaru")->click();
    const int newRow = view->currentIndex().row();
    typeIntoCell(view, newRow, columnOf(editor, "refindeks_prd"), "2024");
    // The year is filled but the name is not. The refusal leaves the dataset in Insert, so what
    // was typed is kept for the operator to complete.
    button(editor, "btnBaru")->click();
    EXPECT_EQ(script.last(), "Nama jenis biaya tidak boleh kosong");
    EXPECT_EQ(editor->zqdata()->state(), Dataset::State::Insert);

    // by leaving the row: the grid stays on it
    script.shown.clear();
    // Moving to another row tries to save the open one first. The save is refused, so the grid has
    // to undo the move, or the cursor would stand on one row while the dataset still holds
    // another.
    view->setCurrentIndex(view->model()->index(0, 0));
    EXPECT_EQ(script.texts(), QStringList{"Nama jenis biaya tidak boleh kosong"});
    EXPECT_EQ(view->currentIndex().row(), newRow);
    EXPECT_EQ(editor->zqdata()->state(), Dataset::State::Insert);

    // blanking the name of a saved row is refused too, and cancel restores it
    button(editor, "btnHapus")->click();
    // A single space counts as an empty name. The click before this one cancelled the unsaved new
    // row, so row 0 is the saved one.
    typeIntoCell(view, 0, columnOf(editor, "refindeks_nama"), " ");
    button(editor, "btnBaru")->click();
    EXPECT_EQ(script.last(), "Nama jenis biaya tidak boleh kosong");
    button(editor, "btnHapus")->click();
    EXPECT_EQ(view->model()->index(0, columnOf(editor, "refindeks_nama")).data().toString(), "ADA");
    // Neither refused attempt reached the table: it holds just the row inserted at the start.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM indek").toInt(), 1);
    EXPECT_EQ(scalar("SELECT refindeks_nama FROM indek").toString(), "ADA");
}

TEST_P(ReferenceEditors, LeavingACompleteRowSavesIt)
{
    ReferenceEditor *editor = openEditor("formjalan");
    DatasetGridView *view = grid(editor);
    button(editor, "btnBaru")->click();
    const int row = view->currentIndex().row();
    typeIntoCell(view, row, columnOf(editor, "KODE"), "902");
    typeIntoCell(view, row, columnOf(editor, "NMJLN"), "JL. BARU");
    // Moving to another row is the only trigger here, no button is clicked. The save happens
    // within this call: the state is Browse and the row is in the table as soon as it returns.
    view->setCurrentIndex(view->model()->index(0, 1));
    EXPECT_EQ(editor->zqdata()->state(), Dataset::State::Browse);
    EXPECT_EQ(scalar("SELECT NMJLN FROM tabjalan WHERE KODE = 902").toString(), "JL. BARU");
    EXPECT_EQ(view->currentIndex().row(), 0);
}

// Leaving a row saves it under the right of its save button: taken away
// while the window is open, the save is refused, nothing is written and the
// grid stays on the row; with the right back, leaving saves it.
TEST_P(ReferenceEditors, LeavingARowIsRefusedOnceTheWindowsRightIsTakenAway)
{
    ReferenceEditor *editor = openEditor("formjalan");
    // openEditor attaches no right to the window, so the test does it here; without it there would
    // be nothing to take away.
    access_guard::markWindow(editor, access_guard::right("pdp", 4));
    DatasetGridView *view = grid(editor);
    button(editor, "btnBaru")->click();
    const int row = view->currentIndex().row();
    typeIntoCell(view, row, columnOf(editor, "KODE"), "902");
    typeIntoCell(view, row, columnOf(editor, "NMJLN"), "JL. BARU");
    // Revoked after the row has been opened and typed, which shows that the right is looked up at
    // the save and not just when the window opens.
    revokeTestOperatorRight("pdp", 4);
    script.shown.clear();
    view->setCurrentIndex(view->model()->index(0, 1));
    ASSERT_EQ(script.shown.size(), 1);
    // Compares the start only, as the rest of the message follows inside the quotes.
    EXPECT_TRUE(script.last().startsWith("Operator tidak memiliki hak akses \"")) << script.last().toStdString();
    EXPECT_EQ(view->currentIndex().row(), row);
    EXPECT_EQ(editor->zqdata()->state(), Dataset::State::Insert);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabjalan WHERE KODE = 902").toInt(), 0);

    // The operator has the right again. The row was kept open with its values, so the same move as
    // before now saves it with nothing retyped.
    signInTestOperator();
    view->setCurrentIndex(view->model()->index(0, 1));
    EXPECT_EQ(scalar("SELECT NMJLN FROM tabjalan WHERE KODE = 902").toString(), "JL. BARU");
}

// Enter in a cell being typed ends the typing there, as the clerk does it
// with "&Baru", F2 and the keys: the cell takes what was typed and the focus
// stays in the grid, never moving on to the window's buttons.
TEST_P(ReferenceEditors, EnterInACellBeingTypedStaysInTheGrid)
{
    for (const char *window : {"formjalan", "formlokasi"}) {
        SCOPED_TRACE(window);
        ReferenceEditor *editor = openEditor(window);
        // Focus follows the active window: without one, QApplication::focusWidget() gives null and
        // the keys below have no receiver.
        showActive(editor);
        DatasetGridView *view = grid(editor);
        // A real mouse click can move the focus to the button as it does for the clerk, which
        // click() would not. The window then has to bring the focus back to the grid.
        QTest::mouseClick(button(editor, "btnBaru"), Qt::LeftButton);
        const QModelIndex first = view->currentIndex(); // the new row's first cell
        ASSERT_TRUE(first.isValid());
        // Sent to whatever has the focus, so typing starts only if that is the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        // indexWidget returns the editor open on the cell, or null when there is none; the last
        // check of the loop uses the same fact the other way round.
        ASSERT_NE(view->indexWidget(first), nullptr) << "no cell being typed";
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the grid takes the text after the key
        QWidget *focused = QApplication::focusWidget();
        // The focus may sit on a child of the grid, so the grid and everything inside it count.
        EXPECT_TRUE(focused == view || view->isAncestorOf(focused))
            << "the focus went to " << (focused ? focused->objectName().toStdString() : "nothing");
        EXPECT_EQ(view->currentIndex(), first);
        EXPECT_EQ(first.data().toString(), "12");
        EXPECT_EQ(view->indexWidget(first), nullptr) << "the typing ended";
        closeWindow(editor);
    }
}

TEST_P(ReferenceEditors, NumberColumnsTakeOnlyNumbers)
{
    ReferenceEditor *jalan = openEditor("formjalan");
    button(jalan, "btnBaru")->click();
    const int row = grid(jalan)->currentIndex().row();
    // The refusal comes when the cell is left, before any save, and the field stays null and does
    // not take the leading 12.
    typeIntoCell(grid(jalan), row, columnOf(jalan, "KODE"), "12a");
    EXPECT_EQ(script.last(), "Kolom KODE harus diisi angka");
    EXPECT_TRUE(jalan->zqdata()->field("KODE").isNull());
    button(jalan, "btnHapus")->click();

    // amounts are typed in the office's format and stored exactly
    ReferenceEditor *kawasan = openEditor("formkawasan");
    button(kawasan, "btnBaru")->click();
    const int k = grid(kawasan)->currentIndex().row();
    typeIntoCell(grid(kawasan), k, columnOf(kawasan, "refkawasan_nama"), "KAWASAN BARU");
    // Dots group the thousands and the comma starts the decimals, so this is 1500000.5.
    typeIntoCell(grid(kawasan), k, columnOf(kawasan, "refkawasan_harga"), "1.500.000,50");
    button(kawasan, "btnBaru")->click();
    // Compared as Decimal and not as a floating-point number, so a rounding difference would not
    // be hidden.
    const auto harga = Decimal::fromVariant(
        scalar("SELECT refkawasan_harga FROM refkawasan WHERE refkawasan_nama = 'KAWASAN BARU'"));
    ASSERT_TRUE(harga.has_value());
    EXPECT_EQ(*harga, *Decimal::parse("1500000.5"));
    // The way back: the stored 1500000.5 is shown with its groups and two decimals again.
    EXPECT_EQ(grid(kawasan)->model()->index(k, columnOf(kawasan, "refkawasan_harga")).data().toString(),
              "1.500.000,50");
}

TEST_P(ReferenceEditors, DatabaseRefusalKeepsTheRowOpen)
{
    // KODE 903 is taken before the editor opens, so the second row with it is refused by the
    // database and not by a check on empty cells.
    runSql(recordDb(), "INSERT INTO tabjalan (KODE, NMJLN) VALUES (903, 'JL. LAMA')");
    ReferenceEditor *editor = openEditor("formjalan");
    button(editor, "btnBaru")->click();
    const int row = grid(editor)->currentIndex().row();
    typeIntoCell(grid(editor), row, columnOf(editor, "KODE"), "903");
    typeIntoCell(grid(editor), row, columnOf(editor, "NMJLN"), "JL. KEMBAR");
    button(editor, "btnBaru")->click();
    // Stops the test here if no message came up, since last() must not be called on an empty list.
    ASSERT_FALSE(script.shown.isEmpty());
    EXPECT_EQ(script.shown.last().kind, messages::Kind::Error);
    // The row stays open with its values, so the operator can correct the code and save again.
    EXPECT_EQ(editor->zqdata()->state(), Dataset::State::Insert);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabjalan WHERE KODE = 903").toInt(), 1);
}

TEST_P(ReferenceEditors, ARowSavedMeanwhileElsewhereIsRefusedAndStaysOpen)
{
    const SecondWorkstation other(*database);
    ASSERT_TRUE(other.error().isEmpty()) << other.error().toStdString();
    // Leaves exactly one row in the table, so grid row 0 and the SELECTs without a condition below
    // all mean that one.
    runSql(recordDb(), "DELETE FROM tabjalan");
    runSql(recordDb(), "INSERT INTO tabjalan (KODE, NMJLN) VALUES (903, 'JL. LAMA')");
    ReferenceEditor *editor = openEditor("formjalan");
    typeIntoCell(grid(editor), 0, columnOf(editor, "NMJLN"), "JL. DARI SINI");
    // Has to fall between the typing and the save: the editor already holds the old row, and the
    // table changes under it.
    other.saveRow("tabjalan", scalar("SELECT id FROM tabjalan"), {{"NMJLN", "JL. DARI SANA"}});
    button(editor, "btnBaru")->click();
    EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(SaveConflict::kMessage)});
    EXPECT_EQ(editor->zqdata()->state(), Dataset::State::Edit);
    // Neither text is lost: the open row keeps the one typed here, the table keeps the one saved
    // by the other connection.
    EXPECT_EQ(editor->zqdata()->fieldText("NMJLN"), "JL. DARI SINI");
    EXPECT_EQ(scalar("SELECT NMJLN FROM tabjalan").toString(), "JL. DARI SANA");
}

TEST_P(ReferenceEditors, DeleteAsksFirstAndNeedsARow)
{
    runSql(recordDb(), "DELETE FROM tabjalan");
    ReferenceEditor *editor = openEditor("formjalan");
    button(editor, "btnHapus")->click(); // empty grid: asks, deletes nothing
    EXPECT_EQ(script.texts(), QStringList{"Yakin menghapus data?"});
    EXPECT_TRUE(script.shown.size() == 1);
    // The editor is closed and opened again so that it reads the two rows inserted in between.
    closeWindow(editor);

    runSql(recordDb(), "INSERT INTO tabjalan (KODE, NMJLN) VALUES (1, 'SATU'), (2, 'DUA')");
    editor = openEditor("formjalan");
    grid(editor)->setCurrentIndex(grid(editor)->model()->index(1, 1));
    // Holds for one question. The second click on btnHapus is answered with yes again.
    script.answer(QMessageBox::No);
    button(editor, "btnHapus")->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabjalan").toInt(), 2);
    button(editor, "btnHapus")->click(); // Yes: the chosen row goes, by its id
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tabjalan").toInt(), 1);
    EXPECT_EQ(scalar("SELECT NMJLN FROM tabjalan").toString(), "SATU");
}

TEST_P(ReferenceEditors, GridsShowTheirCaptionsAndHideTheRates)
{
    ReferenceEditor *editor = openEditor("formrekening");
    DatasetGridView *view = grid(editor);
    const auto *model = view->gridModel();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Nama");
    EXPECT_EQ(model->headerData(columnOf(editor, "URS"), Qt::Horizontal).toString(), "URS");
    // These columns are hidden in the view and not left out of the model, so columnOf still finds
    // them.
    for (const char *hidden : {"SATUAN", "PCT", "TARIF", "TARIF1"})
        EXPECT_TRUE(view->isColumnHidden(columnOf(editor, hidden))) << hidden;
    EXPECT_FALSE(view->isColumnHidden(columnOf(editor, "JENPR")));
    EXPECT_FALSE(view->isSortingEnabled());

    ReferenceEditor *pejabat = openEditor("formpejabat");
    const auto *officials = grid(pejabat)->gridModel();
    EXPECT_EQ(officials->headerData(columnOf(pejabat, "refpejabat_stakel"), Qt::Horizontal).toString(), "STA KEL");
    // a column without a caption shows its name
    EXPECT_EQ(officials->headerData(columnOf(pejabat, "refpejabat_telp"), Qt::Horizontal).toString(),
              "refpejabat_telp");
}

namespace {

// Opens the cell's pick list, chooses the entry with the text and leaves the
// cell with Enter, as the operator does.
void pickInCell(DatasetGridView *grid, int row, int column, const QString &text)
{
    const QModelIndex index = grid->model()->index(row, column);
    // A failed ASSERT leaves only this helper and the calling test goes on, so the checks after a
    // pick must hold by themselves.
    ASSERT_TRUE(index.isValid());
    grid->setCurrentIndex(index);
    // Making the cell current may already have opened its list; edit is called only when it has
    // not.
    if (!grid->indexWidget(index))
        grid->edit(index);
    auto *box = qobject_cast<ChoiceBox *>(grid->indexWidget(index));
    ASSERT_NE(box, nullptr) << "no pick list on column " << column;
    const int item = box->findText(text);
    // findText gives -1 for a text that is not in the list.
    ASSERT_GE(item, 0) << text.toStdString() << " is not offered";
    box->setCurrentIndex(item);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
}

QString shownText(DatasetGridView *grid, int row, int column)
{
    // The model holds the stored value, such as an official's id; the text the operator sees comes
    // from the cell's delegate. Without a styled delegate the result is empty, which fails the
    // comparison.
    const QModelIndex index = grid->model()->index(row, column);
    auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForIndex(index));
    return delegate ? delegate->displayText(index.data(), QLocale()) : QString();
}

} // namespace

TEST_P(ReferenceEditors, OfficialsWindowEditsWhoSignsThePrints)
{
    // One official has a number and one has none. The pick list offers the first as "ANI (1970)"
    // and the second by the bare name, without empty brackets.
    runSql(recordDb(), "INSERT INTO pejabat (refpejabat_nama, refpejabat_nip) VALUES ('ANI', '1970'), ('BUDI', NULL)");
    const QVariant ani = scalar("SELECT id FROM pejabat WHERE refpejabat_nama = 'ANI'");
    ReferenceEditor *editor = openEditor("formpejabat");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(status(), "2 Data ditampilkan"); // the officials' count
    auto *signatories = editor->findChild<DatasetGridView *>("cxGridPenandatangan");
    ASSERT_NE(signatories, nullptr);
    EXPECT_NE(signatories, grid(editor));
    // Like columnOf, but for the second grid and with the exact case of the field.
    const auto column = [&](const char *field) {
        const auto &columns = signatories->gridModel()->columns();
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].field == field)
                return c;
        return -1;
    };
    QPushButton *baru = button(editor, "btnBaruPenandatangan");
    QPushButton *hapus = button(editor, "btnHapusPenandatangan");

    // a complete row is saved with the values behind the texts picked
    baru->click();
    EXPECT_EQ(baru->text(), "&Simpan");
    EXPECT_EQ(button(editor, "btnBaru")->text(), "&Baru"); // the officials' grid is not touched
    pickInCell(signatories, 0, column("LAPORAN"), "Kartu data");
    pickInCell(signatories, 0, column("AYT"), "Pajak Hotel");
    pickInCell(signatories, 0, column("PEJABAT_ID"), "ANI (1970)");
    baru->click();
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    // Read back from the table, since the grid shows texts: "Kartu data" is stored as kartudata,
    // "Pajak Hotel" as 1 and the official as the id.
    QSqlQuery saved = runSql(recordDb(), "SELECT LAPORAN, AYT, PEJABAT_ID FROM penandatangan");
    ASSERT_TRUE(saved.next());
    EXPECT_EQ(saved.value(0).toString(), "kartudata");
    EXPECT_EQ(saved.value(1).toInt(), 1);
    EXPECT_EQ(saved.value(2).toLongLong(), ani.toLongLong());
    EXPECT_EQ(shownText(signatories, 0, column("PEJABAT_ID")), "ANI (1970)");
    EXPECT_EQ(shownText(signatories, 0, column("AYT")), "Pajak Hotel");
    // the data-card lists now carry her signature
    EXPECT_EQ(dataCardSignatory("1").petugas, "ANI");

    // the same print and tax kind a second time is refused, the row stays open
    baru->click();
    pickInCell(signatories, 1, column("LAPORAN"), "Kartu data");
    pickInCell(signatories, 1, column("AYT"), "Pajak Hotel");
    // A different official on purpose: report and tax kind alone decide that the row is a
    // duplicate.
    pickInCell(signatories, 1, column("PEJABAT_ID"), "BUDI");
    baru->click();
    EXPECT_EQ(script.texts(), QStringList{"Penandatangan laporan ini untuk jenis pajak itu sudah ada"});
    EXPECT_EQ(signatories->gridModel()->dataset()->state(), Dataset::State::Insert);
    hapus->click(); // Batal

    // a row without its official is never saved
    script.shown.clear();
    baru->click();
    // Tax kind and official stay empty; one message covers all three columns.
    pickInCell(signatories, 1, column("LAPORAN"), "Kartu data");
    baru->click();
    EXPECT_EQ(script.texts(), QStringList{"Laporan, jenis pajak dan pejabat penandatangan harus diisi"});
    hapus->click();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM penandatangan").toInt(), 1);

    // another official takes over by a pick in the saved row
    script.shown.clear();
    // Report and tax kind stay the same here, and the row must not be refused as a duplicate of
    // itself.
    pickInCell(signatories, 0, column("PEJABAT_ID"), "BUDI");
    baru->click();
    EXPECT_TRUE(script.shown.isEmpty()) << script.last().toStdString();
    EXPECT_EQ(dataCardSignatory("1").petugas, "BUDI");

    hapus->click();
    EXPECT_EQ(script.texts(), QStringList{"Yakin menghapus data?"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM penandatangan").toInt(), 0);
    // Deleting the signatory takes away the assignment and leaves both officials in their table.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM pejabat").toInt(), 2);
}
