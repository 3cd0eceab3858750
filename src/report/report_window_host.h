#pragma once
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

// What the report windows need from the main window. Every member may be
// left empty; the defaults work without a main window (tests, tools).
struct ReportWindowHost {
    // IsFormOpen: the open window of that object name, or null.
    // Default: any visible widget of that name.
    std::function<QWidget *(const QString &name)> findWindow;
    // CloseOtherForms: closes every working window except the main window
    // and the one named. Default: nothing is closed.
    std::function<void(const QString &keep)> closeOtherForms;
    // Shows a newly made working window (a maximised sub-window of the main
    // window). Default: shown maximised on its own.
    std::function<void(QWidget *window)> showWindow;
    // Brings an open window to the front. Default: raises it (and activates
    // its sub-window when it sits in a multi-document area).
    std::function<void(QWidget *window)> bringToFront;
    // The data folder (FolderDataAplikasi), read at the moment of printing.
    std::function<QString()> dataFolder;
    // The Outfile folder. Default: "Outfile" in the program folder.
    std::function<QString()> outfileFolder;
    // The current template name (NamaTemplate): read when printing from the
    // preview grid, written by TampilGridLaporan.
    std::function<QString()> currentTemplate;
    std::function<void(const QString &name)> setCurrentTemplate;
    // A text for the status bar.
    std::function<void(const QString &text)> statusMessage;
    // "Now" from the database server's clock, for [Date] and [Time].
    std::function<QDateTime()> now;
    // conf.ini, for the page and memory limits of reports. Default: the
    // limits' defaults.
    std::function<QString()> confIni;
};

// The defaults named above, also usable by a host that fills only some members.
QWidget *findOpenWindow(const QString &name);
void raiseWindow(QWidget *window);
QString defaultOutfileFolder();
