-- Reference rows of the advertising tax that a new database needs: weights,
-- scores of view angles and heights, road classes of incidental advertising,
-- 2016 tariff and position kinds, venues, and the base prices of every
-- advertising account under both rules.

-- Road class 50 %, view angle 30 %, height 20 %.
INSERT INTO refbobotreklame (refbobotreklame_kjalan, refbobotreklame_sudutpandang, refbobotreklame_ketinggian) VALUES
  (50, 30, 20);

-- Permanent objects (refjenis_reklame 1) score the view angle 10 to 40 by
-- sides; incidental objects (2) score 2 and 3.
INSERT INTO refkawasan (refkawasan_id, refkawasan_nama, refkawasan_skor, refjenis_reklame) VALUES
  (4, 'KAWASAN PUSAT KOTA (INSIDENTIL)', 3, 2),
  (5, 'KAWASAN PERDAGANGAN (INSIDENTIL)', 2, 2),
  (6, 'KAWASAN PERMUKIMAN (INSIDENTIL)', 1, 2);

INSERT INTO refsudutpandang (refsudutpandang_nama, refsudutpandang_skor, refjenis_reklame) VALUES
  ('SATU SISI', 10, 1),
  ('DUA SISI', 20, 1),
  ('TIGA SISI', 30, 1),
  ('EMPAT SISI', 40, 1),
  ('SATU SISI', 2, 2),
  ('DUA SISI', 3, 2);

INSERT INTO refketinggian (refketinggian_nama, refketinggian_skor, refjenis_reklame) VALUES
  ('SAMPAI 5 M', 4, 1),
  ('5 M SAMPAI 10 M', 7, 1),
  ('DI ATAS 10 M', 10, 1),
  ('SAMPAI 3 M', 2, 2),
  ('DI ATAS 3 M', 3, 2);

INSERT INTO refjenisreklametarif (REFJENISREKLAMETARIF_ID, REFJENISREKLAMETARIF_NAMA, REFJENISREKLAMETARI_FIELDTARIF) VALUES
  (1, 'REKLAME KOMERSIAL', 'TARIF_KOMERSIAL'),
  (2, 'REKLAME ROKOK DAN MINUMAN BERALKOHOL', 'TARIF_ROKOK'),
  (3, 'REKLAME NON KOMERSIAL', 'TARIF_NONKOMERSIAL');

INSERT INTO refjenisposisi (REFJENISPOSISI_ID, REFJENISPOSISI_NAMA) VALUES
  (1, 'DI LUAR SARANA JALAN'),
  (2, 'MELINTANG ATAU DI TEPI JALAN');

INSERT INTO refpanggung (REFPANGGUNG_ID, REFPANGGUNG_NAMA) VALUES
  (1, 'LAPANGAN MERDEKA'),
  (2, 'GELANGGANG OLAHRAGA KOTA'),
  (3, 'GEDUNG PERTEMUAN KOTA'),
  (4, 'PASAR MALAM TELUK PERMAI'),
  (5, 'ALUN-ALUN KOTA');

-- Permanent advertising accounts of the 2016 rule (JEN 97 to 99 and 103 to 105),
-- priced per square metre and year like the older permanent ones.
INSERT INTO tblrek (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB, NMREK, PCT, NOPD, THPD, SATUAN) VALUES
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 97, 0, 'Reklame Billboard', 25, 11, 16, 'M2/TH'),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 98, 0, 'Reklame Videotron', 25, 11, 16, 'M2/TH'),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 99, 0, 'Reklame Neon Box', 25, 11, 16, 'M2/TH'),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 103, 0, 'Reklame Papan Nama', 25, 11, 16, 'M2/TH'),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 104, 0, 'Reklame Bando Jalan', 25, 11, 16, 'M2/TH'),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 105, 0, 'Reklame Megatron', 25, 11, 16, 'M2/TH');

-- Base prices of the older rule: per square metre and year (M2/TH), per
-- square metre and day of display for incidental and semi-permanent accounts,
-- per unit for the other kinds.
INSERT INTO tblrnd (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB, NMREK, TARIF, PCT) VALUES
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 62, 0, 'Reklame Papan, Billboard dan Videotron', 50000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 63, 0, 'Reklame Neon Box dan Neon Sign', 40000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 64, 0, 'Reklame Papan Nama Usaha', 30000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 65, 0, 'Reklame Kain (Spanduk, Umbul-umbul, Banner)', 1500, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 66, 0, 'Reklame Baliho Insidentil', 2000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 77, 0, 'Reklame Spanduk', 1500, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 78, 0, 'Reklame Umbul-umbul', 1000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 79, 0, 'Reklame Banner', 1500, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 80, 0, 'Reklame Baliho', 2000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 81, 0, 'Reklame Papan Insidentil', 1500, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 82, 0, 'Reklame Gapura dan Tenda', 1000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 83, 0, 'Reklame Selebaran', 100, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 84, 0, 'Reklame Melekat (Stiker)', 150, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 85, 0, 'Reklame Berjalan pada Kendaraan', 25000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 86, 0, 'Reklame Udara', 500000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 87, 0, 'Reklame Suara', 50000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 88, 0, 'Reklame Film dan Slide', 50000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 89, 0, 'Reklame Peragaan', 100000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 90, 0, 'Reklame Apung', 200000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 91, 0, 'Reklame Spanduk Melintang Jalan', 2000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 92, 0, 'Reklame Umbul-umbul Tepi Jalan', 1000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 93, 0, 'Reklame Banner Melintang Jalan', 2000, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 94, 0, 'Reklame Papan Semi Permanen', 200, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 95, 0, 'Reklame Baliho Semi Permanen', 250, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 96, 0, 'Reklame Neon Box Semi Permanen', 300, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 100, 0, 'Reklame Videotron Semi Permanen', 350, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 101, 0, 'Reklame Billboard Semi Permanen', 300, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 102, 0, 'Reklame Bando Jalan Semi Permanen', 250, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 106, 0, 'Reklame Tiang Semi Permanen', 150, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 107, 0, 'Reklame Dinding Semi Permanen', 150, 25),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 108, 0, 'Reklame Atap Semi Permanen', 200, 25);

