-- A payment without assessment written before slips carried a kind letter
-- took the letter of an advertising or rental record of the same key,
-- location and account when the rows were first given their letters, and so
-- did the bank's rows of it; the later pass that gave such payments their own
-- letter looked only at rows left without one. Read as that record's own
-- payment, one of the two slips was never booked. Such a slip is known by the
-- same marks as there: the kind word SKPD, no assessment number or date, no
-- entry date, no interest or penalty, the period equal to the deposit day,
-- and (unlike a rental's or a guarantee's slip) no letter named in KDKB.
UPDATE setbpd SET KDRE = 'TK'
WHERE COALESCE(TRIM(KDRE), '') NOT IN ('', 'TK') AND COALESCE(TRIM(KDKB), '') = '' AND TRIM(NMSU) = 'SKPD'
  AND COALESCE(TRIM(AYSU), '') IN ('', '0') AND COALESCE(TRIM(JENSET), '') = ''
  AND COALESCE(NOSU, 0) = 0 AND COALESCE(THSU, 0) = 0 AND COALESCE(BLSU, 0) = 0 AND COALESCE(HRSU, 0) = 0
  AND COALESCE(THESSP, 0) = 0 AND COALESCE(BLESSP, 0) = 0 AND COALESCE(HRESSP, 0) = 0
  AND COALESCE(BUSKP, 0) = 0 AND COALESCE(DDSKP, 0) = 0
  AND THP = THSET AND COALESCE(BLP, 0) = COALESCE(BLSET, 0) AND COALESCE(HRP, 0) = COALESCE(HRSET, 0);

-- The bank's rows of such a slip: a row booked from a validated slip of that
-- letter with the same key, account and number, where no other slip of that
-- key, account and number could have written it.
UPDATE seto SET KDRE = 'TK'
WHERE COALESCE(TRIM(KDRE), '') NOT IN ('', 'TK') AND COALESCE(TRIM(LUNAS), '') = ''
  AND EXISTS (SELECT 1 FROM setbpd b
              WHERE b.KDRE = 'TK' AND COALESCE(TRIM(b.BPD), '') = 'Y'
                AND b.NOPOK = seto.NOPOK AND b.THP = seto.THP AND COALESCE(b.BLP, 0) = COALESCE(seto.BLP, 0)
                AND COALESCE(b.HRP, 0) = COALESCE(seto.HRP, 0) AND COALESCE(b.KEP, 0) = COALESCE(seto.KEP, 0)
                AND b.PEND = seto.PEND AND b.PAD = seto.PAD AND b.PJK = seto.PJK AND b.AYT = seto.AYT
                AND b.JEN = seto.JEN AND b.NOSSP = seto.NOSSP AND TRIM(b.NMSU) = TRIM(seto.NMSU))
  AND NOT EXISTS (SELECT 1 FROM setbpd o
                  WHERE COALESCE(TRIM(o.KDRE), '') <> 'TK'
                    AND o.NOPOK = seto.NOPOK AND o.THP = seto.THP AND COALESCE(o.BLP, 0) = COALESCE(seto.BLP, 0)
                    AND COALESCE(o.HRP, 0) = COALESCE(seto.HRP, 0) AND COALESCE(o.KEP, 0) = COALESCE(seto.KEP, 0)
                    AND o.PEND = seto.PEND AND o.PAD = seto.PAD AND o.PJK = seto.PJK AND o.AYT = seto.AYT
                    AND o.JEN = seto.JEN AND o.NOSSP = seto.NOSSP);
