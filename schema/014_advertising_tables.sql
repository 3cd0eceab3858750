-- Advertising tax: the score, weight and kind tables and the rate tables the
-- advertising windows read, the special supplementary assessment history and
-- one row per advertising record key. The advertising columns of sptre are
-- part of the tax record (005).

-- View angles and height classes; each list follows the refjenis_reklame of
-- the chosen road class (refkawasan).
CREATE TABLE refsudutpandang (
  {{ID}},
  refsudutpandang_nama VARCHAR(100),
  refsudutpandang_skor NUMERIC,
  refjenis_reklame INTEGER
);
CREATE INDEX refsudutpandang_jenis ON refsudutpandang (refjenis_reklame);

CREATE TABLE refketinggian (
  {{ID}},
  refketinggian_nama VARCHAR(100),
  refketinggian_skor NUMERIC,
  refjenis_reklame INTEGER
);
CREATE INDEX refketinggian_jenis ON refketinggian (refjenis_reklame);

-- The weights of road class, view angle and height in percent; the first row counts.
CREATE TABLE refbobotreklame (
  {{ID}},
  refbobotreklame_kjalan NUMERIC,
  refbobotreklame_sudutpandang NUMERIC,
  refbobotreklame_ketinggian NUMERIC
);

-- Base price per square metre (TARIF) and rate in percent (PCT) of each
-- advertising account: tblrnd under the older rule, tblrnd_baru under the
-- 2016 rule with one base-price column per tariff kind.
CREATE TABLE tblrnd (
  {{ID}},
  URS INTEGER NOT NULL, PEM INTEGER NOT NULL, ORG INTEGER NOT NULL, PRG INTEGER NOT NULL,
  KGT INTEGER NOT NULL, DIN INTEGER NOT NULL, BID INTEGER NOT NULL,
  PEND INTEGER NOT NULL, PAD INTEGER NOT NULL, PJK INTEGER NOT NULL, AYT INTEGER NOT NULL,
  JEN INTEGER NOT NULL, SUB INTEGER NOT NULL,
  NMREK VARCHAR(200),
  TARIF NUMERIC,
  PCT NUMERIC
);
CREATE UNIQUE INDEX tblrnd_rek ON tblrnd (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB);

CREATE TABLE tblrnd_baru (
  {{ID}},
  URS INTEGER NOT NULL, PEM INTEGER NOT NULL, ORG INTEGER NOT NULL, PRG INTEGER NOT NULL,
  KGT INTEGER NOT NULL, DIN INTEGER NOT NULL, BID INTEGER NOT NULL,
  PEND INTEGER NOT NULL, PAD INTEGER NOT NULL, PJK INTEGER NOT NULL, AYT INTEGER NOT NULL,
  JEN INTEGER NOT NULL, SUB INTEGER NOT NULL,
  NMREK VARCHAR(200),
  TARIF NUMERIC,
  PCT NUMERIC,
  -- base price by tariff kind (refjenisreklametarif names the column)
  TARIF_KOMERSIAL NUMERIC,
  TARIF_ROKOK NUMERIC,
  TARIF_NONKOMERSIAL NUMERIC
);
CREATE UNIQUE INDEX tblrnd_baru_rek ON tblrnd_baru (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB);

-- 2016 tariff kinds; the FIELDTARIF column names the tblrnd_baru column of the kind's price.
CREATE TABLE refjenisreklametarif (
  {{ID}},
  REFJENISREKLAMETARIF_ID INTEGER NOT NULL,
  REFJENISREKLAMETARIF_NAMA VARCHAR(100),
  REFJENISREKLAMETARI_FIELDTARIF VARCHAR(50)
);
CREATE UNIQUE INDEX refjenisreklametarif_kode ON refjenisreklametarif (REFJENISREKLAMETARIF_ID);

CREATE TABLE refjenisposisi (
  {{ID}},
  REFJENISPOSISI_ID INTEGER NOT NULL,
  REFJENISPOSISI_NAMA VARCHAR(100)
);
CREATE UNIQUE INDEX refjenisposisi_kode ON refjenisposisi (REFJENISPOSISI_ID);

-- Venues of incidental advertising.
CREATE TABLE refpanggung (
  {{ID}},
  REFPANGGUNG_ID INTEGER NOT NULL,
  REFPANGGUNG_NAMA VARCHAR(100)
);
CREATE UNIQUE INDEX refpanggung_kode ON refpanggung (REFPANGGUNG_ID);

-- Special supplementary assessment history: one row per taxpayer, period
-- year and location, edited again by a later special assessment.
CREATE TABLE refhistskpdkhusus (
  {{ID}},
  REFHISTSKPDKHUSUS_NOPOK INTEGER,
  REFHISTSKPDKHUSUS_THP INTEGER, REFHISTSKPDKHUSUS_BLP INTEGER, REFHISTSKPDKHUSUS_HRP INTEGER,
  REFHISTSKPDKHUSUS_KE INTEGER,
  REFHISTSKPDKHUSUS_GOL INTEGER,
  REFHISTSKPDKHUSUS_PEND INTEGER, REFHISTSKPDKHUSUS_PAD INTEGER, REFHISTSKPDKHUSUS_PJK INTEGER,
  REFHISTSKPDKHUSUS_AYT INTEGER, REFHISTSKPDKHUSUS_JEN INTEGER,
  REFHISTSKPDKHUSUS_THPER INTEGER, REFHISTSKPDKHUSUS_BLPER INTEGER, REFHISTSKPDKHUSUS_HRPER INTEGER,
  REFHISTSKPDKHUSUS_NOPER VARCHAR(50),
  REFHISTSKPDKHUSUS_NOSKP INTEGER,
  REFHISTSKPDKHUSUS_NOSURAT VARCHAR(100),
  REFHISTSKPDKHUSUS_THSKP INTEGER, REFHISTSKPDKHUSUS_BLSKP INTEGER, REFHISTSKPDKHUSUS_HRSKP INTEGER,
  REFHISTSKPDKHUSUS_RPLAMA NUMERIC,
  REFHISTSKPDKHUSUS_RPSDHBAYAR NUMERIC,
  REFHISTSKPDKHUSUS_RPBARU NUMERIC,
  REFHISTSKPDKHUSUS_BULAMA NUMERIC,
  REFHISTSKPDKHUSUS_BUBARU NUMERIC,
  row_version INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX refhistskpdkhusus_kunci ON refhistskpdkhusus
  (REFHISTSKPDKHUSUS_NOPOK, REFHISTSKPDKHUSUS_THP, (COALESCE(REFHISTSKPDKHUSUS_KE, 0)));

-- One advertising record per taxpayer, period, location and kind letter: the
-- windows look a record up by this whole key before they start a new one.
-- An empty month, day or location counts as 0, as every reader takes it.
CREATE UNIQUE INDEX sptre_kunci ON sptre
  (NOPOK, THP, (COALESCE(BLP, 0)), (COALESCE(HRP, 0)), (COALESCE(KE, 0)), (COALESCE(KDRE, '')));
