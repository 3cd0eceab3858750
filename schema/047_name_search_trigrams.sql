-- engine: postgresql
-- The searches for a text anywhere in a name or an address ("LIKE '%..%'")
-- have no index in the grid's order: a text few taxpayers hold walked the
-- whole register before its first page. Trigram indexes find the rows that
-- hold the text. pg_trgm comes with the server's contributed modules; where
-- it is missing or may not be added here, the block leaves nothing behind
-- and the searches work as before.
DO $$
BEGIN
    CREATE EXTENSION IF NOT EXISTS pg_trgm;
    CREATE INDEX wpr_pnama_trigram ON wpr USING gin (PNAMA gin_trgm_ops);
    CREATE INDEX wpr_bnama_trigram ON wpr USING gin (BNAMA gin_trgm_ops);
    CREATE INDEX wpr_pal_trigram ON wpr USING gin (PAL gin_trgm_ops);
    CREATE INDEX wpr_bal_trigram ON wpr USING gin (BAL gin_trgm_ops);
EXCEPTION WHEN OTHERS THEN
    RAISE NOTICE 'Indeks trigram tidak dibuat: %', SQLERRM;
END
$$;
