-- Slips and ledger rows carry the advertising kind KDRE of their record, so
-- two advertising records of one key and account keep their money apart.
ALTER TABLE setbpd ADD COLUMN KDRE VARCHAR(2);
ALTER TABLE seto ADD COLUMN KDRE VARCHAR(2);
ALTER TABLE historypenghapusansetoran ADD COLUMN KDRE VARCHAR(2);
ALTER TABLE jabpd ADD COLUMN KDRE VARCHAR(2);
ALTER TABLE jator ADD COLUMN KDRE VARCHAR(2);
