#include "shell/formutama.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sim belunor Tarsa"));

    Tformutama main;
    main.showMaximized();
    return app.exec();
}
