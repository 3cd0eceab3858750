#pragma once
#include <QStringList>
#include <QTextStream>

#include <functional>

// belunor init-db [--demo [--taxpayers N]] [--operator ID --name NAME]
// Creates or upgrades the schema on the database of conf.ini; optionally adds
// an operator (password asked, never built in) and demo data. Returns the
// process exit code.
struct InitDbIo {
    QTextStream &out;
    QTextStream &err;
    // Asks for the operator's password (without echo on a terminal).
    std::function<QString(const QString &prompt)> readPassword;
};
int runInitDb(const QStringList &args, InitDbIo &io);
