-- Indexes that let every filter of the search grids read its rows in the
-- grid's order, so no page of a search is sorted.
-- The period filter fixes the year and month: its grid leaves them out of
-- the order, and its index follows the return date straight after them.
DROP INDEX sptht_grid_masa;
DROP INDEX sptrm_grid_masa;
DROP INDEX spthi_grid_masa;
DROP INDEX sptre_grid_masa;
DROP INDEX sptpk_grid_masa;
DROP INDEX sptibt_grid_masa;
DROP INDEX sptbr_grid_masa;
DROP INDEX spttb_grid_masa;
DROP INDEX sptaset_grid_masa;
CREATE INDEX sptht_grid_masa ON sptht (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptrm_grid_masa ON sptrm (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX spthi_grid_masa ON spthi (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptre_grid_masa ON sptre (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptpk_grid_masa ON sptpk (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptibt_grid_masa ON sptibt (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptbr_grid_masa ON sptbr (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX spttb_grid_masa ON spttb (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptaset_grid_masa ON sptaset (THP, BLP, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(HRP, -1)), id);

-- The register's business type and status filters find their rows in the
-- register grid's order (district, none last, number, row id); the indexes
-- still serve every lookup by type or status alone.
DROP INDEX wpr_bbu;
DROP INDEX wpr_pbu;
DROP INDEX wpr_sta;
CREATE INDEX wpr_bbu_grid ON wpr (BBU, (COALESCE(BKEC, 2147483647)), NOPOK, id);
CREATE INDEX wpr_pbu_grid ON wpr (PBU, (COALESCE(BKEC, 2147483647)), NOPOK, id);
CREATE INDEX wpr_sta_grid ON wpr (STA, (COALESCE(BKEC, 2147483647)), NOPOK, id);
