-- Revenue accounts with their rates, business types pointing at them, yearly
-- targets per account and the BPHTB rates per account.
-- An account code has thirteen parts URS.PEM.ORG.PRG.KGT.DIN.BID.PEND.PAD.PJK.AYT.JEN.SUB.
-- taxes are 4.1.1.<AYT>, asset rental 4.1.4.23, interest 4.1.4.6.<AYT> and
-- penalty 4.1.4.7.<AYT>. JEN 0 rows are the tax-kind headings.

CREATE TABLE tblrek (
  {{ID}},
  URS INTEGER NOT NULL, PEM INTEGER NOT NULL, ORG INTEGER NOT NULL, PRG INTEGER NOT NULL,
  KGT INTEGER NOT NULL, DIN INTEGER NOT NULL, BID INTEGER NOT NULL,
  PEND INTEGER NOT NULL, PAD INTEGER NOT NULL, PJK INTEGER NOT NULL, AYT INTEGER NOT NULL,
  JEN INTEGER NOT NULL, SUB INTEGER NOT NULL,
  NMREK VARCHAR(200),
  PCT NUMERIC,
  KDTAR VARCHAR(10),
  NMJEN VARCHAR(100),
  THPD INTEGER,
  NOPD INTEGER,
  JENPR VARCHAR(10),
  SATUAN VARCHAR(20),
  TARIF NUMERIC,
  TARIF1 NUMERIC
);
CREATE UNIQUE INDEX tblrek_kode ON tblrek (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB);
CREATE INDEX tblrek_ayat ON tblrek (PEND, PAD, PJK, AYT, JEN);

-- Business types: each belongs to a taxpayer group GOL and points at the
-- account PEND.PAD.PJK.AYAT.JENIS. JENIS 0 stands for a whole tax kind.
CREATE TABLE tabbdu (
  {{ID}},
  KDBU VARCHAR(10) NOT NULL,
  NMBU VARCHAR(100),
  GOL INTEGER,
  PEND INTEGER,
  PAD INTEGER,
  PJK INTEGER,
  AYAT INTEGER,
  JENIS INTEGER
);
CREATE UNIQUE INDEX tabbdu_kdbu ON tabbdu (KDBU);
CREATE INDEX tabbdu_gol ON tabbdu (GOL);

-- Budget target of an account (first twelve parts) for a budget year THPD (year less 2000).
CREATE TABLE tblrektarget (
  {{ID}},
  URS INTEGER NOT NULL, PEM INTEGER NOT NULL, ORG INTEGER NOT NULL, PRG INTEGER NOT NULL,
  KGT INTEGER NOT NULL, DIN INTEGER NOT NULL, BID INTEGER NOT NULL,
  PEND INTEGER NOT NULL, PAD INTEGER NOT NULL, PJK INTEGER NOT NULL, AYT INTEGER NOT NULL,
  JEN INTEGER NOT NULL,
  NMREK VARCHAR(200),
  THPD INTEGER NOT NULL,
  TARGETANGGARAN NUMERIC
);
CREATE UNIQUE INDEX tblrektarget_rek_tahun ON tblrektarget (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, THPD);
CREATE INDEX tblrektarget_tahun ON tblrektarget (THPD);

-- BPHTB rate and non-taxable acquisition value per account.
CREATE TABLE refbphtbtarif (
  {{ID}},
  urs INTEGER NOT NULL, pem INTEGER NOT NULL, org INTEGER NOT NULL, prg INTEGER NOT NULL,
  kgt INTEGER NOT NULL, din INTEGER NOT NULL, bid INTEGER NOT NULL,
  pend INTEGER NOT NULL, pad INTEGER NOT NULL, pjk INTEGER NOT NULL, ayt INTEGER NOT NULL,
  jen INTEGER NOT NULL, sub INTEGER NOT NULL,
  PCT NUMERIC,
  NPOPTKP NUMERIC
);
CREATE UNIQUE INDEX refbphtbtarif_rek ON refbphtbtarif (urs, pem, org, prg, kgt, din, bid, pend, pad, pjk, ayt, jen, sub);
