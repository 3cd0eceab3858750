#include "ui/access_guard.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "ui/login_state.h"
#include "ui/messages.h"
#include "ui/office_texts.h"

#include <QHash>
#include <QObject>
#include <QSqlQuery>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace access_guard {
namespace {

QHash<QString, QList<RightsNeeded>> &registry()
{
    static QHash<QString, QList<RightsNeeded>> rights;
    return rights;
}

std::function<QString(const Grant &)> &grantNamer()
{
    static std::function<QString(const Grant &)> namer;
    return namer;
}

QHash<const QObject *, RightsNeeded> &marks()
{
    static QHash<const QObject *, RightsNeeded> marked;
    return marked;
}

// Paths a window opens by for the operators of the window that opens it
// (opener, window), so that they keep the rights they came with through
// every search they run again: the register search's "Ubah Data" (its modes
// "2", "3" and "4") and the acquisition duty entry's "&WP Baru" open the
// registration window; the register results' "Cari" opens the search again
// in their mode; the yearly view's "Cari" opens the register search (mode
// "3"), whose "Pilih Data" hands the number back to the view.
struct PrescribedPath {
    const char *opener;
    const char *window;
};
constexpr PrescribedPath kPrescribedPaths[] = {
    {"fpendaftarangrid", "fpendaftaran"},         {"Formpendataanbphtb", "fpendaftaran"},
    {"fpendaftarangrid", "fpendaftarancari"},     {"fpendaftarangridkartudata", "fpendaftarancari"},
    {"FormPembukuanPajakV2", "fpendaftarancari"}, {"fpendaftarangrid", "FormPembukuanPajakV2"},
};

// The window a widget belongs to for its rights: the nearest one that is
// marked or registered.
const QObject *rightsHolder(const QObject *widget)
{
    for (const QObject *o = widget; o; o = o->parent()) {
        if (marks().contains(o) || registry().contains(o->objectName()))
            return o;
    }
    return nullptr;
}

QString grantText(const Grant &grant)
{
    return QStringLiteral("%1 %2").arg(grant.group).arg(grant.index);
}

// The operator's rights rows, read now.
QList<Grant> operatorGrants()
{
    QSqlQuery q = runSql(userDb(),
                         QStringLiteral("SELECT tblmenu_group, tblmenu_indeks FROM tblmenu WHERE tblpengguna_id = ?"),
                         {loginState().IdPengguna});
    QList<Grant> grants;
    while (q.next())
        grants.append(Grant{q.value(0).toString(), q.value(1).toInt()});
    return grants;
}

bool isHeld(const NeededRight &right, const QList<Grant> &held)
{
    return std::any_of(right.grants.begin(), right.grants.end(), [&](const Grant &g) {
        return std::any_of(held.begin(), held.end(),
                           [&](const Grant &h) { return h.group == g.group && h.index == g.index; });
    });
}

// The first right of needs that held lacks, or nullptr.
const NeededRight *firstMissing(const RightsNeeded &needs, const QList<Grant> &held)
{
    for (const NeededRight &right : needs) {
        if (!isHeld(right, held))
            return &right;
    }
    return nullptr;
}

QString refusalText(const NeededRight &right)
{
    const QString grant = right.grants.isEmpty() ? QString() : grantText(right.grants.first());
    return office_texts::rightMissing().arg(right.name, grant);
}

bool refuseWithoutLogin(QWidget *context)
{
    if (loggedIn())
        return false;
    messages::warning(office_texts::loginNeeded(), context);
    return true;
}

} // namespace

void setWindowRights(const QString &windowName, const QList<RightsNeeded> &perEntry)
{
    registry().insert(windowName, perEntry);
}

QList<RightsNeeded> windowRights(const QString &windowName)
{
    return registry().value(windowName);
}

void setGrantNamer(std::function<QString(const Grant &)> namer)
{
    grantNamer() = std::move(namer);
}

RightsNeeded right(const QString &group, int index)
{
    const Grant grant{group, index};
    QString name = grantNamer() ? grantNamer()(grant) : QString();
    if (name.isEmpty())
        name = grantText(grant);
    return {NeededRight{name, {grant}}};
}

void markWindow(QWidget *window, const RightsNeeded &needs)
{
    if (!window)
        return;
    if (!marks().contains(window))
        QObject::connect(window, &QObject::destroyed, [window] { marks().remove(window); });
    marks().insert(window, needs);
}

RightsNeeded neededBy(const QWidget *context)
{
    const QObject *holder = rightsHolder(context);
    if (!holder)
        return {};
    if (marks().contains(holder))
        return marks().value(holder);
    const QList<RightsNeeded> perEntry = registry().value(holder->objectName());
    return perEntry.isEmpty() ? RightsNeeded{} : perEntry.first();
}

bool loggedIn()
{
    return !loginState().IdPengguna.isEmpty() && userDb().isOpen();
}

bool holds(const RightsNeeded &needs)
{
    return loggedIn() && !firstMissing(needs, operatorGrants());
}

bool allows(QWidget *context, const RightsNeeded &needs)
{
    if (refuseWithoutLogin(context))
        return false;
    if (const NeededRight *missing = firstMissing(needs, operatorGrants())) {
        messages::warning(refusalText(*missing), context);
        return false;
    }
    return true;
}

bool allows(QWidget *context)
{
    return allows(context, neededBy(context));
}

bool allowsReading(QWidget *context)
{
    return !refuseWithoutLogin(context);
}

bool prescribedPath(const QString &opener, const QString &windowName)
{
    return std::any_of(std::begin(kPrescribedPaths), std::end(kPrescribedPaths), [&](const PrescribedPath &p) {
        return opener == QLatin1String(p.opener) && windowName == QLatin1String(p.window);
    });
}

bool allowsOpening(const QString &windowName, QWidget *opener, RightsNeeded *granted)
{
    if (refuseWithoutLogin(opener))
        return false;
    const QObject *holder = rightsHolder(opener);
    if (holder && prescribedPath(holder->objectName(), windowName)) {
        *granted = neededBy(opener);
        return allows(opener, *granted);
    }
    const QList<RightsNeeded> perEntry = registry().value(windowName);
    if (perEntry.isEmpty()) {
        // a window no menu entry opens works under its opener's rights
        *granted = neededBy(opener);
        return allows(opener, *granted);
    }
    const QList<Grant> held = operatorGrants();
    for (const RightsNeeded &needs : perEntry) {
        if (!firstMissing(needs, held)) {
            *granted = needs;
            return true;
        }
    }
    messages::warning(refusalText(*firstMissing(perEntry.first(), held)), opener);
    return false;
}

} // namespace access_guard
