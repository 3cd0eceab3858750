#pragma once
#include "test_database.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <memory>

// Another workstation in a process of its own: this test program started
// again on the test database, doing registered work when told. Two saves then
// really run at the same moment, as from two computers (a connection cannot
// be shared between threads).

// How often a race between two workstations is run: enough for each order
// and the overlap to turn up, few enough for the suite to stay quick.
constexpr int kRaceRounds = 20;

// Work the second process can be told to do: it gets the words sent with it
// and answers one line, its outcome. An exception answers "error: " and its
// text.
using ProcessWork = std::function<QString(const QStringList &words)>;

// Registers work under a name (at static initialisation, in the test file
// whose tests ask for it); the returned value only serves that.
bool registerProcessWork(const QString &name, ProcessWork work);

class SecondProcess {
public:
    explicit SecondProcess(const TestDatabase &database);
    ~SecondProcess();
    SecondProcess(const SecondProcess &) = delete;
    SecondProcess &operator=(const SecondProcess &) = delete;

    // Empty when the process runs and reached the database, else why not.
    QString error() const { return error_; }
    // Tells the process to start the named work; returns at once.
    void start(const QString &work, const QStringList &words = {});
    // The outcome of the started work (waits for it).
    QString outcome();
    // start() and outcome() in one.
    QString run(const QString &work, const QStringList &words = {});

private:
    std::unique_ptr<QProcess> process_;
    QString error_;
};

// Waits (up to ten seconds) until a session of the test database waits on
// a record's money lock (PostgreSQL); returns how many wait then.
int sessionsWaitingOnAMoneyLock(const QSqlDatabase &db);

// The test main's first step: when the program was started as a second
// process, serves its work until its input ends and returns true.
bool servedAsSecondProcess(int argc, char **argv);
