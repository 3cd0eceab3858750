/*
 * Drives a modal save dialog from inside its own event loop: a timer set beforehand finds the open
 * dialog, types names and accepts them while saveFile() is still waiting. Refusals show in the
 * scripted messages and in the dialog staying visible, the accepted name in the path returned.
 */
#include "scripted_messages.h"
#include "ui/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

// A name holding a wildcard is no file to write: the dialog says so and
// stays open for another name, never writing a file named "*".
TEST(FileDialogs, ANameWithAWildcardIsRefusedAndTheDialogStaysOpen)
{
    ScriptedMessages script;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList refusedStayedOpen;
    // Has to be queued before saveFile(), which returns only once the dialog is closed; the zero
    // delay lets it fire as soon as events are handled.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        for (const char *typed : {"*", "laporan?.xlsx", "*.xlsx"}) {
            name->setText(QString::fromLatin1(typed));
            // QFileDialog makes accept() protected while QDialog has it public; the call is
            // virtual, so the dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept(); // as "Simpan" does
            if (dialog->isVisible())
                refusedStayedOpen << QString::fromLatin1(typed);
        }
        name->setText(QStringLiteral("laporan.xlsx"));
        static_cast<QDialog *>(dialog)->accept();
    });
    const QString chosen = file_dialogs::saveFile(nullptr, QStringLiteral("Simpan"),
                                                  folder.filePath(QStringLiteral("awal.xlsx")),
                                                  QStringLiteral("Excel (*.xlsx)"));
    EXPECT_EQ(refusedStayedOpen, (QStringList{"*", "laporan?.xlsx", "*.xlsx"}));
    EXPECT_EQ(script.texts(), (QStringList{"Nama file tidak boleh memuat * atau ?: *...!!!",
                                           "Nama file tidak boleh memuat * atau ?: laporan?.xlsx...!!!",
                                           "Nama file tidak boleh memuat * atau ?: *.xlsx...!!!"}));
    EXPECT_EQ(QFileInfo(chosen).fileName(), "laporan.xlsx");
}
