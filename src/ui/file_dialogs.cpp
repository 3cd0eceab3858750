#include "ui/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QTranslator>

namespace {

struct DialogText {
    const char *english; // as Qt writes it
    const char *indonesian;
};

// What Qt's file dialog and its file list show.
const DialogText kTexts[] = {
    {"Look in:", "Lihat di:"},
    {"File &name:", "&Nama file:"},
    {"Files of type:", "Jenis file:"},
    {"Directory:", "Folder:"},
    {"&Open", "&Buka"},
    {"&Save", "&Simpan"},
    {"&Choose", "&Pilih"},
    {"Open", "Buka"},
    {"Save As", "Simpan Sebagai"},
    {"Find Directory", "Pilih Folder"},
    {"Back", "Kembali"},
    {"Go back", "Kembali"},
    {"Forward", "Maju"},
    {"Go forward", "Maju"},
    {"Parent Directory", "Folder Induk"},
    {"Go to the parent directory", "Ke folder induk"},
    {"Create New Folder", "Buat Folder Baru"},
    {"Create a New Folder", "Buat folder baru"},
    {"List View", "Tampilan Daftar"},
    {"Change to list view mode", "Tampilkan sebagai daftar"},
    {"Detail View", "Tampilan Rinci"},
    {"Change to detail view mode", "Tampilkan dengan rincian"},
    {"Sidebar", "Panel Tempat"},
    {"List of places and bookmarks", "Daftar tempat dan penanda"},
    {"Files", "File"},
    {"Recent Places", "Tempat Terakhir"},
    {"&Rename", "&Ganti Nama"},
    {"&Delete", "&Hapus"},
    {"Show &hidden files", "Tampilkan file &tersembunyi"},
    {"&New Folder", "Folder &Baru"},
    {"New Folder", "Folder Baru"},
    {"All files (*)", "Semua file (*)"},
    {"All Files (*)", "Semua file (*)"},
    {"Directories", "Folder"},
    {"%1 already exists.\nDo you want to replace it?", "File %1 sudah ada.\nTimpa file itu?"},
    {"%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFile tidak ditemukan.\nPeriksa nama file yang diketik."},
    {"%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFolder tidak ditemukan.\nPeriksa nama folder yang diketik."},
    {"Could not delete directory.", "Folder tidak dapat dihapus."},
    {"'%1' is write protected.\nDo you want to delete it anyway?", "'%1' dilindungi dari penulisan.\nTetap hapus?"},
    {"Are you sure you want to delete '%1'?", "Hapus '%1'?"},
    {"Name", "Nama"},
    {"Size", "Ukuran"},
    {"Type", "Jenis"},
    {"Kind", "Jenis"},
    {"Date Modified", "Tanggal Diubah"},
    {"Computer", "Komputer"},
    {"My Computer", "Komputer"},
    {"File Folder", "Folder"},
    {"Folder", "Folder"},
    {"%1 File", "File %1"},
    {"File", "File"},
};

// The contexts in which Qt asks for those texts.
const char *const kContexts[] = {"QFileDialog", "QFileSystemModel", "QAbstractFileIconProvider", "QFileIconProvider"};

class FileDialogTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (!context || !sourceText)
            return QString();
        bool ours = false;
        for (const char *c : kContexts)
            ours = ours || qstrcmp(context, c) == 0;
        if (!ours)
            return QString();
        for (const DialogText &t : kTexts)
            if (qstrcmp(sourceText, t.english) == 0)
                return QString::fromUtf8(t.indonesian);
        return QString();
    }
};

constexpr QFileDialog::Options kOwnDialog = QFileDialog::DontUseNativeDialog;

} // namespace

namespace file_dialogs {

QString saveFile(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter, nullptr, kOwnDialog);
}

QString saveFileUnconfirmed(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter, nullptr,
                                        kOwnDialog | QFileDialog::DontConfirmOverwrite);
}

QString openFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr, kOwnDialog);
}

QString folder(QWidget *parent, const QString &caption, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start, kOwnDialog | QFileDialog::ShowDirsOnly);
}

void installTexts(QApplication &app)
{
    QCoreApplication::installTranslator(new FileDialogTranslator(&app));
}

} // namespace file_dialogs
