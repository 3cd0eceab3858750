-- Subsystem 10: dismantling guarantees of billboards and the rental of
-- municipal sites. A guarantee is a column group of the advertising record,
-- paid through a guarantee slip (jabpd, the layout of setbpd) that the bank
-- validates into one guarantee ledger row (jator, the layout of seto). A
-- rental is a row of sptaset copied from the advertising record of the same
-- key and paid through an ordinary payment slip (setbpd, AYT 23, AYSU 'J').

-- The guarantee number has its own column; NOANG keeps only the instalment
-- decision number.
ALTER TABLE sptre ADD COLUMN NOJABONG INTEGER;
ALTER TABLE sptaset ADD COLUMN NOJABONG INTEGER;
CREATE UNIQUE INDEX sptre_nojabong ON sptre (THP, NOJABONG) WHERE NOJABONG > 0;
CREATE UNIQUE INDEX sptaset_nojabong ON sptaset (THP, NOJABONG) WHERE NOJABONG > 0;

-- sptaset carries every column of sptre, the later ones too.
ALTER TABLE sptaset ADD COLUMN REKLAME_SOSIAL INTEGER;
ALTER TABLE sptaset ADD COLUMN REKLAME_SEMIPERMANEN INTEGER;
-- One rental per advertising record key.
CREATE UNIQUE INDEX sptaset_kunci ON sptaset
  (NOPOK, THP, (COALESCE(BLP, 0)), (COALESCE(HRP, 0)), (COALESCE(KE, 0)), (COALESCE(KDRE, '')));

-- The advertising kind of the record paid, on rental and guarantee slips.
ALTER TABLE setbpd ADD COLUMN KDKB VARCHAR(2);
-- One rental slip per rental key.
CREATE UNIQUE INDEX setbpd_sewa_aset ON setbpd
  (NOPOK, THP, (COALESCE(BLP, 0)), (COALESCE(HRP, 0)), (COALESCE(KEP, 0)), (COALESCE(KDKB, '')))
  WHERE AYT = 23 AND AYSU = 'J';

