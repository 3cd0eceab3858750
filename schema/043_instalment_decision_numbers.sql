-- An instalment decision is written on every record of the taxpayer's period
-- (each location of it), so one decision number is held by several rows and
-- the number can no longer be unique per row. Two periods never share a
-- number because the save takes it under the lock of its scope (table and
-- year) inside its transaction; the plain index keeps the proposal and the
-- list in number order quick.
DROP INDEX sptht_noang;
DROP INDEX sptrm_noang;
DROP INDEX spthi_noang;
DROP INDEX sptre_noang;
DROP INDEX sptpk_noang;
DROP INDEX sptibt_noang;
DROP INDEX sptbr_noang;
DROP INDEX spttb_noang;
DROP INDEX sptaset_noang;
CREATE INDEX sptht_noang ON sptht (THP, NOANG);
CREATE INDEX sptrm_noang ON sptrm (THP, NOANG);
CREATE INDEX spthi_noang ON spthi (THP, NOANG);
CREATE INDEX sptre_noang ON sptre (THP, NOANG);
CREATE INDEX sptpk_noang ON sptpk (THP, NOANG);
CREATE INDEX sptibt_noang ON sptibt (THP, NOANG);
CREATE INDEX sptbr_noang ON sptbr (THP, NOANG);
CREATE INDEX spttb_noang ON spttb (THP, NOANG);
CREATE INDEX sptaset_noang ON sptaset (THP, NOANG);
