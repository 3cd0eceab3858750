-- A slip that takes only the interest and penalty of a record (its tax was
-- paid before) carries JENSET 'B', as the ledger rows of such payments do, so
-- that a second one for the same record and kind can be refused.
ALTER TABLE setbpd ADD COLUMN JENSET VARCHAR(2);
