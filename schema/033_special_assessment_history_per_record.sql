-- The special assessment history keeps one row per assessed advertising
-- record: two daily records at one location, or a permanent and an
-- incidental one, each keep their own row. A row made before is tied to the
-- record of its own key, preferring the one assessed under its letter
-- number; a row whose record is gone stays, tied to none.
ALTER TABLE refhistskpdkhusus ADD COLUMN REFHISTSKPDKHUSUS_SPTRE_ID INTEGER;
UPDATE refhistskpdkhusus SET REFHISTSKPDKHUSUS_SPTRE_ID = COALESCE(
  (SELECT MIN(s.id) FROM sptre s
   WHERE s.NOPOK = refhistskpdkhusus.REFHISTSKPDKHUSUS_NOPOK
     AND s.THP = refhistskpdkhusus.REFHISTSKPDKHUSUS_THP
     AND COALESCE(s.BLP, 0) = COALESCE(refhistskpdkhusus.REFHISTSKPDKHUSUS_BLP, 0)
     AND COALESCE(s.HRP, 0) = COALESCE(refhistskpdkhusus.REFHISTSKPDKHUSUS_HRP, 0)
     AND COALESCE(s.KE, 0) = COALESCE(refhistskpdkhusus.REFHISTSKPDKHUSUS_KE, 0)
     AND s.NOUSKP = refhistskpdkhusus.REFHISTSKPDKHUSUS_NOSKP),
  (SELECT MIN(s.id) FROM sptre s
   WHERE s.NOPOK = refhistskpdkhusus.REFHISTSKPDKHUSUS_NOPOK
     AND s.THP = refhistskpdkhusus.REFHISTSKPDKHUSUS_THP
     AND COALESCE(s.BLP, 0) = COALESCE(refhistskpdkhusus.REFHISTSKPDKHUSUS_BLP, 0)
     AND COALESCE(s.HRP, 0) = COALESCE(refhistskpdkhusus.REFHISTSKPDKHUSUS_HRP, 0)
     AND COALESCE(s.KE, 0) = COALESCE(refhistskpdkhusus.REFHISTSKPDKHUSUS_KE, 0)));
DROP INDEX refhistskpdkhusus_kunci;
CREATE UNIQUE INDEX refhistskpdkhusus_rekaman ON refhistskpdkhusus (REFHISTSKPDKHUSUS_SPTRE_ID);
