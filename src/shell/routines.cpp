#include "shell/routines.h"

#include "shell/formutama.h"
#include "ui/messages.h"
#include "ui/status_line.h"

#include <QApplication>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The frame a window closes through: its MDI sub-window, or itself.
struct OpenWindow {
    QWidget *form;
    QWidget *frame;
};

// Every window of the program has a name; popups and the unnamed helper
// windows of Qt's own widgets are not windows in this sense.
bool isNamedWindow(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    const bool window = type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
    return window && !w->objectName().isEmpty();
}

// The open windows: the top-level ones, then the MDI area's working windows.
// Hidden windows count: a window that only hides when closed is still open.
QList<OpenWindow> openWindows()
{
    QList<OpenWindow> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (isNamedWindow(w))
            windows.append(OpenWindow{w, w});
    }
    if (Tformutama *main = formutama()) {
        const auto subs = main->mdiArea()->viewport()->findChildren<QMdiSubWindow *>(Qt::FindDirectChildrenOnly);
        for (QMdiSubWindow *sub : subs) {
            if (sub->widget() && !sub->widget()->objectName().isEmpty())
                windows.append(OpenWindow{sub->widget(), sub});
        }
    }
    return windows;
}

} // namespace

QWidget *FindForm(const QString &name)
{
    const QList<OpenWindow> windows = openWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (it->form->objectName() == name)
            return it->form;
    }
    return nullptr;
}

bool IsFormOpen(const QString &name)
{
    return FindForm(name) != nullptr;
}

void CloseOtherForms(const QString &name)
{
    const QList<OpenWindow> windows = openWindows();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        const QString formName = it->form->objectName();
        if (formName != QLatin1String("formutama") && formName != name)
            it->frame->close();
    }
}

void ShowStatus(const QString &message, bool flag)
{
    Q_UNUSED(flag);
    status_line::show(message);
}

void ShowSaved()
{
    status_line::showSaved();
}

void ShowWarning(const QString &message)
{
    messages::warning(message, formutama());
}
