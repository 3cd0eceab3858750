-- Who signs a printed list: per print and tax kind (AYT), one official of
-- pejabat, addressed by its row id. The office fills it; a print whose kind
-- has no row goes out with an empty signature. Print names in use:
-- 'kartudata' (the data-card lists).
CREATE TABLE penandatangan (
  {{ID}},
  LAPORAN VARCHAR(50) NOT NULL,
  AYT INTEGER NOT NULL,
  PEJABAT_ID INTEGER NOT NULL
);
CREATE UNIQUE INDEX penandatangan_laporan_ayt ON penandatangan (LAPORAN, AYT);
