#include "register/choice_delegate.h"
#include "register/reference_editors.h"
#include "ui/dataset_grid_view.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "report/print_signatory.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The prints that have signatories, by the name their code looks up.
QList<Choice> prints()
{
    QList<Choice> list{{QStringLiteral("kartudata"), QStringLiteral("Kartu data")},
                       {QStringLiteral("tunggakan"), QStringLiteral("Daftar tunggakan")},
                       {QStringLiteral("jatuhtempo"), QStringLiteral("Daftar jatuh tempo reklame")},
                       {QStringLiteral("piutang"), QStringLiteral("Buku dan kartu piutang")}};
    // and those the later subsystems add when their windows are registered
    for (const SignatoryPrint &print : signatoryPrints())
        list.append({print.name, print.caption});
    return list;
}

// Value and text from the first two or three columns of each row; nothing
// when the database refuses (the cell then shows its stored value).
QList<Choice> choicesFrom(const QString &sql)
{
    QList<Choice> list;
    try {
        QSqlQuery q = runSql(recordDb(), sql);
        while (q.next()) {
            QString text = q.value(1).toString();
            if (q.record().count() > 2 && !q.value(2).toString().isEmpty())
                text += QStringLiteral(" (%1)").arg(q.value(2).toString());
            list.append({q.value(0).toString(), text});
        }
    } catch (const DbError &) {
    }
    return list;
}

// The tax kinds by the headings of their accounts 4.1.1.<AYT>.
QList<Choice> taxKinds()
{
    return choicesFrom(QStringLiteral("SELECT AYT, MIN(NMREK) FROM tblrek WHERE PEND = 4 AND PAD = 1 AND PJK = 1 "
                                      "AND JEN = 0 GROUP BY AYT ORDER BY AYT"));
}

QList<Choice> officials()
{
    return choicesFrom(
        QStringLiteral("SELECT id, refpejabat_nama, refpejabat_nip FROM pejabat ORDER BY refpejabat_nama, id"));
}

} // namespace

Tformpejabat::Tformpejabat()
    : ReferenceEditor(referenceTable(QStringLiteral("formpejabat")))
{
    auto *signatories = new ReferenceGrid(signatoriesTable());
    signatories->setChoices(QStringLiteral("LAPORAN"), new ChoiceDelegate(prints));
    signatories->setChoices(QStringLiteral("AYT"), new ChoiceDelegate(taxKinds));
    auto *byOfficial = new ChoiceDelegate(officials);
    signatories->setChoices(QStringLiteral("PEJABAT_ID"), byOfficial);
    addGrid(signatories, QStringLiteral("Penandatangan"), QStringLiteral("gbPenandatangan"));

    // a renamed or new official shows at once in the signatories
    connect(zqdata(), &Dataset::stateChanged, signatories, [byOfficial, signatories] {
        byOfficial->reload();
        signatories->view()->viewport()->update();
    });
}
