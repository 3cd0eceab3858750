#include "report/print_signatory.h"

#include "db/connection.h"
#include "db/db_error.h"

#include <QSqlQuery>

#include <algorithm>

PrintSignatory printSignatory(const QString &printName, int taxKind)
{
    QSqlQuery q = runSql(recordDb(),
                         QStringLiteral("SELECT pejabat.refpejabat_nama, pejabat.refpejabat_nip FROM penandatangan"
                                        " INNER JOIN pejabat ON pejabat.id = penandatangan.PEJABAT_ID"
                                        " WHERE penandatangan.LAPORAN = ? AND penandatangan.AYT = ?"),
                         {printName, taxKind});
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

namespace {
QList<SignatoryPrint> &addedPrints()
{
    static QList<SignatoryPrint> prints;
    return prints;
}
} // namespace

void addSignatoryPrints(const QList<SignatoryPrint> &prints)
{
    for (const SignatoryPrint &print : prints) {
        const bool known = std::any_of(addedPrints().cbegin(), addedPrints().cend(),
                                       [&](const SignatoryPrint &p) { return p.name == print.name; });
        if (!known)
            addedPrints().append(print);
    }
}

QList<SignatoryPrint> signatoryPrints()
{
    return addedPrints();
}
