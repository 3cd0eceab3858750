/*
 * Creates the shared datasets from one table of member, object name and connection name, and keeps
 * the pointer to the module that holds them. The constructor gives no dataset a statement and
 * opens none; that is left to the windows. Since a dataset looks its connection up by name when it
 * needs it, the module can be built before the connections are opened.
 */
#include "db/data_module.h"

#include "db/connection.h"

namespace {

Tdm *&instance()
{
    static Tdm *module = nullptr;
    return module;
}

} // namespace

Tdm::Tdm(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dm"));
    struct Entry {
        Dataset *Tdm::*member;
        const char *name;
        const QString &connection;
    };
    static const QString none;
    // A new shared query needs its member in the class and a row here; without the row its pointer
    // stays unset.
    const Entry entries[] = {
        {&Tdm::cektime, "cektime", kConnRecord},
        {&Tdm::ZQHistoryentri, "ZQHistoryentri", kConnRecord},
        {&Tdm::zqoperator, "zqoperator", kConnUser},
        {&Tdm::ZQpendataan, "ZQpendataan", kConnRecord},
        {&Tdm::ZQpendataanview, "ZQpendataanview", kConnRecord},
        {&Tdm::ZQtemporary, "ZQtemporary", kConnRecord},
        {&Tdm::ZQkeringananpajak, "ZQkeringananpajak", kConnRecord},
        {&Tdm::ZQsalinspt, "ZQsalinspt", kConnRecord},
        {&Tdm::Qpendaftaranview, "Qpendaftaranview", kConnRecord},
        {&Tdm::Zqdaftar, "Zqdaftar", kConnUser},
        {&Tdm::vdaftar, "vdaftar", kConnUser},
        {&Tdm::Qpenetapanview, "Qpenetapanview", kConnRecord},
        {&Tdm::tblpendataanairtanah, "tblpendataanairtanah", kConnRecord},
        {&Tdm::tblpendataanairtanahdetil, "tblpendataanairtanahdetil", kConnRecord},
        {&Tdm::tblpendataan, "tblpendataan", none}, // never opened
        {&Tdm::ZQpenetapanangsuran, "ZQpenetapanangsuran", kConnRecord},
        {&Tdm::ZQpenyetoran, "ZQpenyetoran", kConnRecord},
        {&Tdm::ZQpenyetoranangsuran, "ZQpenyetoranangsuran", kConnRecord},
        {&Tdm::ZQpenagihan, "ZQpenagihan", kConnRecord},
        {&Tdm::ZQPeneguran, "ZQPeneguran", kConnRecord},
        {&Tdm::ZQpenyetoranreklame, "ZQpenyetoranreklame", kConnRecord},
        {&Tdm::ZQsetorBPD, "ZQsetorBPD", kConnRecord},
        {&Tdm::ZQSetorBPDview, "ZQSetorBPDview", kConnRecord},
        {&Tdm::ZQJatorBPD, "ZQJatorBPD", kConnRecord},
        {&Tdm::ZQJatorBPDview, "ZQJatorBPDview", kConnRecord},
        {&Tdm::ZQsewaaset, "ZQsewaaset", kConnRecord},
        {&Tdm::ZQjabong, "ZQjabong", kConnRecord},
    };
    // The module is the parent, so Qt deletes the datasets with it, and all() and query() find
    // them among its direct children.
    for (const Entry &e : entries)
        this->*(e.member) = new Dataset(QString::fromLatin1(e.name), e.connection, this);
}

Tdm *dm()
{
    // Null until setDm has been called.
    return instance();
}
void setDm(Tdm *module)
{
    // Only the pointer changes: a module set earlier is not deleted here.
    instance() = module;
}
