// The document settings records: one tag and one value line each, in the
// order the writer writes them.
#pragma once

#include "platform/String.h"

#include <vector>

class CZivDoc;

struct ZivSetting
{
    enum Kind { Flag, Int, Text };
    const char* tag;
    Kind kind;
    bool longText;                  // read with the 20,480 limit
    int& (*number)(CZivDoc&);       // Flag and Int
    CString& (*text)(CZivDoc&);     // Text
};

// Every setting but "$rmode$", in the writer's order; then "$rmode$".
const std::vector<ZivSetting>& ZivSettings();
const ZivSetting* ZivFindSetting(const char* tag);
