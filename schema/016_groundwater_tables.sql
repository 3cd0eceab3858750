-- Groundwater tax: the taxpayer's water object, the band rows of a computed
-- record, the six reference tables of the band computation and one record
-- per key. The groundwater columns of sptibt are part of the tax record (005).

-- One water object per taxpayer: the water price and, per band i, the factors
-- and rate of the first computation.
CREATE TABLE tbair (
  {{ID}},
  NOPOK INTEGER NOT NULL,
  HRGA1 NUMERIC, HRGA2 NUMERIC, HRGA3 NUMERIC, HRGA4 NUMERIC, HRGA5 NUMERIC, HRGA6 NUMERIC,
  NSUMBER1 NUMERIC, NSUMBER2 NUMERIC, NSUMBER3 NUMERIC, NSUMBER4 NUMERIC, NSUMBER5 NUMERIC, NSUMBER6 NUMERIC,
  NUNTUK1 NUMERIC, NUNTUK2 NUMERIC, NUNTUK3 NUMERIC, NUNTUK4 NUMERIC, NUNTUK5 NUMERIC, NUNTUK6 NUMERIC,
  NPULIH1 NUMERIC, NPULIH2 NUMERIC, NPULIH3 NUMERIC, NPULIH4 NUMERIC, NPULIH5 NUMERIC, NPULIH6 NUMERIC,
  PCT1 NUMERIC, PCT2 NUMERIC, PCT3 NUMERIC, PCT4 NUMERIC, PCT5 NUMERIC, PCT6 NUMERIC,
  row_version INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX tbair_nopok ON tbair (NOPOK);

-- One row per volume band that a record's volume reaches. The rows belong to
-- the record by its row id (sptibt_id): two records of one month keep their
-- own bands. NOPOK, THP and BLP repeat the record's key for the prints.
CREATE TABLE tblairtanahdetil (
  {{ID}},
  sptibt_id INTEGER NOT NULL,
  NOPOK INTEGER, THP INTEGER, BLP INTEGER,
  tblairtanahdetil_urut INTEGER NOT NULL,
  tblairtanahdetil_volumeket VARCHAR(100),
  tblairtanahdetil_volume NUMERIC,
  refairtanahbobot_sda VARCHAR(20),
  refairtanahbobot_kompensasi VARCHAR(20),
  refairtanahbobot_pemulihan VARCHAR(20),
  tblairtanah_nilaisda NUMERIC,
  tblairtanah_nilaikompensasi NUMERIC,
  tblairtanah_nilaipemulihan NUMERIC,
  tblairtanahdetil_fna NUMERIC,
  tblairtanahdetil_hab VARCHAR(20),
  tblairtanahdetil_rupiah NUMERIC
);
CREATE UNIQUE INDEX tblairtanahdetil_band ON tblairtanahdetil (sptibt_id, tblairtanahdetil_urut);
CREATE INDEX tblairtanahdetil_periode ON tblairtanahdetil (NOPOK, THP, BLP);

-- Volume bands, lowest first: lower bound and width in m3 (width 0: the open
-- top band), the refairtanahpemakai column of the band's user factor, caption.
CREATE TABLE refairtanahvolume (
  {{ID}},
  refairtanahvolume_batasbawah NUMERIC NOT NULL,
  refairtanahvolume_bobot NUMERIC NOT NULL,
  refairtanahvolume_field VARCHAR(50),
  refairtanahvolume_keterangan VARCHAR(100)
);

-- Base water price per reference period; the highest id of a period counts.
CREATE TABLE refairtanahharga (
  {{ID}},
  refairtanahharga_periode INTEGER NOT NULL,
  refairtanahharga_id INTEGER NOT NULL,
  refairtanahharga_rupiah NUMERIC,
  refairtanahharga_rupiahpdam NUMERIC
);
CREATE UNIQUE INDEX refairtanahharga_kode ON refairtanahharga (refairtanahharga_periode, refairtanahharga_id);

-- Weights of water source, compensation (user class) and recovery per period.
CREATE TABLE refairtanahbobot (
  {{ID}},
  refairtanahbobot_periode INTEGER NOT NULL,
  refairtanahbobot_id INTEGER NOT NULL,
  refairtanahbobot_sda NUMERIC,
  refairtanahbobot_kompensasi NUMERIC,
  refairtanahbobot_pemulihan NUMERIC
);
CREATE UNIQUE INDEX refairtanahbobot_kode ON refairtanahbobot (refairtanahbobot_periode, refairtanahbobot_id);

CREATE TABLE refairtanahsda (
  {{ID}},
  refairtanahsda_periode INTEGER NOT NULL,
  refairtanahsda_urut INTEGER NOT NULL,
  refairtanahsda_nama VARCHAR(100),
  refairtanahsda_bobot NUMERIC
);
CREATE UNIQUE INDEX refairtanahsda_kode ON refairtanahsda (refairtanahsda_periode, refairtanahsda_urut);

-- User classes with one factor per volume band.
CREATE TABLE refairtanahpemakai (
  {{ID}},
  refairtanahpemakai_periode INTEGER NOT NULL,
  refairtanahpemakai_urut INTEGER NOT NULL,
  refairtanahpemakai_nama VARCHAR(100),
  refairtanahpemakai_vol1 NUMERIC, refairtanahpemakai_vol2 NUMERIC, refairtanahpemakai_vol3 NUMERIC,
  refairtanahpemakai_vol4 NUMERIC, refairtanahpemakai_vol5 NUMERIC, refairtanahpemakai_vol6 NUMERIC
);
CREATE UNIQUE INDEX refairtanahpemakai_kode ON refairtanahpemakai (refairtanahpemakai_periode, refairtanahpemakai_urut);

CREATE TABLE refairtanahpemulihan (
  {{ID}},
  refairtanahpemulihan_periode INTEGER NOT NULL,
  refairtanahpemulihan_urut INTEGER NOT NULL,
  refairtanahpemulihan_nama VARCHAR(100),
  refairtanahpemulihan_bobot NUMERIC
);
CREATE UNIQUE INDEX refairtanahpemulihan_kode ON refairtanahpemulihan (refairtanahpemulihan_periode, refairtanahpemulihan_urut);

-- One groundwater record per taxpayer, period and location; an empty month,
-- day or location counts as 0.
CREATE UNIQUE INDEX sptibt_kunci ON sptibt (NOPOK, THP, (COALESCE(BLP, 0)), (COALESCE(HRP, 0)), (COALESCE(KE, 0)));