-- Base prices of the 2016 rule by tariff kind. Other advertising (83 to 90)
-- has only TARIF; cigarette advertising is not allowed on semi-permanent objects.
INSERT INTO tblrnd_baru (URS, PEM, ORG, PRG, KGT, DIN, BID, PEND, PAD, PJK, AYT, JEN, SUB, NMREK, TARIF, PCT,
  TARIF_KOMERSIAL, TARIF_ROKOK, TARIF_NONKOMERSIAL) VALUES
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 62, 0, 'Reklame Papan, Billboard dan Videotron', 50000, 25, 50000, 75000, 25000),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 63, 0, 'Reklame Neon Box dan Neon Sign', 40000, 25, 40000, 60000, 20000),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 64, 0, 'Reklame Papan Nama Usaha', 30000, 25, 30000, 45000, 15000),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 65, 0, 'Reklame Kain (Spanduk, Umbul-umbul, Banner)', 1500, 25, 1500, 2250, 750),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 66, 0, 'Reklame Baliho Insidentil', 2000, 25, 2000, 3000, 1000),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 77, 0, 'Reklame Spanduk', 1500, 25, 1500, 2250, 750),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 78, 0, 'Reklame Umbul-umbul', 1000, 25, 1000, 1500, 500),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 79, 0, 'Reklame Banner', 1500, 25, 1500, 2250, 750),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 80, 0, 'Reklame Baliho', 2000, 25, 2000, 3000, 1000),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 81, 0, 'Reklame Papan Insidentil', 1500, 25, 1500, 2250, 750),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 82, 0, 'Reklame Gapura dan Tenda', 1000, 25, 1000, 1500, 500),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 83, 0, 'Reklame Selebaran', 100, 25, NULL, NULL, NULL),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 84, 0, 'Reklame Melekat (Stiker)', 150, 25, NULL, NULL, NULL),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 85, 0, 'Reklame Berjalan pada Kendaraan', 25000, 25, NULL, NULL, NULL),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 86, 0, 'Reklame Udara', 500000, 25, NULL, NULL, NULL),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 87, 0, 'Reklame Suara', 50000, 25, NULL, NULL, NULL),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 88, 0, 'Reklame Film dan Slide', 50000, 25, NULL, NULL, NULL),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 89, 0, 'Reklame Peragaan', 100000, 25, NULL, NULL, NULL),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 90, 0, 'Reklame Apung', 200000, 25, NULL, NULL, NULL),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 91, 0, 'Reklame Spanduk Melintang Jalan', 2000, 25, 2000, 3000, 1000),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 92, 0, 'Reklame Umbul-umbul Tepi Jalan', 1000, 25, 1000, 1500, 500),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 93, 0, 'Reklame Banner Melintang Jalan', 2000, 25, 2000, 3000, 1000),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 94, 0, 'Reklame Papan Semi Permanen', 200, 25, 200, NULL, 100),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 95, 0, 'Reklame Baliho Semi Permanen', 250, 25, 250, NULL, 125),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 96, 0, 'Reklame Neon Box Semi Permanen', 300, 25, 300, NULL, 150),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 97, 0, 'Reklame Billboard', 60000, 25, 60000, 90000, 30000),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 98, 0, 'Reklame Videotron', 75000, 25, 75000, 112500, 37500),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 99, 0, 'Reklame Neon Box', 45000, 25, 45000, 67500, 22500),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 100, 0, 'Reklame Videotron Semi Permanen', 350, 25, 350, NULL, 175),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 101, 0, 'Reklame Billboard Semi Permanen', 300, 25, 300, NULL, 150),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 102, 0, 'Reklame Bando Jalan Semi Permanen', 250, 25, 250, NULL, 125),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 103, 0, 'Reklame Papan Nama', 35000, 25, 35000, 52500, 17500),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 104, 0, 'Reklame Bando Jalan', 55000, 25, 55000, 82500, 27500),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 105, 0, 'Reklame Megatron', 80000, 25, 80000, 120000, 40000),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 106, 0, 'Reklame Tiang Semi Permanen', 150, 25, 150, NULL, 75),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 107, 0, 'Reklame Dinding Semi Permanen', 150, 25, 150, NULL, 75),
  (1, 20, 5, 0, 0, 1, 0, 4, 1, 1, 4, 108, 0, 'Reklame Atap Semi Permanen', 200, 25, 200, NULL, 100);
