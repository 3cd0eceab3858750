#include "shell/formutama.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(Tformutama::kApplicationTitle));

    // Nothing connects to the database at start: the login does.
    Tformutama main;
    main.show();
    return app.exec();
}
