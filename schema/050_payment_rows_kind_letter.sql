-- Slips and ledger rows carry the kind letter (KDRE) of the record they pay:
-- two advertising records of one taxpayer, period, location and account that
-- differ only in their kind letter keep their money apart, and so do an
-- incidental record and a payment without assessment of its day.
ALTER TABLE setbpd ADD COLUMN KDRE VARCHAR(2);
ALTER TABLE seto ADD COLUMN KDRE VARCHAR(2);
ALTER TABLE historypenghapusansetoran ADD COLUMN KDRE VARCHAR(2);
-- The guarantee slips and ledger rows keep the layout of the payment slips
-- and the receipts ledger; they named the letter in KDKB already.
ALTER TABLE jabpd ADD COLUMN KDRE VARCHAR(2);
ALTER TABLE jator ADD COLUMN KDRE VARCHAR(2);
UPDATE jabpd SET KDRE = KDKB WHERE COALESCE(KDKB, '') <> '';
UPDATE jator SET KDRE = KDKB WHERE COALESCE(KDKB, '') <> '';
DROP VIEW setjabong;
CREATE VIEW setjabong AS SELECT * FROM jator;

-- Rows written before get the letter of the records they match in the tables
-- that keep kind letters (advertising and asset rental), when those records
-- hold one letter; a row matching records of two letters keeps none. A row
-- matches a record of its key and location on the record's account, or an
-- interest or penalty row (account 4.6 or 4.7) names the record's tax kind in
-- JEN; an instalment row (letter A, KEP its term) matches the records of its
-- period under an instalment decision. A rental slip names its letter in KDKB.
UPDATE setbpd SET KDRE = KDKB WHERE COALESCE(KDKB, '') <> '';

CREATE TEMPORARY TABLE kdre_baris (TABEL VARCHAR(10), BARIS_ID BIGINT, KDRE VARCHAR(2));

INSERT INTO kdre_baris (TABEL, BARIS_ID, KDRE)
SELECT 'setbpd', s.id, COALESCE(r.KDRE, '') FROM setbpd s JOIN sptre r
  ON r.NOPOK = s.NOPOK AND r.THP = s.THP AND COALESCE(r.BLP, 0) = COALESCE(s.BLP, 0)
  AND ((UPPER(COALESCE(TRIM(s.AYSU), '')) <> 'A'
        AND COALESCE(r.HRP, 0) = COALESCE(s.HRP, 0) AND COALESCE(r.KE, 0) = COALESCE(s.KEP, 0))
    OR (UPPER(COALESCE(TRIM(s.AYSU), '')) = 'A' AND COALESCE(r.NOANG, 0) > 0))
  AND COALESCE(r.PEND, 0) = COALESCE(s.PEND, 0) AND COALESCE(r.PAD, 0) = COALESCE(s.PAD, 0)
  AND COALESCE(r.PJK, 0) = COALESCE(s.PJK, 0) AND COALESCE(r.AYT, 0) = COALESCE(s.AYT, 0)
  AND COALESCE(r.JEN, 0) = COALESCE(s.JEN, 0)
WHERE s.KDRE IS NULL;

INSERT INTO kdre_baris (TABEL, BARIS_ID, KDRE)
SELECT 'setbpd', s.id, COALESCE(r.KDRE, '') FROM setbpd s JOIN sptaset r
  ON r.NOPOK = s.NOPOK AND r.THP = s.THP AND COALESCE(r.BLP, 0) = COALESCE(s.BLP, 0)
  AND ((UPPER(COALESCE(TRIM(s.AYSU), '')) <> 'A'
        AND COALESCE(r.HRP, 0) = COALESCE(s.HRP, 0) AND COALESCE(r.KE, 0) = COALESCE(s.KEP, 0))
    OR (UPPER(COALESCE(TRIM(s.AYSU), '')) = 'A' AND COALESCE(r.NOANG, 0) > 0))
  AND COALESCE(r.PEND, 0) = COALESCE(s.PEND, 0) AND COALESCE(r.PAD, 0) = COALESCE(s.PAD, 0)
  AND COALESCE(r.PJK, 0) = COALESCE(s.PJK, 0) AND COALESCE(r.AYT, 0) = COALESCE(s.AYT, 0)
  AND COALESCE(r.JEN, 0) = COALESCE(s.JEN, 0)
