-- Reference tables kept with the program's own editors: districts and
-- sub-districts, streets, road classes, office locations, officials, the
-- account list of the editor and the index codes, and the one-row table that
-- report header queries select from.

CREATE TABLE tabkec (
  {{ID}},
  KEC INTEGER NOT NULL,
  NMKEC VARCHAR(100)
);
CREATE UNIQUE INDEX tabkec_kec ON tabkec (KEC);

-- Sub-district codes repeat across districts: the key is the pair.
CREATE TABLE tabkel (
  {{ID}},
  KEC INTEGER NOT NULL,
  KEL INTEGER NOT NULL,
  NMKEL VARCHAR(100)
);
CREATE UNIQUE INDEX tabkel_kec_kel ON tabkel (KEC, KEL);

CREATE TABLE tabjalan (
  {{ID}},
  KODE INTEGER NOT NULL,
  NMJLN VARCHAR(100)
);
CREATE UNIQUE INDEX tabjalan_kode ON tabjalan (KODE);

-- Road classes of the advertising tax. The advertising windows list them by
-- refkawasan_id and store the score.
CREATE TABLE refkawasan (
  {{ID}},
  refkawasan_id INTEGER,
  refkawasan_nama VARCHAR(100),
  refkawasan_sub1 VARCHAR(50),
  refkawasan_sub2 VARCHAR(50),
  refkawasan_lokasi VARCHAR(100),
  refkawasan_harga NUMERIC,
  refkawasan_skor NUMERIC,
  refjenis_reklame INTEGER
);
CREATE UNIQUE INDEX refkawasan_kode ON refkawasan (refkawasan_id);

CREATE TABLE reflokasi (
  {{ID}},
  reflokasi_nama VARCHAR(100),
  reflokasi_kdloku VARCHAR(20),
  reflokasi_kdloks VARCHAR(20),
  reflokasi_kdlokk VARCHAR(20)
);

-- Officials. NM_JABAT is the order column of the officials' list.
CREATE TABLE pejabat (
  {{ID}},
  refpejabat_kdorg VARCHAR(20),
  refpejabat_nama VARCHAR(100),
  refpejabat_nip VARCHAR(30),
  refpejabat_jabatan VARCHAR(100),
  refpejabat_tgjab VARCHAR(20),
  refpejabat_gol VARCHAR(10),
  refpejabat_rg VARCHAR(10),
  refpejabat_pangkat VARCHAR(50),
  refpejabat_stapeg VARCHAR(20),
  refpejabat_nopeg VARCHAR(30),
  refpejabat_stakel VARCHAR(20),
  refpejabat_anak INTEGER,
  refpejabat_tmptlahir VARCHAR(100),
  refpejabat_thnlahir INTEGER,
  refpejabat_blnlahir INTEGER,
  refpejabat_hrlahir INTEGER,
  refpejabat_alamat VARCHAR(200),
  refpejabat_kodepos VARCHAR(10),
  refpejabat_telp VARCHAR(30),
  refpejabat_pendidikan VARCHAR(20),
  refpejabat_nmpendidikan VARCHAR(100),
  refpejabat_thnlulus INTEGER,
  refpejabat_kota VARCHAR(100),
  refpejabat_jurusan VARCHAR(100),
  NM_JABAT VARCHAR(100)
);

-- The account list of the reference editor (the accounts that the windows use are tblrek).
CREATE TABLE refrekening (
  {{ID}},
  refrekening_nama VARCHAR(200),
  refrekening_periode INTEGER,
  refrekening_kode VARCHAR(50),
  URS INTEGER, PEM INTEGER, ORG INTEGER, PRG INTEGER, KGT INTEGER, DIN INTEGER, BID INTEGER,
  PEND INTEGER, PAD INTEGER, PJK INTEGER, AYT INTEGER, JEN INTEGER, SUB INTEGER,
  KDTAR VARCHAR(10),
  NMJEN VARCHAR(100),
  THPD INTEGER,
  NOPD INTEGER,
  JENPR VARCHAR(10),
  SATUAN VARCHAR(20),
  PCT NUMERIC,
  TARIF NUMERIC,
  TARIF1 NUMERIC
);

CREATE TABLE indek (
  {{ID}},
  refindeks_nama VARCHAR(100),
  refindeks_prd VARCHAR(20),
  refindeks_uraian VARCHAR(500)
);

-- One-row table used as the FROM of report header queries. Its columns are never read.
CREATE TABLE variable (
  {{ID}},
  keterangan VARCHAR(100)
);
