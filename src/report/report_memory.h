#pragma once
#include <QtGlobal>

// The bytes the C library has handed out to this process and not had back,
// or -1 where it cannot tell. The difference between two readings is what a
// report took in between: its template, its compiled objects, its pages.
qint64 heapInUse();
