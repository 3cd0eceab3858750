-- Reference rows of the groundwater tax that a new database needs: five volume
-- bands, and for the reference period 2013 (the 2017 price as well) the water
-- price, the three weights and the source, user and recovery classes.

INSERT INTO refairtanahvolume (refairtanahvolume_batasbawah, refairtanahvolume_bobot, refairtanahvolume_field, refairtanahvolume_keterangan) VALUES
  (0, 50, 'refairtanahpemakai_vol1', '0 - 50 M3'),
  (50, 450, 'refairtanahpemakai_vol2', '51 - 500 M3'),
  (500, 500, 'refairtanahpemakai_vol3', '501 - 1000 M3'),
  (1000, 1500, 'refairtanahpemakai_vol4', '1001 - 2500 M3'),
  (2500, 0, 'refairtanahpemakai_vol5', 'DI ATAS 2500 M3');

INSERT INTO refairtanahharga (refairtanahharga_periode, refairtanahharga_id, refairtanahharga_rupiah, refairtanahharga_rupiahpdam) VALUES
  (2013, 1, 2000, 3000),
  (2017, 2, 2500, 3500);

INSERT INTO refairtanahbobot (refairtanahbobot_periode, refairtanahbobot_id, refairtanahbobot_sda, refairtanahbobot_kompensasi, refairtanahbobot_pemulihan) VALUES
  (2013, 1, 0.6, 0.3, 0.1);

INSERT INTO refairtanahsda (refairtanahsda_periode, refairtanahsda_urut, refairtanahsda_nama, refairtanahsda_bobot) VALUES
  (2013, 1, 'AIR TANAH DANGKAL', 1),
  (2013, 2, 'AIR TANAH DALAM', 1.5),
  (2013, 3, 'MATA AIR', 2);

INSERT INTO refairtanahpemakai (refairtanahpemakai_periode, refairtanahpemakai_urut, refairtanahpemakai_nama,
  refairtanahpemakai_vol1, refairtanahpemakai_vol2, refairtanahpemakai_vol3, refairtanahpemakai_vol4,
  refairtanahpemakai_vol5, refairtanahpemakai_vol6) VALUES
  (2013, 1, 'NON NIAGA DAN SOSIAL', 1, 1.5, 2, 2.5, 3, 3),
  (2013, 2, 'NIAGA KECIL', 2, 3, 4, 5, 6, 6),
  (2013, 3, 'INDUSTRI KECIL', 3, 4.5, 6, 7.5, 9, 9),
  (2013, 4, 'NIAGA BESAR', 4, 6, 8, 10, 12, 12),
  (2013, 5, 'INDUSTRI BESAR', 5, 7.5, 10, 12.5, 15, 15);

INSERT INTO refairtanahpemulihan (refairtanahpemulihan_periode, refairtanahpemulihan_urut, refairtanahpemulihan_nama, refairtanahpemulihan_bobot) VALUES
  (2013, 1, 'TIDAK ADA KERUSAKAN', 1),
  (2013, 2, 'KERUSAKAN RINGAN', 1.5),
  (2013, 3, 'KERUSAKAN SEDANG', 2),
  (2013, 4, 'KERUSAKAN BERAT', 3);
