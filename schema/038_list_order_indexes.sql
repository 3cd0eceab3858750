-- The order of the list windows: a year's records by taxpayer, month and row
-- id. A search of one year reads its first page straight from the index and
-- each further page by a seek after the keys of the page before.
CREATE INDEX sptht_list ON sptht (THP, (COALESCE(NOPOK, 0)), (COALESCE(BLP, 0)), id);
CREATE INDEX sptrm_list ON sptrm (THP, (COALESCE(NOPOK, 0)), (COALESCE(BLP, 0)), id);
CREATE INDEX spthi_list ON spthi (THP, (COALESCE(NOPOK, 0)), (COALESCE(BLP, 0)), id);
CREATE INDEX sptre_list ON sptre (THP, (COALESCE(NOPOK, 0)), (COALESCE(BLP, 0)), id);
CREATE INDEX sptpk_list ON sptpk (THP, (COALESCE(NOPOK, 0)), (COALESCE(BLP, 0)), id);
CREATE INDEX sptibt_list ON sptibt (THP, (COALESCE(NOPOK, 0)), (COALESCE(BLP, 0)), id);
CREATE INDEX sptbr_list ON sptbr (THP, (COALESCE(NOPOK, 0)), (COALESCE(BLP, 0)), id);
CREATE INDEX spttb_list ON spttb (THP, (COALESCE(NOPOK, 0)), (COALESCE(BLP, 0)), id);
CREATE INDEX sptaset_list ON sptaset (THP, (COALESCE(NOPOK, 0)), (COALESCE(BLP, 0)), id);
