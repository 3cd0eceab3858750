-- engine: sqlite
-- SQLite's counterpart of the trigram indexes: a full-text table of the
-- register's names and addresses by trigrams, which finds the few taxpayers
-- who hold a text without reading every name. It holds no text of its own
-- (it reads wpr's), and the triggers keep it in step with every write.
CREATE VIRTUAL TABLE wpr_teks USING fts5(PNAMA, BNAMA, PAL, BAL, content='wpr', content_rowid='id', tokenize='trigram case_sensitive 1');
INSERT INTO wpr_teks (wpr_teks) VALUES ('rebuild');
CREATE TRIGGER wpr_teks_tambah AFTER INSERT ON wpr BEGIN
    INSERT INTO wpr_teks (rowid, PNAMA, BNAMA, PAL, BAL) VALUES (new.id, new.PNAMA, new.BNAMA, new.PAL, new.BAL);
END;
CREATE TRIGGER wpr_teks_hapus AFTER DELETE ON wpr BEGIN
    INSERT INTO wpr_teks (wpr_teks, rowid, PNAMA, BNAMA, PAL, BAL) VALUES ('delete', old.id, old.PNAMA, old.BNAMA, old.PAL, old.BAL);
END;
CREATE TRIGGER wpr_teks_ubah AFTER UPDATE OF id, PNAMA, BNAMA, PAL, BAL ON wpr BEGIN
    INSERT INTO wpr_teks (wpr_teks, rowid, PNAMA, BNAMA, PAL, BAL) VALUES ('delete', old.id, old.PNAMA, old.BNAMA, old.PAL, old.BAL);
    INSERT INTO wpr_teks (rowid, PNAMA, BNAMA, PAL, BAL) VALUES (new.id, new.PNAMA, new.BNAMA, new.PAL, new.BAL);
END;
