-- What the books read by period. The tax tables already have (THP, BLP)
-- (the grid's period index) and (NOPOK, THP) (the record key), and the
-- ledger and the slips (NOPOK, THP, BLP) and their booking dates; the
-- ledger and the slips of a period without a taxpayer (the realisations,
-- the yearly checks of a kind) were read whole.
CREATE INDEX seto_masa ON seto (THP, BLP);
CREATE INDEX setbpd_masa ON setbpd (THP, BLP);
