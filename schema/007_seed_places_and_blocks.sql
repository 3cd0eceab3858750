-- Reference rows a new database needs: operator system blocks, the city's
-- districts, sub-districts and streets, the road classes of the advertising
-- tax and the one row of the report-header table. No operators are seeded.

INSERT INTO tblkendalibloksistem (tblkendalibloksistem_id, tblkendalibloksistem_nama) VALUES
  (1, 'ADMINISTRATOR SISTEM'),
  (2, 'PENDAFTARAN DAN PENDATAAN'),
  (3, 'PENETAPAN'),
  (4, 'PENYETORAN (BKP)'),
  (5, 'PEMBUKUAN DAN PELAPORAN'),
  (6, 'PENAGIHAN'),
  (7, 'SETORAN PAJAK (BPD)');

-- District 0 with sub-district 0 stands for addresses outside the city.
INSERT INTO tabkec (KEC, NMKEC) VALUES
  (0, 'LUAR DAERAH'),
  (1, 'SUKAMAJU'),
  (2, 'TELUK PERMAI'),
  (3, 'BUKIT INDAH'),
  (4, 'KARANG ANYAR'),
  (5, 'SUNGAI BARU');

INSERT INTO tabkel (KEC, KEL, NMKEL) VALUES
  (0, 0, 'LUAR DAERAH'),
  (1, 1, 'SUKAMAJU'),
  (1, 2, 'MEKARSARI'),
  (1, 3, 'CIPTA KARYA'),
  (2, 1, 'TELUK PERMAI'),
  (2, 2, 'PASAR LAMA'),
  (2, 3, 'TANJUNG HARAPAN'),
  (3, 1, 'BUKIT INDAH'),
  (3, 2, 'SIDOMULYO'),
  (3, 3, 'TAMAN SARI'),
  (4, 1, 'KARANG ANYAR'),
  (4, 2, 'WONOREJO'),
  (4, 3, 'SUMBER REJEKI'),
  (5, 1, 'SUNGAI BARU'),
  (5, 2, 'KAMPUNG BARU'),
  (5, 3, 'LEMBAH HIJAU');

INSERT INTO tabjalan (KODE, NMJLN) VALUES
  (1, 'JL. JENDERAL SUDIRMAN'),
  (2, 'JL. AHMAD YANI'),
  (3, 'JL. DIPONEGORO'),
  (4, 'JL. GAJAH MADA'),
  (5, 'JL. PAHLAWAN'),
  (6, 'JL. MERDEKA'),
  (7, 'JL. PASAR LAMA'),
  (8, 'JL. TELUK PERMAI RAYA'),
  (9, 'JL. BUKIT INDAH'),
  (10, 'JL. LINGKAR TIMUR');

-- The three road classes that the advertising windows offer, with their scores.
INSERT INTO refkawasan (refkawasan_id, refkawasan_nama, refkawasan_skor, refjenis_reklame) VALUES
  (1, 'JALAN PROTOKOL', 10, 1),
  (2, 'JALAN EKONOMI', 7, 1),
  (3, 'JALAN LINGKUNGAN', 4, 1);

INSERT INTO variable (keterangan) VALUES ('KEPALA LAPORAN');
