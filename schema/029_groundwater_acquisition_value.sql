-- Groundwater records taxed on a typed acquisition value (NPA) instead of
-- volume bands carry ENTRI_NPA = 1, so that they reopen in the window they
-- were entered in and are never recomputed by bands.
ALTER TABLE sptibt ADD COLUMN ENTRI_NPA INTEGER;
