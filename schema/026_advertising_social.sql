-- Social advertising pays no tax: the mark stays with the record, so that a
-- social record opened again and computed again stays social.
ALTER TABLE sptre ADD COLUMN REKLAME_SOSIAL INTEGER;
