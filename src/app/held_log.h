#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// While init-db runs, the warnings the database code logs (the driver's and
// the server's English) are held off the console, so that the program's own
// message comes first; of them only the server's own words may follow it, as
// a detail line. Other messages pass as before.
class HeldLog {
public:
    HeldLog();
    ~HeldLog();
    HeldLog(const HeldLog &) = delete;
    HeldLog &operator=(const HeldLog &) = delete;

    // What the server last said in its own words (its FATAL or ERROR text),
    // empty when no server answered.
    QString serverWords() const;

private:
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler previous_;
    QStringList held_;
};