WHERE s.KDRE IS NULL;

INSERT INTO kdre_baris (TABEL, BARIS_ID, KDRE)
SELECT 'seto', s.id, COALESCE(r.KDRE, '') FROM seto s JOIN sptre r
  ON r.NOPOK = s.NOPOK AND r.THP = s.THP AND COALESCE(r.BLP, 0) = COALESCE(s.BLP, 0)
  AND ((UPPER(COALESCE(TRIM(s.AYSU), '')) <> 'A'
        AND COALESCE(r.HRP, 0) = COALESCE(s.HRP, 0) AND COALESCE(r.KE, 0) = COALESCE(s.KEP, 0))
    OR (UPPER(COALESCE(TRIM(s.AYSU), '')) = 'A' AND COALESCE(r.NOANG, 0) > 0))
  AND COALESCE(r.PEND, 0) = COALESCE(s.PEND, 0) AND COALESCE(r.PAD, 0) = COALESCE(s.PAD, 0)
  AND ((COALESCE(r.PJK, 0) = COALESCE(s.PJK, 0) AND COALESCE(r.AYT, 0) = COALESCE(s.AYT, 0)
        AND COALESCE(r.JEN, 0) = COALESCE(s.JEN, 0))
    OR (s.PJK = 4 AND s.AYT IN (6, 7) AND COALESCE(s.JEN, 0) = COALESCE(r.AYT, 0)));

INSERT INTO kdre_baris (TABEL, BARIS_ID, KDRE)
SELECT 'seto', s.id, COALESCE(r.KDRE, '') FROM seto s JOIN sptaset r
  ON r.NOPOK = s.NOPOK AND r.THP = s.THP AND COALESCE(r.BLP, 0) = COALESCE(s.BLP, 0)
  AND ((UPPER(COALESCE(TRIM(s.AYSU), '')) <> 'A'
        AND COALESCE(r.HRP, 0) = COALESCE(s.HRP, 0) AND COALESCE(r.KE, 0) = COALESCE(s.KEP, 0))
    OR (UPPER(COALESCE(TRIM(s.AYSU), '')) = 'A' AND COALESCE(r.NOANG, 0) > 0))
  AND COALESCE(r.PEND, 0) = COALESCE(s.PEND, 0) AND COALESCE(r.PAD, 0) = COALESCE(s.PAD, 0)
  AND ((COALESCE(r.PJK, 0) = COALESCE(s.PJK, 0) AND COALESCE(r.AYT, 0) = COALESCE(s.AYT, 0)
        AND COALESCE(r.JEN, 0) = COALESCE(s.JEN, 0))
    OR (s.PJK = 4 AND s.AYT IN (6, 7) AND COALESCE(s.JEN, 0) = COALESCE(r.AYT, 0)));

CREATE INDEX kdre_baris_id ON kdre_baris (TABEL, BARIS_ID);

UPDATE setbpd SET KDRE = (SELECT MAX(k.KDRE) FROM kdre_baris k WHERE k.TABEL = 'setbpd' AND k.BARIS_ID = setbpd.id)
WHERE id IN (SELECT BARIS_ID FROM kdre_baris WHERE TABEL = 'setbpd'
             GROUP BY BARIS_ID HAVING COUNT(DISTINCT KDRE) = 1 AND MAX(KDRE) <> '');
UPDATE seto SET KDRE = (SELECT MAX(k.KDRE) FROM kdre_baris k WHERE k.TABEL = 'seto' AND k.BARIS_ID = seto.id)
WHERE id IN (SELECT BARIS_ID FROM kdre_baris WHERE TABEL = 'seto'
             GROUP BY BARIS_ID HAVING COUNT(DISTINCT KDRE) = 1 AND MAX(KDRE) <> '');

DROP TABLE kdre_baris;
