#include "ui/file_dialogs.h"

#include "ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStandardPaths>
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

// Qt's file list writes the date a file changed in the workstation's system
// locale (often English: "16 Dec 2026"); the dialog shows it in the office's.
class OfficeDatesModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files && index.column() == kModifiedColumn && role == Qt::DisplayRole)
            return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kModifiedColumn = 3; // QFileSystemModel's "Date Modified"
};

// Qt's dialog, which writes a file named "*" when that is typed as the name:
// a name to write holding a wildcard is refused, and the dialog stays open.
class OfficeFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        if (acceptMode() == QFileDialog::AcceptSave && !selectedFiles().isEmpty()) {
            const QString name = QFileInfo(selectedFiles().constFirst()).fileName();
            if (name.contains(u'*') || name.contains(u'?')) {
                messages::warning(QStringLiteral("Nama file tidak boleh memuat * atau ?: %1...!!!").arg(name), this);
                return;
            }
        }
        QFileDialog::accept();
    }
};

// The folder the last dialog was answered in, for this session.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

// Where a dialog starts: a suggested name alone (or nothing) in the folder
// the last dialog was answered in, else in the user's documents folder;
// never the program's working folder.
QString startingPath(const QString &suggested)
{
    if (!suggested.isEmpty() && QFileInfo(suggested).isAbsolute())
        return suggested;
    QString folder = lastFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
    }
    return suggested.isEmpty() ? folder : QDir(folder).filePath(suggested);
}

// Runs the dialog; the chosen path, empty when cancelled. The folder it was
// answered in is where the next one starts.
QString run(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
            QFileDialog::AcceptMode accept, QFileDialog::FileMode mode, QFileDialog::Options options)
{
    OfficeFileDialog dialog(parent, caption, startingPath(start), filter);
    dialog.setOptions(kOwnDialog | options);
    dialog.setProxyModel(new OfficeDatesModel(&dialog));
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    lastFolder() = mode == QFileDialog::Directory ? chosen : QFileInfo(chosen).absolutePath();
    return chosen;
}

} // namespace

namespace file_dialogs {

QString saveFile(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    return run(parent, caption, suggested, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile, {});
}

QString saveFileUnconfirmed(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter)
{
    return run(parent, caption, suggested, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile,
               QFileDialog::DontConfirmOverwrite);
}

QString openFile(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    return run(parent, caption, folder, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile, {});
}

QString folder(QWidget *parent, const QString &caption, const QString &start)
{
    return run(parent, caption, start, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory,
               QFileDialog::ShowDirsOnly);
}

void installTexts(QApplication &app)
{
    QCoreApplication::installTranslator(new FileDialogTranslator(&app));
}

} // namespace file_dialogs