-- Guarantee slips: one per advertising record key (KEP is the record's KE,
-- KDKB its kind letter). PAJAK/RPSKP/RPSSKP hold the removal cost, BUSKP the
-- electricity cut-off cost and RPSET the guarantee total.
CREATE TABLE jabpd (
  {{ID}},
  THP INTEGER, BLP INTEGER, HRP INTEGER, KEP INTEGER,
  PR VARCHAR(2), NOPOK INTEGER, GOL INTEGER,
  PEND INTEGER, PAD INTEGER, PJK INTEGER, AYT INTEGER, JEN INTEGER,
  URS INTEGER, PEM INTEGER, ORG INTEGER, PRG INTEGER, KGT INTEGER, DIN INTEGER, BID INTEGER, SUB INTEGER,
  AYSU VARCHAR(2), KEC INTEGER, KEL INTEGER, NMSU VARCHAR(20), KDKB VARCHAR(2),
  THSU INTEGER, BLSU INTEGER, HRSU INTEGER, THBSU INTEGER, BLBSU INTEGER, HRBSU INTEGER, NOSU INTEGER,
  TPSET VARCHAR(2), KDMED INTEGER, KDREF INTEGER, KDSET INTEGER, KDBANK INTEGER,
  THSET INTEGER, BLSET INTEGER, HRSET INTEGER, THESSP INTEGER, BLESSP INTEGER, HRESSP INTEGER,
  NOSSP VARCHAR(50), TGCGT INTEGER, TGCAIR INTEGER, KDTAG VARCHAR(2), JENSET VARCHAR(2),
  THSTP INTEGER, BLSTP INTEGER, HRSTP INTEGER,
  PAJAK NUMERIC, RPSET NUMERIC, RPSKP NUMERIC, RPSTP NUMERIC, RPKB NUMERIC,
  BUSKP NUMERIC, BUSTP NUMERIC, BUKB NUMERIC, BURET NUMERIC,
  DDKB NUMERIC, DDSTP NUMERIC, DDSKP NUMERIC, DDRET NUMERIC, NAIK NUMERIC, ADM NUMERIC,
  RPSSKP NUMERIC, RPSSTP NUMERIC, RPSKB NUMERIC, RPSRET NUMERIC, UK1 NUMERIC, UK2 NUMERIC, UK3 NUMERIC,
  BAKB NUMERIC, RPRET NUMERIC, BLBU NUMERIC, BASTP NUMERIC,
  NMUK VARCHAR(100), DUP INTEGER, KET VARCHAR(500),
  BPD VARCHAR(2), KETBPD VARCHAR(100), TGBPD VARCHAR(6),
  row_version INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX jabpd_kunci ON jabpd
  (NOPOK, THP, (COALESCE(BLP, 0)), (COALESCE(HRP, 0)), (COALESCE(KEP, 0)), (COALESCE(KDKB, '')));

-- Guarantee ledger: one row per validated guarantee slip, for the whole
-- amount (NMSU 'JABONG'); it stays out of the tax ledger seto.
CREATE TABLE jator (
  {{ID}},
  NOPOK INTEGER, THP INTEGER, BLP INTEGER, HRP INTEGER, KEP INTEGER,
  PR VARCHAR(2), GOL INTEGER, KEC INTEGER, KEL INTEGER,
  URS INTEGER, PEM INTEGER, ORG INTEGER, PRG INTEGER, KGT INTEGER, DIN INTEGER, BID INTEGER,
  PEND INTEGER, PAD INTEGER, PJK INTEGER, AYT INTEGER, JEN INTEGER, SUB INTEGER,
  NMSU VARCHAR(20), AYSU VARCHAR(2), KDTAG VARCHAR(2), KDSU VARCHAR(2), JENSET VARCHAR(2), KDKB VARCHAR(2),
  THSET INTEGER, BLSET INTEGER, HRSET INTEGER, THESSP INTEGER, BLESSP INTEGER, HRESSP INTEGER,
  THSU INTEGER, BLSU INTEGER, HRSU INTEGER, THBSU INTEGER, BLBSU INTEGER, HRBSU INTEGER,
  THSTP INTEGER, BLSTP INTEGER, HRSTP INTEGER,
  NOSSP VARCHAR(50),
  RPSET NUMERIC, RPSSKP NUMERIC, BUSKP NUMERIC, DDSKP NUMERIC, DDKB NUMERIC, PAJAK NUMERIC,
  RPSKP NUMERIC, RPSTP NUMERIC, RPKB NUMERIC, RPRET NUMERIC, BUSTP NUMERIC, BUKB NUMERIC, BURET NUMERIC,
  DDSTP NUMERIC, DDRET NUMERIC, BAKB NUMERIC, NAIK NUMERIC, ADM NUMERIC,
  RPSSTP NUMERIC, RPSKB NUMERIC, RPSRET NUMERIC, UK1 NUMERIC, UK2 NUMERIC, UK3 NUMERIC,
  BASTP NUMERIC, BLBU NUMERIC,
  KDSET INTEGER, KDBANK INTEGER, TPSET VARCHAR(2), KDMED INTEGER, KDREF INTEGER,
  TGCGT INTEGER, TGCAIR INTEGER, DUP INTEGER, LUNAS VARCHAR(2), NMUK VARCHAR(100), KET VARCHAR(500),
  row_version INTEGER NOT NULL DEFAULT 0
);
-- One ledger row per slip: the slip is unique per key, so is its row.
CREATE UNIQUE INDEX jator_kunci ON jator
  (NOPOK, THP, (COALESCE(BLP, 0)), (COALESCE(HRP, 0)), (COALESCE(KEP, 0)), (COALESCE(KDKB, '')));
CREATE INDEX jator_tanggal_setor ON jator (THSET, BLSET, HRSET);

-- The guarantee receipts as the monthly ledger reads them: the ledger rows
-- themselves, never a second copy. PostgreSQL fixes the view's columns when
-- it is created: a migration that adds a column to jator recreates it.
CREATE VIEW setjabong AS SELECT * FROM jator;

-- Kinds of removal work: difficulty index and unit price per square metre.
CREATE TABLE refjabongreklame (
  {{ID}},
  refjabongreklame_uraian VARCHAR(200) NOT NULL,
  refjabongreklame_idxkesulitan NUMERIC NOT NULL,
  refjabongreklame_harga NUMERIC NOT NULL
);
CREATE UNIQUE INDEX refjabongreklame_uraian_kunci ON refjabongreklame (refjabongreklame_uraian);
INSERT INTO refjabongreklame (refjabongreklame_uraian, refjabongreklame_idxkesulitan, refjabongreklame_harga) VALUES
  ('Papan reklame tiang tunggal, rendah', 1, 15000),
  ('Papan reklame rangka besi (billboard)', 1.5, 20000),
  ('Neon box dan papan bercahaya', 1.25, 17500),
  ('Reklame menempel pada dinding bangunan', 1, 12500),
  ('Reklame di atas atap gedung', 2, 25000),
  ('Reklame pada jembatan penyeberangan', 2.5, 27500),
  ('Videotron dan layar elektronik', 2.5, 30000),
  ('Rangka semi permanen (kain, bambu, kayu)', 0.5, 5000);
