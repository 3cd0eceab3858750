/*
 * Runs this test program a second time and gives it work over its standard input and output. The
 * parent's SecondProcess writes one line per task and reads one line back; the child, in
 * servedAsSecondProcess(), looks the task up among the registered works and prints its outcome.
 * Both sides run the same program, so a work registered at static initialisation is known to the
 * child too. Each start() needs its own outcome(), since answers are matched to tasks only by
 * their order.
 */
#include "second_process.h"

#include "db/connection.h"
#include "db/db_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const char *const kFlag = "--second-process";
constexpr int kAnswerWaitMs = 60000;

QHash<QString, ProcessWork> &works()
{
    // Built on first use, so that registrations made during static initialisation of other source
    // files find it ready.
    static QHash<QString, ProcessWork> registered;
    return registered;
}

QString oneLine(QString text)
{
    // A line break inside a task or an answer would be taken for the end of it and shift the
    // answers that follow.
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString perform(const QStringList &line)
{
    const ProcessWork work = works().value(line.value(0));
    if (!work)
        return QStringLiteral("error: no work named ") + line.value(0);
    // A failed work becomes an answer, so the child goes on serving and the parent is not left
    // waiting.
    try {
        return work(line.mid(1));
    } catch (const std::exception &e) {
        return QStringLiteral("error: ") + QString::fromUtf8(e.what());
    }
}

} // namespace

bool registerProcessWork(const QString &name, ProcessWork work)
{
    works().insert(name, std::move(work));
    return true;
}

SecondProcess::SecondProcess(const TestDatabase &database)
    : process_(std::make_unique<QProcess>())
{
    // The child's error output goes straight to the parent's own, which leaves the standard output
    // to the answers.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(QCoreApplication::applicationFilePath(),
                    {QLatin1String(kFlag), database.protocol(), database.hostname(), database.databaseName()});
    if (!process_->waitForStarted()) {
        error_ = QStringLiteral("the second process did not start: ") + process_->errorString();
        return;
    }
    // The child answers "ready" or the text of its connection error, so a failed connection shows
    // up here before a test sends work.
    const QString ready = run(QStringLiteral("ready"));
    if (ready != QLatin1String("ready"))
        error_ = QStringLiteral("the second process did not reach the database: ") + ready;
}

SecondProcess::~SecondProcess()
{
    // The end of its input ends the child's reading loop, after which it closes its connections
    // and exits.
    process_->closeWriteChannel();
    if (!process_->waitForFinished(10000))
        process_->kill();
}

void SecondProcess::start(const QString &work, const QStringList &words)
{
    // The work's name and its words are parted by tabs, so no word may contain one.
    process_->write(oneLine((QStringList{work} + words).join(QLatin1Char('\t'))).toUtf8() + '\n');
    process_->waitForBytesWritten();
}

QString SecondProcess::outcome()
{
    while (!process_->canReadLine()) {
        if (process_->state() != QProcess::Running || !process_->waitForReadyRead(kAnswerWaitMs))
            return QStringLiteral("error: the second process gave no answer");
    }
    return QString::fromUtf8(process_->readLine()).trimmed();
}

QString SecondProcess::run(const QString &work, const QStringList &words)
{
    start(work, words);
    return outcome();
}

bool servedAsSecondProcess(int argc, char **argv)
{
    if (argc < 5 || std::string(argv[1]) != kFlag)
        return false;
    ConnectionSettings settings;
    settings.protocol = QString::fromLocal8Bit(argv[2]);
    settings.hostname = QString::fromLocal8Bit(argv[3]);
    settings.databasename = QString::fromLocal8Bit(argv[4]);
    if (settings.isPostgres())
        settings.username = QStringLiteral("postgres");
    const QString opened = openConnections(settings);
    registerProcessWork(QStringLiteral("ready"),
                        [opened](const QStringList &) { return opened.isEmpty() ? QStringLiteral("ready") : opened; });
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(QLatin1Char('\t'));
        // std::endl also flushes; an answer left in the buffer would keep the parent waiting.
        std::cout << oneLine(perform(words)).toStdString() << std::endl;
    }
    closeConnections();
    return true;
}

int sessionsWaitingOnAMoneyLock(const QSqlDatabase &db)
{
    const QString waiting = QStringLiteral(
        "SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND "
        "database = (SELECT oid FROM pg_database WHERE datname = current_database())");
    const auto count = [&] {
        QSqlQuery q = runSql(db, waiting);
        return q.next() ? q.value(0).toInt() : 0;
    };
    // 1000 tries of 10 ms make the ten seconds; the loop ends early once a session waits.
    for (int tries = 0; tries < 1000 && count() == 0; ++tries)
        QThread::msleep(10);
    return count();
}
