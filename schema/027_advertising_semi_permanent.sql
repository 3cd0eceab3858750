-- Semi-permanent advertising shares the kind letter "I" and the 2016 stamp
-- with incidental advertising: the mark tells the tax-data search which
-- window reopens the record.
ALTER TABLE sptre ADD COLUMN REKLAME_SEMIPERMANEN INTEGER;
