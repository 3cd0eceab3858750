-- One return per taxpayer and period: the return windows look for the record
-- of a key before they start a new one, so the database holds at most one
-- row per key. An empty period day or location number counts as 0, as every
-- reader takes it. Advertising (sptre), groundwater and asset rental keep
-- several rows per period and are not covered.
CREATE UNIQUE INDEX sptht_kunci ON sptht (NOPOK, THP, BLP, (COALESCE(HRP, 0)), (COALESCE(KE, 0)));
CREATE UNIQUE INDEX sptrm_kunci ON sptrm (NOPOK, THP, BLP, (COALESCE(HRP, 0)), (COALESCE(KE, 0)));
CREATE UNIQUE INDEX spthi_kunci ON spthi (NOPOK, THP, BLP, (COALESCE(HRP, 0)), (COALESCE(KE, 0)));
CREATE UNIQUE INDEX sptpk_kunci ON sptpk (NOPOK, THP, BLP, (COALESCE(HRP, 0)), (COALESCE(KE, 0)));
CREATE UNIQUE INDEX sptbr_kunci ON sptbr (NOPOK, THP, BLP, (COALESCE(HRP, 0)), (COALESCE(KE, 0)));
CREATE UNIQUE INDEX spttb_kunci ON spttb (NOPOK, THP, BLP, (COALESCE(HRP, 0)), (COALESCE(KE, 0)));
