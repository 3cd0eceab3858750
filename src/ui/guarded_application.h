#pragma once
#include <QApplication>

// The program's application object. What an event handler lets escape (every
// known handler runs its work through guarded::run already) is reported here
// as a message instead of ending the program without a word.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
