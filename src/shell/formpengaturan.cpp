/*
 * Lets the user view, try and save the connection settings and the data folder kept in conf.ini.
 * The constructor fills the fields through Bukakoneksi and only then connects the change signals
 * that set changed_. typedSettings gathers the fields into one ConnectionSettings, which Test
 * opens on a throwaway connection and SimpanKoneksi writes to conf.ini and copies into the shared
 * LoginState. Closing with changed_ set goes through SimpanKoneksi when the user agrees, and a
 * refused or failed save keeps the window open.
 */
#include "shell/formpengaturan.h"

#include "common/ini_file.h"
#include "common/text_routines.h"
#include "db/conf_ini_check.h"
#include "shell/connecting_indicator.h"
#include "shell/login_state.h"
#include "shell/program_folders.h"
#include "shell/routines.h"
#include "ui/enter_navigation.h"
#include "ui/file_dialogs.h"
#include "ui/guarded.h"
#include "ui/messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSqlDatabase>
#include <QVBoxLayout>

namespace {

const QString kFolderName = QStringLiteral("DataAplikasi");

struct Protocol {
    const char *caption;
    const char *value; // as conf.ini stores it
    const char *databaseHint;
};
// The row order is also the combo box order: showProtocolHint indexes this table with the current
// index, and the first row is the fallback for an unknown stored protocol. The values must stay
// lower case, because Bukakoneksi lowers the stored text before it looks for a match.
const Protocol kProtocols[] = {
    {"SQLite", "sqlite", "file database"},
    {"PostgreSQL", "postgresql", "nama database"},
};

// Passes the stored bytes of one key in the koneksi section through InvertText before decoding
// them as UTF-8. The protocol and path keys are read without this step.
QString readScrambled(const QString &confIni, const char *key)
{
    return QString::fromUtf8(InvertText(ReadIni(confIni, "koneksi", key)));
}

QLineEdit *field(const char *name, bool masked)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Brings a typed folder to one form so that its last part can be compared:
// "D:\Kantor\DataAplikasi\" becomes "D:/Kantor/DataAplikasi". With the trailing slash left on,
// QFileInfo::fileName() would be empty and folderIsValid would refuse the folder. Empty input
// stays empty, which stands for the default folder.
QString cleanFolder(QString folder)
{
    folder = folder.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder.isEmpty() ? folder : QDir::cleanPath(folder);
}

} // namespace

const QString Tformpengaturan::kTestConnection = QStringLiteral("formpengaturan_test");

