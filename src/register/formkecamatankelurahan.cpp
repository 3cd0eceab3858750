/*
 * Edits two tables side by side, the districts and the sub-districts of the current one. A move in
 * the left dataset runs followDistrict, which reopens the right one for that district and keeps
 * its code in shownKec_. The hooks given to the panes work before a post or a delete and answer
 * with an empty string to go on or a message to refuse. Two of them rely on shownKec_, which has
 * to keep the saved code while a district is being edited.
 */
#include "register/formkecamatankelurahan.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/db_error.h"
#include "register/kode_nama_pane.h"
#include "ui/enter_navigation.h"
#include "ui/first_show.h"
#include "ui/guarded.h"
#include "ui/messages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QVBoxLayout>

Tformkecamatankelurahan::Tformkecamatankelurahan(QWidget *parent)
    : QWidget(parent)
    , zqkecamatan_(new Dataset(QStringLiteral("zqkecamatan"), kConnRecord, this))
    , zqkelurahan_(new Dataset(QStringLiteral("zqkelurahan"), kConnRecord, this))
{
    setObjectName(QStringLiteral("formkecamatankelurahan"));
    setWindowTitle(QStringLiteral("DATA KECAMATAN KELURAHAN"));
    setAttribute(Qt::WA_DeleteOnClose);
    EnterNavigation::install(this);

    zqkecamatan_->setSql(QStringLiteral("SELECT * FROM tabkec ORDER BY KEC"));
    zqkecamatan_->setUpdateTable(QStringLiteral("tabkec"));
    zqkelurahan_->setSql(QStringLiteral("SELECT * FROM tabkel WHERE KEC = :kec ORDER BY KEL"));
    zqkelurahan_->setUpdateTable(QStringLiteral("tabkel"));

    kecamatan_ = new KodeNamaPane(zqkecamatan_, QStringLiteral("tabkec"), QStringLiteral("KEC"),
                                  QStringLiteral("NMKEC"), QStringLiteral("Kecamatan"));
    kelurahan_ = new KodeNamaPane(zqkelurahan_, QStringLiteral("tabkel"), QStringLiteral("KEL"),
                                  QStringLiteral("NMKEL"), QStringLiteral("Kelurahan"));
    kecamatan_->beforePost = [this] { return moveSubDistricts(); };
    kecamatan_->beforeDelete = [this] { return refuseDistrictWithSubDistricts(); };
    kelurahan_->beforePost = [this] { return placeUnderDistrict(); };

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("cxSplitter1"));
    splitter->addWidget(kecamatan_);
    splitter->addWidget(kelurahan_);
    splitter->setStretchFactor(1, 1);
    auto *keluar = new QPushButton(QStringLiteral("Keluar"), this);
    keluar->setObjectName(QStringLiteral("btnKeluar"));
    connect(keluar, &QPushButton::clicked, this, guarded::slot(this, &QWidget::close));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(keluar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(bottom);

    connect(zqkecamatan_, &Dataset::currentChanged, this, &Tformkecamatankelurahan::followDistrict);
    connect(zqkecamatan_, &Dataset::stateChanged, this, &Tformkecamatankelurahan::lockOtherPane);
    connect(zqkelurahan_, &Dataset::stateChanged, this, &Tformkecamatankelurahan::lockOtherPane);

    // the districts are read when the window opens
    onFirstShow(this, [this] {
        try {
            zqkecamatan_->open();
            followDistrict();
        } catch (const DbError &e) {
            messages::error(e.message(), this);
        }
    });
}

void Tformkecamatankelurahan::followDistrict()
{
    // During an edit the KEC field may hold a code that is not saved yet; shownKec_ must keep the
    // old one, since moveSubDistricts compares against it.
    if (zqkecamatan_->state() != Dataset::State::Browse)
        return;
    const QVariant kec = zqkecamatan_->recNo() >= 0 ? zqkecamatan_->field(QStringLiteral("KEC")) : QVariant();
    // Text alone cannot tell a missing district from an empty code, as both read "", so null is
    // compared too. A null code matches no row and leaves the right list empty.
    if (zqkelurahan_->isOpen() && kec.toString() == shownKec_.toString() && kec.isNull() == shownKec_.isNull())
        return;
    shownKec_ = kec;
    try {
        zqkelurahan_->setParam(QStringLiteral("kec"), kec);
        zqkelurahan_->open();
    } catch (const DbError &e) {
        messages::error(e.message(), this);
    }
}

// While one pane edits a row the other waits, so a sub-district never ends
// up under a district that is not saved yet.
void Tformkecamatankelurahan::lockOtherPane()
{
    kelurahan_->setEnabled(!kecamatan_->isEditing());
    kecamatan_->setEnabled(!kelurahan_->isEditing());
}

// Changing code 03 to 07 sets KEC to 07 in the tabkel rows that still have 03, the code in
// shownKec_. If just the name changed, nothing is updated. A district being added is not in the
// Edit state and is passed over.
QString Tformkecamatankelurahan::moveSubDistricts()
{
    if (zqkecamatan_->state() != Dataset::State::Edit || shownKec_.isNull())
        return QString();
    const QVariant kec = zqkecamatan_->field(QStringLiteral("KEC"));
    if (kec.toString() != shownKec_.toString())
        runSql(zqkecamatan_->database(),
               QStringLiteral("UPDATE tabkel SET KEC = ?, row_version = row_version + 1 WHERE KEC = ?"),
               {kec, shownKec_});
    return QString();
}

// Counts in the table instead of the list on the right, so sub-districts another user saved after
// that list was read count too.
QString Tformkecamatankelurahan::refuseDistrictWithSubDistricts()
{
    QSqlQuery q = runSql(zqkecamatan_->database(), QStringLiteral("SELECT COUNT(*) FROM tabkel WHERE KEC = ?"),
                         {zqkecamatan_->field(QStringLiteral("KEC"))});
    if (q.next() && q.value(0).toLongLong() > 0)
        return QStringLiteral("Kecamatan ini masih mempunyai kelurahan. Hapus kelurahannya lebih dahulu.");
    return QString();
}

// The pane is given KEL and NMKEL as its fields, so the link to the district is set here, before
// the post. Without a current district shownKec_ is null and the post is refused.
QString Tformkecamatankelurahan::placeUnderDistrict()
{
    if (shownKec_.isNull())
        return QStringLiteral("Pilih kecamatan lebih dahulu.");
    zqkelurahan_->setField(QStringLiteral("KEC"), shownKec_);
    return QString();
}
