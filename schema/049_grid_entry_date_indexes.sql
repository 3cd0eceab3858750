-- The tax-data search by entry date starts from the records entered that
-- day and reads them in the grid's order (return date, then period, a
-- missing part as -1, then the row id), instead of walking the grid index
-- past every record of the other days to the end.
CREATE INDEX sptht_grid_entri ON sptht (THESPT, BLESPT, HRESPT, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptrm_grid_entri ON sptrm (THESPT, BLESPT, HRESPT, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX spthi_grid_entri ON spthi (THESPT, BLESPT, HRESPT, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptre_grid_entri ON sptre (THESPT, BLESPT, HRESPT, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptpk_grid_entri ON sptpk (THESPT, BLESPT, HRESPT, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptibt_grid_entri ON sptibt (THESPT, BLESPT, HRESPT, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptbr_grid_entri ON sptbr (THESPT, BLESPT, HRESPT, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX spttb_grid_entri ON spttb (THESPT, BLESPT, HRESPT, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
CREATE INDEX sptaset_grid_entri ON sptaset (THESPT, BLESPT, HRESPT, (COALESCE(THSPT, -1)), (COALESCE(BLSPT, -1)), (COALESCE(HRSPT, -1)), (COALESCE(THP, -1)), (COALESCE(BLP, -1)), (COALESCE(HRP, -1)), id);
