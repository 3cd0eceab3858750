// The file dialogs the clerk meets in the layout editor, the connection
// settings and a list's export, opened as the program opens them: Qt's own
// dialog with its captions and buttons in Indonesian.
#include "all_windows_fixture.h"
#include "report/editor_window.h"
#include "shell/formpengaturan.h"
#include "ui/list_print_window.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// A list of the register whose only button exports what its criteria select.
ListPrintSettings registerExport()
{
    // Designated initialisers have to follow the order in which the struct declares its fields, so
    // a new entry goes in at its declared place, not at the end.
    ListPrintSettings s{
        .objectName = "FormEksporContoh",
        .title = QStringLiteral("Contoh Ekspor"),
        .criteria = {},
        .query = {.columns = QStringLiteral("w.NOPOK, w.BNAMA"),
                  .from = QStringLiteral("wpr w"),
                  .keys = {QStringLiteral("w.NOPOK")},
                  .rowId = QStringLiteral("w.NOPOK")},
        .table = QStringLiteral("wpr"),
        .columns = {{QStringLiteral("NOPOK"), QStringLiteral("Nopok")}},
        .actions = {{"cxButton5", QStringLiteral("Export Excel"), ReportJob::Output::Spreadsheet,
                     ListAction::Rows::All}},
    };
    s.searchGrid = false;
    return s;
}

// Holds copies taken while the dialog is still up, so the checks can run after it has closed. The
// defaults are the failing answers: if no file dialog was examined, found stays false and native
// stays true.
struct ShownDialog {
    bool found = false;
    bool native = true;
    QString title;
    QStringList texts; // labels, buttons and the tool buttons' tips, without '&'
};

// What the file dialog that the press opens shows; the dialog is then
// cancelled.
ShownDialog dialogOpenedBy(const std::function<void()> &press)
{
    ShownDialog shown;
    // Queued before the press because the press blocks: the dialog runs its own event loop, and
    // this zero timer fires inside that loop, when the dialog is the active modal widget. Started
    // after press(), it would not run until somebody closed the dialog.
    QTimer::singleShot(0, [&shown] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Some other modal window, such as a message, came up instead. It is closed so that
            // press() can return and the test fails on found rather than hanging.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        shown.found = true;
        shown.native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        shown.title = dialog->windowTitle();
        // Hidden widgets are skipped, since the clerk does not see them. The '&' marks a keyboard
        // shortcut and is removed from the copy that text() returns: "&Buka" is stored as "Buka".
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                shown.texts << label->text().remove(u'&');
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->isVisible())
                shown.texts << button->text().remove(u'&');
        // These buttons are read by their tooltip, which is where names such as "Kembali" are
        // looked for.
        for (const QToolButton *button : dialog->findChildren<QToolButton *>())
            if (button->isVisible())
                shown.texts << button->toolTip();
        // Ends the dialog's event loop with nothing chosen, which lets the blocked press() return.
        dialog->reject();
    });
    press();
    return shown;
}

class FileDialogTexts : public AllWindowsTest {};

TEST_P(FileDialogTexts, EditorSettingsAndListExportOpenQtsDialogInIndonesian)
{
    // Declared before the designer so that it is destroyed after it: the folder outlives the
    // window that was given its path.
    QTemporaryDir data;
    std::unique_ptr<ReportDesigner> designer = designerForTemplate(data.path(), "daftar.fr3", {}, QDateTime());
    designer->show();
    auto *settings = open<Tformpengaturan>();
    auto *list = open<ListPrintWindow>(registerExport());

    // Captions that would show up where a translation is missing. contains() compares whole
    // entries, so "Open" matches only a text that is exactly "Open".
    const QStringList english = {"Look in:", "File name:", "Files of type:", "Directory:", "Open",
                                 "Save",     "Choose",     "Cancel",         "Back",       "Create New Folder"};
    // The settings case picks a folder, so it expects "Folder:" and "Pilih" where the other two
    // expect a file name, a file type and "Buka" or "Simpan".
    const struct {
        const char *where;
        std::function<void()> press;
        QString title;
        QStringList texts;
    } cases[] = {
        {"editor",
         [&] {
             // The action is found by its exact caption; a '&' added to that caption would stop
             // the match.
             for (QAction *action : designer->findChildren<QAction *>())
                 if (action->text() == QLatin1String("Buka..."))
                     action->trigger();
         },
         "Buka template laporan",
         {"Lihat di:", "Nama file:", "Jenis file:", "Buka", "Batal", "Kembali", "Buat Folder Baru"}},
        {"settings",
         [&] { settings->findChild<QPushButton *>("btnBrowse")->click(); },
         "Folder DataAplikasi",
         {"Lihat di:", "Folder:", "Pilih", "Batal", "Kembali", "Buat Folder Baru"}},
        {"list export",
         [&] { list->findChild<QPushButton *>("cxButton5")->click(); },
         "Simpan ke Excel",
         {"Lihat di:", "Nama file:", "Jenis file:", "Simpan", "Batal", "Kembali", "Buat Folder Baru"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        const ShownDialog shown = dialogOpenedBy(c.press);
        // Stops the whole test, so later cases do not run; the collected messages show what the
        // program said instead.
        ASSERT_TRUE(shown.found) << "no file dialog; messages: " << script.texts().join(" / ").toStdString();
        EXPECT_FALSE(shown.native) << "Qt's own dialog, the same on every workstation";
        EXPECT_EQ(shown.title, c.title);
        for (const QString &text : c.texts)
            EXPECT_TRUE(shown.texts.contains(text))
                << text.toStdString() << " not in " << shown.texts.join(", ").toStdString();
        for (const QString &text : english)
            EXPECT_FALSE(shown.texts.contains(text)) << text.toStdString();
    }
}

// the dialogs read nothing from the database
INSTANTIATE_TEST_SUITE_P(Engines, FileDialogTexts, ::testing::Values(Engine::SQLite), engineName);

} // namespace
