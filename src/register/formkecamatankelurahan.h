#pragma once
#include <QVariant>
#include <QWidget>

class Dataset;
class KodeNamaPane;

// The districts (left) and the sub-districts of the current district
// (right), each with its own code and name fields and buttons. A
// sub-district always belongs to the district it is listed under; a district
// that still has sub-districts cannot be deleted, and changing a district's
// code takes its sub-districts along.
class Tformkecamatankelurahan : public QWidget {
    Q_OBJECT
public:
    explicit Tformkecamatankelurahan(QWidget *parent = nullptr);

    Dataset *zqkecamatan() const { return zqkecamatan_; }
    Dataset *zqkelurahan() const { return zqkelurahan_; }

private:
    void followDistrict();
    QString moveSubDistricts();
    QString refuseDistrictWithSubDistricts();
    QString placeUnderDistrict();
    void lockOtherPane();

    Dataset *zqkecamatan_;
    Dataset *zqkelurahan_;
    KodeNamaPane *kecamatan_;
    KodeNamaPane *kelurahan_;
    QVariant shownKec_; // the district whose sub-districts are listed
};
