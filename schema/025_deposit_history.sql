-- Treasurer's deposit rows an operator replaced: a copy of each bankbkp row,
-- with the id it had there, written in the same transaction as the copies of
-- its ledger rows. Nothing reads it.
CREATE TABLE historypenghapusanbankbkp (
  {{ID}},
  BANKBKP_ID INTEGER,
  THSET INTEGER, BLSET INTEGER, HRSET INTEGER,
  URS INTEGER, PEM INTEGER, ORG INTEGER, PRG INTEGER, KGT INTEGER, DIN INTEGER, BID INTEGER,
  PEND INTEGER, PAD INTEGER, PJK INTEGER, AYT INTEGER, JEN INTEGER,
  SETKE INTEGER, KDBANK INTEGER, NOTOR VARCHAR(50), KDTOR VARCHAR(2), RSETOR NUMERIC, TGOPR INTEGER
);
