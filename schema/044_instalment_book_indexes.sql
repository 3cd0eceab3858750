-- The SKPD-A book reads instalment terms by their due year, and meets them
-- with the records of their period (taxpayer, year, month).
CREATE INDEX angsur_jatuh_tempo ON angsur (THBSKP);
