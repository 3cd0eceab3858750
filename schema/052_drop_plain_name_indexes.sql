-- engine: postgresql
-- The owner's and the business's names are searched for a text anywhere in
-- them, which their trigram indexes serve; nothing reads the register in
-- the order of a name. Their plain indexes served no statement and cost
-- their upkeep on every write and their build after the demo's load.
DROP INDEX IF EXISTS wpr_pnama;
DROP INDEX IF EXISTS wpr_bnama;
