-- Indexes in the order of the search grids, so the first page of a search
-- comes straight out of an index instead of a sort of the whole result, and
-- each further page is found by a seek after the keys of the page before.
-- Tax records: return date, then period, a missing part as -1, then the row
-- id; a second index serves the period filter in the same order.
CREATE INDEX sptht_grid ON sptht ((COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptrm_grid ON sptrm ((COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX spthi_grid ON spthi ((COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptre_grid ON sptre ((COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptpk_grid ON sptpk ((COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptibt_grid ON sptibt ((COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptbr_grid ON sptbr ((COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX spttb_grid ON spttb ((COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptaset_grid ON sptaset ((COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptht_grid_masa ON sptht (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptrm_grid_masa ON sptrm (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX spthi_grid_masa ON spthi (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptre_grid_masa ON sptre (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptpk_grid_masa ON sptpk (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptibt_grid_masa ON sptibt (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptbr_grid_masa ON sptbr (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX spttb_grid_masa ON spttb (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptaset_grid_masa ON sptaset (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);

-- The register: business district (none last), number, row id.
CREATE INDEX wpr_grid ON wpr ((COALESCE(BKEC, 2147483647)), NOPOK, id);
