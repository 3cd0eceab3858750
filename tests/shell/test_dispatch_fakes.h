#pragma once
// Stand-ins for the working windows that the dispatch opens, built from the
// dispatch table itself, and the fixture that drives the main window's menu.
#include "shell_fixture.h"

#include "db/connection.h"
#include "db/data_module.h"
#include "db/dataset.h"
#include "scripted_messages.h"
#include "shell/dispatch.h"
#include "shell/routines.h"
#include "ui/window_factory.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <map>

// Whether ZQpendataan was open when each window was made.
inline std::map<QString, bool> &recordOpenAtCreation()
{
    static std::map<QString, bool> seen;
    return seen;
}

// A window with every control and query that the rows opening it name, and a
// field `typedInput` standing for what the operator typed. Controls are line
// edits; those that rows enable start disabled, as the windows are laid out.
class FakeWindow : public QWidget {
public:
    explicit FakeWindow(const QString &name)
    {
        if (Tdm *module = dm())
            recordOpenAtCreation()[name] = module->ZQpendataan->isOpen();
        for (const DispatchRow &row : dispatchTable()) {
            if (name == QLatin1String(row.window)) {
                for (const DispatchStep &step : row.steps)
                    addFor(step);
            }
        }
        addEdit("typedInput");
    }

    QLineEdit *edit(const QString &name) const { return findChild<QLineEdit *>(name); }
    QString text(const QString &name) const { return edit(name) ? edit(name)->text() : "<none>"; }

private:
    void addFor(const DispatchStep &step)
    {
        using Kind = DispatchStep::Kind;
        const QString target = QString::fromLatin1(step.target);
        if (target.isEmpty() || step.kind == Kind::Special || findChild<QObject *>(target))
            return;
        if (step.kind == Kind::Sql || step.kind == Kind::NewCachedRow) {
            new Dataset(target, kConnRecord, this);
            return;
        }
        QLineEdit *control = addEdit(target);
        if (step.kind == Kind::Enabled)
            control->setEnabled(false);
    }

    QLineEdit *addEdit(const QString &name)
    {
        auto *control = new QLineEdit(this);
        control->setObjectName(name);
        return control;
    }
};

// A window whose close step only hides it.
class HidingFakeWindow : public FakeWindow {
public:
    using FakeWindow::FakeWindow;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        hide();
        event->ignore();
    }
};

// Registers a fake for every window the table opens, except the one that the
// tests keep unregistered.
inline const char *const kNeverRegistered = "FormCetakKartuPiutang";

inline void registerFakeWindows()
{
    for (const DispatchRow &row : dispatchTable()) {
        const QString name = QString::fromLatin1(row.window);
        if (name != QLatin1String(kNeverRegistered))
            window_factory::add(name, [name] { return new FakeWindow(name); });
    }
}

// Lets the closed windows free themselves, and then their frames.
inline void runDeferredDeletes()
{
    for (int round = 0; round < 2; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window with the dispatch installed and a fake for every window.
class DispatchTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerFakeWindows();
        installDispatch(start());
    }

    Tformutama &main() { return *window; }

    // Chooses the entries as the menu does, one after the other.
    void choose(const QStringList &entries)
    {
        for (const QString &entry : entries) {
            main().chooseEntry(entry);
            runDeferredDeletes();
        }
    }

    FakeWindow *fake(const QString &name) const { return dynamic_cast<FakeWindow *>(FindForm(name)); }

    // The names of the windows inside the MDI area, visible or not.
    QStringList workingWindows() const
    {
        QStringList names;
        for (QMdiSubWindow *frame : window->mdiArea()->subWindowList())
            names << (frame->widget() ? frame->widget()->objectName() : QString("<empty>"));
        names.sort();
        return names;
    }

    ScriptedMessages messages;
};
