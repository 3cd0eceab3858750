// Every receivables window matches a ledger row to its record by the kind's
// account as well as taxpayer and period: a paid restaurant assessment never
// settles an unpaid hotel one of the same taxpayer and period. And no list
// shows its rows' internal ids.
#include "receivables_fixture.h"

#include <QRegularExpression>

namespace {

class LedgerKindTest : public ReceivablesTest {
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addTaxpayer(8001, "HOTEL DAN RESTORAN SARI");
        // one taxpayer and period, two kinds: the hotel unpaid, the restaurant paid
        const NamedValues unplanned{{"NOANG", 0}, {"RPKB", 800000}, {"PAJAKP", 800000}, {"THKB", 25}, {"THBKB", 25}};
        hotel = assessment("sptht", 8001, 25, 7, unplanned);
        assessment("sptrm", 8001, 25, 7, unplanned);
        pay(2);
    }

    // A payment of the period's underpayment assessment on the kind's account.
    static void pay(int ayt)
    {
        insertRow("seto", {{"NOPOK", 8001},
                           {"THP", 25},
                           {"BLP", 7},
                           {"KEP", 0},
                           {"PEND", 4},
                           {"PAD", 1},
                           {"PJK", 1},
                           {"AYT", ayt},
                           {"JEN", 1},
                           {"AYSU", "K"},
                           {"RPSET", 800000}});
    }

    qint64 hotel = 0;
};
INSTANTIATE_ON_ENGINES(LedgerKindTest);

} // namespace

TEST_P(LedgerKindTest, AnotherKindsPaymentNeverSettlesTheHotelAssessment)
{
    const struct {
        const char *window, *entry, *kindBox;
        bool needsTaxpayer;
        const char *amount; // the field showing the hotel's 800,000
    } windows[] = {
        {"FormLaporanPiutangPajakperTHKB", "dxBarButton397", "lookpajak", false, "total"},
        {"FormCetakSTPDSKPDKB", "", "lookpajak", true, "RPKB"},
        {"FormCetakDaftarSKPDKB", "dxBarButton393", "lookpajak", false, "RPKB"},
        {"FormCetakBukuPiutangSKPDAdanSKPDKB", "dxBarButton331", "lookpajak2", false, "Total"},
    };
    const auto searchHotel = [&](const auto &w) {
        openWindow(QString::fromLatin1(w.window), QString::fromLatin1(w.entry));
        chooseText(w.kindBox, QStringLiteral("Pajak Hotel"));
        if (w.needsTaxpayer)
            setNumbers("8001");
        setYear("date1", 2025);
        list->search();
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        searchHotel(w);
        EXPECT_EQ(shown(QStringLiteral("NOPOK")), QStringList{"8001"}) << script.texts().join(" / ").toStdString();
        EXPECT_EQ(shown(QString::fromLatin1(w.amount)), QStringList{"800000"});
    }
    // the hotel's own payment settles it in every window
    pay(1);
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        searchHotel(w);
        EXPECT_EQ(list->gridRows(), 0);
    }
}

TEST_P(LedgerKindTest, NoListShowsItsRowsIds)
{
    const QRegularExpression idWord(QStringLiteral("\\bid\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const char *name : {"FormCetakDaftarSKPDKB", "FormCetakSTPDSKPD", "FormCetakSTPDSKPDKB"}) {
        SCOPED_TRACE(name);
        openWindow(QString::fromLatin1(name));
        const QAbstractItemModel *grid = window()->grid()->model();
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString caption = grid->headerData(c, Qt::Horizontal).toString().trimmed();
            EXPECT_FALSE(caption.isEmpty()) << "column " << c;
            EXPECT_FALSE(caption.contains(idWord)) << caption.toStdString();
        }
    }
}
