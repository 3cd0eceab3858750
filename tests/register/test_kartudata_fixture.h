#pragma once
#include "test_pendaftaran_fixture.h"

#include "register/formcetakkartudata.h"
#include "report/report_engine.h"
#include "report/report_output.h"
#include "table_rows.h"

#include <QPushButton>
#include <QTableView>

// The data-card window as the operator reaches it from the menu, over a
// small register and tax records written in the test. Every taxpayer gets
// the business name "USAHA <number>".
class DataCardTest : public RegistrationTest {
protected:
    void TearDown() override
    {
        loginState().NamaTemplate.clear();
        RegistrationTest::TearDown();
    }

    // "Menu Kartu Data" > "Pajak Non Reklame" or "Pajak Reklame".
    TFormcetakkartudata *openCard(bool advertising = false)
    {
        main->chooseEntry(QString::fromLatin1(advertising ? "dxBarButton143" : "dxBarButton138"));
        return qobject_cast<TFormcetakkartudata *>(FindForm(QStringLiteral("Formcetakkartudata")));
    }

    // Chooses the entry shown as `text` in one of the window's drop-downs.
    static void pick(QWidget *window, const char *box, const QString &text)
    {
        auto *combo = child<QComboBox>(window, box);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << box << " has no " << text.toStdString();
        combo->setCurrentIndex(index);
    }

    static void taxpayer(int nopok, const QVariant &bnama = {})
    {
        runSql(recordDb(), "INSERT INTO wpr (NOPOK, PR, GOL, BNAMA, PNAMA) VALUES (?, 'P', 2, ?, ?)",
               {nopok, bnama.isValid() ? bnama : QVariant(QStringLiteral("USAHA %1").arg(nopok)),
                QStringLiteral("PEMILIK %1").arg(nopok)});
    }

    // One tax record of period 20<thp>/<blp>; `more` adds or overrides columns.
    struct Record {
        int nopok;
        int thp = 13;
        int blp = 7;
        QString cara = QStringLiteral("S");
        QList<QPair<QString, QVariant>> more = {};
    };
    void record(const QString &table, int ayt, const Record &r)
    {
        QList<QPair<QString, QVariant>> columns{{"NOPOK", r.nopok},
                                                {"THP", r.thp},
                                                {"BLP", r.blp},
                                                {"HRP", 0},
                                                {"KE", ++location},
                                                {"KEC", 1},
                                                {"KEL", 1},
                                                {"PEND", 4},
                                                {"PAD", 1},
                                                {"PJK", ayt == 23 ? 4 : 1},
                                                {"AYT", ayt},
                                                {"JEN", 1},
                                                {"CARA", r.cara},
                                                {"RPOMZ", 1000 * r.nopok},
                                                {"PAJAK", 100 * r.nopok},
                                                {"THSPT", r.thp},
                                                {"BLSPT", r.blp + 1},
                                                {"HRSPT", 10}};
        overrideValues(columns, r.more);
        insertRow(table, columns);
    }

    // The office's signatory of the data cards of a tax kind.
    static void signatory(int ayt, const QString &name, const QString &nip)
    {
        runSql(recordDb(), "INSERT INTO pejabat (refpejabat_nama, refpejabat_nip) VALUES (?, ?)", {name, nip});
        const QVariant id = scalar("SELECT MAX(id) FROM pejabat");
        runSql(recordDb(), "INSERT INTO penandatangan (LAPORAN, AYT, PEJABAT_ID) VALUES ('kartudata', ?, ?)",
               {ayt, id});
    }

    // The taxpayer numbers of the printed rows, in order.
    static QList<int> printedNopoks()
    {
        Dataset *rows = mainReports().ZQreport;
        QList<int> list;
        if (!rows->isOpen())
            return list;
        for (int row = 0; row < rows->rowCount(); ++row)
            list << rows->value(row, "NOPOK").toInt();
        return list;
    }

    // The value of a header field of the last print.
    static QString header(const char *field)
    {
        const ReportBindings b = mainReports().bindings();
        const auto row = b.find("frxDBvDataset");
        return row ? row->value(0, QString::fromLatin1(field)).toString() : QString();
    }

    // What the last print's template puts on paper, as dot-matrix text.
    static QString printedText(const QString &templateName)
    {
        const PreparedReport report = prepareReport(loginState().FolderDataAplikasi, templateName,
                                                    mainReports().bindings());
        EXPECT_TRUE(report.document) << report.error.toStdString();
        EXPECT_FALSE(report.templateMissing) << templateName.toStdString();
        if (!report.document)
            return {};
        EXPECT_TRUE(report.document->log.isEmpty()) << report.document->log.join('\n').toStdString();
        return QString::fromLatin1(reportPlainText(*report.document));
    }

    static QWidget *previewGrid() { return FindForm(QStringLiteral("freportprintgrid")); }

    int location = 0; // a location number of its own for every record
};
