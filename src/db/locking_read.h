#pragma once
#include "db/dialect.h"

namespace dialect {

// The end of a SELECT that locks the rows it reads until the transaction
// ends: on PostgreSQL another workstation's write of them waits, and when
// one was under way the read waits for it, so the statements after see what
// it committed. SQLite's write lock already does that: nothing to add.
QString lockingRead(Engine engine);

} // namespace dialect
