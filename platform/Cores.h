// The cores this process may run on: a process held to some of the machine's
// cores (an affinity mask) counts only those. At least 1.
#pragma once

int QxUsableCores();
