// Windows metafiles (".wmf") in memory: the record layouts and libuemf's
// readers of the file header and of each record, which check a record's
// size against the data before its fields are taken.
#pragma once

#include <uwmf.h>
