-- Operators, their menu rights and system blocks, and the audit log.

-- System blocks an operator belongs to, read by the operators window, never written.
CREATE TABLE tblkendalibloksistem (
  {{ID}},
  tblkendalibloksistem_id INTEGER NOT NULL,
  tblkendalibloksistem_nama VARCHAR(100)
);
CREATE UNIQUE INDEX tblkendalibloksistem_kode ON tblkendalibloksistem (tblkendalibloksistem_id);

-- Operators. The password column holds a libsodium password hash, never the password.
CREATE TABLE tblpengguna (
  {{ID}},
  tblpengguna_id VARCHAR(50) NOT NULL,
  tblpengguna_nama VARCHAR(100),
  tblpengguna_password VARCHAR(255),
  tblkendalibloksistem_id INTEGER
);
CREATE UNIQUE INDEX tblpengguna_user ON tblpengguna (tblpengguna_id);

-- One row per menu right granted: group word and index within the group.
CREATE TABLE tblmenu (
  {{ID}},
  tblpengguna_id VARCHAR(50) NOT NULL,
  tblmenu_group VARCHAR(20) NOT NULL,
  tblmenu_indeks INTEGER NOT NULL
);
CREATE UNIQUE INDEX tblmenu_hak ON tblmenu (tblpengguna_id, tblmenu_group, tblmenu_indeks);

-- Audit log: one row per recorded data change, only ever inserted.
CREATE TABLE tblhistoriproses (
  {{ID}},
  tblhistoriproses_keterangan TEXT,
  tblhistoriproses_tglentry TIMESTAMP,
  tblhistoriproses_pengguna VARCHAR(100),
  tblhistoriproses_jenisproses VARCHAR(50)
);
