-- The counter an operator serves at: the bank's tellers are the operators
-- with a counter, and their daily receipts report lists them.
ALTER TABLE tblpengguna ADD COLUMN tblloket_id VARCHAR(20);

-- The target reports read the targets of one account (or tax kind) and one
-- budget year.
CREATE INDEX tblrektarget_rek ON tblrektarget (PEND, PAD, PJK, AYT, JEN, THPD);
