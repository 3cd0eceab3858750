/*
 * Runs an action and turns whatever it throws into a message box and a false result. The text is
 * found by throwing the current exception again and catching it by type.
 */
#include "ui/guarded.h"

#include "common/decimal.h"
#include "db/db_error.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QWidget>

#include <exception>

namespace guarded {
namespace {

QWidget *windowOf(QObject *context)
{
    // A context that is no widget itself is reported on the window of its nearest widget parent.
    for (QObject *o = context; o; o = o->parent())
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    return nullptr;
}

} // namespace

QString failureText()
{
    try {
        // Without an exception being handled this would end the program, so run calls it within
        // its catch.
        throw;
    } catch (const DbError &e) {
        return e.message(); // the database's own words
    } catch (const DecimalOverflow &) {
        return office_texts::numberTooLarge();
    } catch (const std::exception &e) {
        return office_texts::unexpectedFailure().arg(QString::fromUtf8(e.what()));
    } catch (...) {
        return office_texts::unexpectedFailure().arg(QString());
    }
}

bool run(QObject *context, const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (...) {
        const QString text = failureText();
        messages::error(text, windowOf(context));
        return false;
    }
}

} // namespace guarded
