// The cores this process may run on: a process held to some of the machine's
// cores (an affinity mask) counts only those. At least 1.
#pragma once

#include <cstddef>
#include <functional>

int QxUsableCores();

// How many parts work over `items` items is worth splitting into: one for
// each `grain` items, at most the usable cores, at least 1.
int QxPartsFor(size_t items, size_t grain);

// Runs part(0) .. part(parts - 1), each on a thread of its own (the calling
// thread runs part 0), and returns when all are done. The parts must not
// share what they write. An exception thrown by a part is thrown again here
// once every part has ended (the first part's first).
void QxRunParts(int parts, const std::function<void(int part)>& part);