Tformpengaturan::Tformpengaturan(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , protocol_(new QComboBox)
    , editserver_(field("editserver", false))
    , edituser_(field("edituser", true))
    , editpass_(field("editpass", true))
    , editdb_(field("editdb", false))
    , dir_(field("dir", false))
{
    setObjectName(QStringLiteral("formpengaturan"));
    setWindowTitle(QStringLiteral("Pengaturan"));
    setAttribute(Qt::WA_DeleteOnClose);
    EnterNavigation::install(this);

    protocol_->setObjectName(QStringLiteral("cbprotocol"));
    for (const Protocol &p : kProtocols)
        protocol_->addItem(QLatin1String(p.caption), QLatin1String(p.value));
    editserver_->setCompleter(new QCompleter({QStringLiteral("localhost")}, editserver_));

    auto *test = new QPushButton(QStringLiteral("Test"));
    test->setObjectName(QStringLiteral("btnTest"));
    auto *connection = new QGroupBox(QStringLiteral(" Pengaturan Koneksi  Ke AS400"));
    connection->setObjectName(QStringLiteral("GroupBox1"));
    auto *form = new QFormLayout(connection);
    form->addRow(QStringLiteral("Protokol"), protocol_);
    form->addRow(QStringLiteral("IP Server"), editserver_);
    form->addRow(QStringLiteral("User"), edituser_);
    form->addRow(QStringLiteral("Password"), editpass_);
    form->addRow(QString(), test);
    form->addRow(QString(), editdb_);

    auto *browse = new QPushButton(QStringLiteral("Browse"));
    browse->setObjectName(QStringLiteral("btnBrowse"));
    auto *folder = new QGroupBox(QStringLiteral("  Folder DataAplikasi   "));
    folder->setObjectName(QStringLiteral("GroupBox2"));
    auto *folderRow = new QHBoxLayout(folder);
    folderRow->addWidget(dir_, 1);
    folderRow->addWidget(browse);

    auto *tutup = new QPushButton(QStringLiteral("Tutup"));
    tutup->setObjectName(QStringLiteral("btnTutup"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tutup);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(connection);
    layout->addWidget(folder);
    layout->addLayout(buttons);
    setFixedWidth(460);

    // Filled before the signals are connected, so the stored values do not run the change
    // handlers; Bukakoneksi therefore calls showProtocolHint itself.
    Bukakoneksi();

    for (QLineEdit *edit : {editserver_, edituser_, editpass_, editdb_, dir_})
        connect(edit, &QLineEdit::textChanged, this, guarded::slot(this, [this] { changed_ = true; }));
    connect(protocol_, &QComboBox::currentIndexChanged, this, guarded::slot(this, [this] {
                changed_ = true;
                showProtocolHint();
            }));
    connect(dir_, &QLineEdit::editingFinished, this, guarded::slot(this, &Tformpengaturan::warnAboutFolder));
    connect(browse, &QPushButton::clicked, this, guarded::slot(this, &Tformpengaturan::browseFolder));
    connect(test, &QPushButton::clicked, this, guarded::slot(this, &Tformpengaturan::Test));
    connect(tutup, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));

    // The size has to be settled first, because the centring below uses rect().
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Fills the fields from conf.ini as stored. The data folder in use stays as
// it is until the settings are saved.
void Tformpengaturan::Bukakoneksi()
{
    LoginState &state = loginState();
    const QString conf = state.confIni();
    state.KonfHostname = readScrambled(conf, "hostname");
    state.KonfDatabasename = readScrambled(conf, "databasename");
    state.KonfUsername = readScrambled(conf, "username");
    state.KonfPassword = readScrambled(conf, "password");

    // A stored "PostgreSQL " is trimmed and lowered to "postgresql" and finds index 1. An unknown
    // protocol gives -1, which falls back to index 0.
    const int stored = protocol_->findData(
        QString::fromUtf8(ReadIni(conf, "koneksi", "protocol", "sqlite")).trimmed().toLower());
    protocol_->setCurrentIndex(stored < 0 ? 0 : stored);
    editserver_->setText(state.KonfHostname);
    edituser_->setText(state.KonfUsername);
    editpass_->setText(state.KonfPassword);
    editdb_->setText(state.KonfDatabasename);
    dir_->setText(QString::fromUtf8(ReadIni(conf, "koneksi", "path")));
    showProtocolHint();
    changed_ = false;
}

void Tformpengaturan::showProtocolHint()
{
    const int i = protocol_->currentIndex();
    if (i >= 0 && i < int(std::size(kProtocols)))
        editdb_->setPlaceholderText(QLatin1String(kProtocols[i].databaseHint));
}

// Takes the texts exactly as typed, with no trimming. The connect timeout is not filled in; Test
// sets it on its own copy.
ConnectionSettings Tformpengaturan::typedSettings() const
{
    ConnectionSettings s;
    s.protocol = protocol_->currentData().toString();
    s.hostname = editserver_->text();
    s.databasename = editdb_->text();
    s.username = edituser_->text();
    s.password = editpass_->text();
    return s;
}

void Tformpengaturan::browseFolder()
{
    const QString chosen = file_dialogs::folder(this, QStringLiteral("Folder DataAplikasi"), dir_->text());
    if (chosen.isEmpty())
        return;
    // setText marks the settings as changed but does not emit editingFinished, so the folder check
    // has to be called here.
    dir_->setText(QDir::toNativeSeparators(chosen));
    warnAboutFolder();
}

// No folder means the default one beside the program.
bool Tformpengaturan::folderIsValid() const
{
    // Only the last part of the path counts, and the comparison is case-sensitive:
    // "D:\Kantor\DataAplikasi" passes, "D:\Kantor" and "D:\dataaplikasi" do not.
    const QString folder = cleanFolder(dir_->text());
    return folder.isEmpty() || QFileInfo(folder).fileName() == kFolderName;
}

void Tformpengaturan::warnAboutFolder()
{
    if (!folderIsValid())
        ShowWarning(QStringLiteral("Direktori yang benar = \"..\\DataAplikasi\\..\nSilahkan dicari kembali..."));
}

void Tformpengaturan::Test()
{
    ConnectionSettings s = typedSettings();
    const LoginState &state = loginState();
    // An empty name means belunor.db in the data folder currently in use, not in the folder just
    // typed. A relative name such as "data/uji.db" is taken from the program folder; an absolute
    // one stays as it is.
    if (!s.isPostgres()) {
        // The same reading of the file name as the login's.
        if (s.databasename.isEmpty())
            s.databasename = QDir(state.FolderDataAplikasi).filePath(QStringLiteral("belunor.db"));
        else if (QFileInfo(s.databasename).isRelative())
            s.databasename = QDir(state.FolderAplikasi).filePath(s.databasename);
    }
    s.connectTimeout = connectTimeoutOf(state.confIni());
    QString error;
    {
        // The inner block ends the indicator before a result message appears.
        ConnectingIndicator connecting;
        error = openConnection(kTestConnection, s);
    }
    if (QSqlDatabase::contains(kTestConnection)) {
        // Passing false keeps database() from opening the connection again. The handle is a
        // temporary that is gone by the next statement, because removeDatabase expects no handle
        // to be left in use.
        QSqlDatabase::database(kTestConnection, false).close();
        QSqlDatabase::removeDatabase(kTestConnection);
    }
    if (error.isEmpty())
        messages::info(QStringLiteral(":: Koneksi sukses ::"), this);
    else
        messages::error(error, this);
}

bool Tformpengaturan::SimpanKoneksi()
{
    if (!folderIsValid()) {
        warnAboutFolder();
        return false;
    }
    LoginState &state = loginState();
    const ConnectionSettings s = typedSettings();
    const QString folder = cleanFolder(dir_->text());
    // A relative folder is made absolute against the program folder, so the stored path does not
    // depend on the working directory. An empty one is written as empty and keeps the default.
    const QString path = folder.isEmpty() ? folder : QDir(state.FolderAplikasi).absoluteFilePath(folder);
    const QString conf = state.confIni();
    // The path is written only after the connection settings were written. When either write
    // fails, the shared state and changed_ stay untouched, so the next close asks again.
    if (!writeConnectionSettings(conf, s) || !WriteIni(conf, "koneksi", "path", path.toUtf8())) {
        messages::error(QStringLiteral("Pengaturan tidak dapat disimpan ke %1").arg(conf), this);
        return false;
    }
    state.KonfHostname = s.hostname;
    state.KonfDatabasename = s.databasename;
    state.KonfUsername = s.username;
    state.KonfPassword = s.password;
    state.FolderDataAplikasi = dataFolderFromConf(state.FolderAplikasi);
    changed_ = false;
    return true;
}

void Tformpengaturan::closeEvent(QCloseEvent *event)
{
    if (changed_ && messages::ask(QStringLiteral(":: Simpan pengaturan? ::"), this)) {
        // Only a true result from SimpanKoneksi lets the window go; otherwise it stays open with
        // the typed values. Answering no to the question drops the edits and closes.
        bool saved = false;
        guarded::run(this, [&] { saved = SimpanKoneksi(); });
        if (!saved) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
