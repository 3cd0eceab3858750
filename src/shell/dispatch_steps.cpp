/*
 * Carries out the single settings of a menu entry's row on the window the entry opened, finding
 * controls and queries by object name among the window's descendants. applyStep asks stepProblem
 * first and goes on only when the answer is empty, so the lookups in its switch can rely on their
 * target being there. Special steps go through one shared table of named procedures, which
 * addSpecial fills and which must hold a name before a step that uses it runs.
 */
#include "shell/dispatch_steps.h"

#include "db/data_module.h"
#include "db/dataset.h"
#include "shell/dispatch.h"
#include "shell/routines.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QWidget>

namespace {

using Kind = DispatchStep::Kind;

// The table lives inside the function so that it is built on first use, which lets a procedure be
// registered even while other static objects are still being set up.
QHash<QString, dispatch::SpecialProcedure> &specials()
{
    static QHash<QString, dispatch::SpecialProcedure> procedures;
    return procedures;
}

QString targetOf(const DispatchStep &step)
{
    return QString::fromLatin1(step.target);
}

QWidget *controlOf(const QWidget *window, const DispatchStep &step)
{
    return window->findChild<QWidget *>(targetOf(step));
}

Dataset *queryOf(const QWidget *window, const DispatchStep &step)
{
    return window->findChild<Dataset *>(targetOf(step));
}

bool hasWritableText(const QWidget *control)
{
    const QMetaObject *meta = control->metaObject();
    const int index = meta->indexOfProperty("text");
    return index >= 0 && meta->property(index).isWritable();
}

// Has to accept the same controls as setControlText, since stepProblem relies on it to refuse a
// Text step before anything is changed.
bool takesText(const QWidget *control)
{
    return qobject_cast<const QLabel *>(control) || qobject_cast<const QLineEdit *>(control)
           || qobject_cast<const QComboBox *>(control) || qobject_cast<const QAbstractButton *>(control)
           || hasWritableText(control);
}

void applyToControl(QWidget *control, const DispatchStep &step)
{
    switch (step.kind) {
    case Kind::Text: setControlText(control, QString::fromUtf8(step.value)); break;
    case Kind::Visible: control->setVisible(step.on); break;
    case Kind::Enabled: control->setEnabled(step.on); break;
    case Kind::Focus: control->setFocus(Qt::OtherFocusReason); break;
    default: break;
    }
}

void applyToQuery(Dataset *query, const DispatchStep &step)
{
    if (step.kind == Kind::Sql) {
        query->close();
        query->setSql(QString::fromUtf8(step.value));
        query->open();
    } else {
        // Only NewCachedRow gets here, because applyStep sends no kinds but this and Sql.
        query->insert();
        query->setCachedUpdates(true);
    }
}

} // namespace

bool setControlText(QWidget *control, const QString &text)
{
    // The typed setters come before the generic property, which is left for controls of other
    // classes. A drop-down that is not editable changes only when one of its items has this text,
    // yet the result is still true.
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (hasWritableText(control))
        control->setProperty("text", text);
    else
        return false;
    return true;
}

QString stepProblem(const QWidget *window, const DispatchStep &step)
{
    switch (step.kind) {
    case Kind::Text:
    case Kind::Visible:
    case Kind::Enabled:
    case Kind::Focus: {
        const QWidget *control = controlOf(window, step);
        if (!control)
            return QStringLiteral("no control %1").arg(targetOf(step));
        if (step.kind == Kind::Text && !takesText(control))
            return QStringLiteral("%1 takes no text").arg(targetOf(step));
        return {};
    }
    case Kind::Sql:
    case Kind::NewCachedRow:
        return queryOf(window, step) ? QString() : QStringLiteral("no query %1").arg(targetOf(step));
    case Kind::Special:
        return dispatch::hasSpecial(targetOf(step)) ? QString() : QStringLiteral("no procedure %1").arg(targetOf(step));
    case Kind::WindowCaption:
    case Kind::Status:
    case Kind::CloseRecord: return {};
    }
    return {};
}

void applyStep(QWidget *window, const DispatchStep &step)
{
    const QString problem = stepProblem(window, step);
    if (!problem.isEmpty()) {
        qWarning("%s: %s", qPrintable(window->objectName()), qPrintable(problem));
        return;
    }
    switch (step.kind) {
    case Kind::Text:
    case Kind::Visible:
    case Kind::Enabled:
    case Kind::Focus: applyToControl(controlOf(window, step), step); break;
    case Kind::WindowCaption: window->setWindowTitle(QString::fromUtf8(step.value)); break;
    case Kind::Sql:
    case Kind::NewCachedRow: applyToQuery(queryOf(window, step), step); break;
    case Kind::Status: ShowStatus(QString::fromUtf8(step.value), true); break;
    case Kind::CloseRecord:
        // Without a data module there is no record query to close, and the step passes silently.
        if (Tdm *module = dm())
            module->ZQpendataan->close();
        break;
    case Kind::Special: specials().value(targetOf(step))(window); break;
    }
}

namespace dispatch {

void addSpecial(const QString &name, SpecialProcedure procedure)
{
    // A second registration under the same name replaces the first.
    specials().insert(name, std::move(procedure));
}

bool hasSpecial(const QString &name)
{
    // An unknown name yields a default-made procedure, which tests false, so a name registered
    // with an empty procedure also counts as missing.
    return bool(specials().value(name));
}

} // namespace dispatch
