#pragma once
#include <QString>
#include <QWidget>

#include <functional>

class QWidget;

// What the operator is told when the chosen record was removed after the
// search (by another workstation).
extern const QString kDataSudahTidakAda;

// The entry window that serves a record and how it is filled with the record
// the data module's ZQpendataan holds in edit state. An empty fill means the
// window is not part of this program yet.
struct EntryWindowTarget {
    QString windowName;
    std::function<void(QWidget *)> fill;
};

// The target of a record of the tax table; for advertising (sptre) the
// regulation year TAHUN_PERDA and the advertising kind KDRE decide, compared
// as text exactly, and the semi-permanent mark REKLAME_SEMIPERMANEN. Empty
// windowName: the record has no entry window.
EntryWindowTarget entryWindowFor(const QString &table, const QString &tahunPerda, const QString &kdre,
                                 bool semiPermanent = false);

// How the window of another subsystem (which builds on the returns) is
// filled with the record; registered with its window at start.
void addEntryWindowFill(const QString &windowName, std::function<void(QWidget *)> fill);

// The fill of a window that loads the record ZQpendataan is positioned on
// through its openRecord().
template <class Window>
std::function<void(QWidget *)> opensRecord()
{
    return [](QWidget *w) {
        if (auto *window = qobject_cast<Window *>(w))
            window->openRecord();
    };
}

// "Ubah Data" of the tax-data grid: reloads the chosen row of
// ZQpendataanview by its row id into ZQpendataan, refuses a paid or assessed
// record, closes every other working window and opens the record's entry
// window, filled, with the record in edit state so that its save updates the
// record. A refusal leaves ZQpendataan in browse state. Returns the opened
// window, or nullptr. The entry window opens only for an operator who holds
// the rights of its own menu entry (the opener is the window asking).
QWidget *BukaFormPendataan(QWidget *opener);
