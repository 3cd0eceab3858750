#pragma once

// PostgreSQL asks the disk for the table pages a bitmap scan found through
// an index one at a time, unless told to ask for many at once: on a cold
// cache the first page of a search for a text few taxpayers hold waited for
// each of thousands of reads in turn. The statement raises it for the
// session (or, local, for the transaction), only where the server reads
// ahead at all: where it cannot, 0 is the only value it takes, and an
// administrator's 0 stays.
inline const char *postgresReadAhead(bool local)
{
    return local ? "SELECT set_config('effective_io_concurrency', '64', true) "
                   "WHERE current_setting('effective_io_concurrency') <> '0'"
                 : "SELECT set_config('effective_io_concurrency', '64', false) "
                   "WHERE current_setting('effective_io_concurrency') <> '0'";
}
