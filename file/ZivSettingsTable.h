// The document settings records: one tag and one value line each, in the
// order the writer writes them.
#pragma once

#include "platform/String.h"

#include <cstddef>
#include <vector>

class CZivProject;

struct ZivSetting
{
    enum Kind { Flag, Int, Text };
    const char* tag;
    Kind kind;
    bool longText;                  // read with the 20,480 limit
    int& (*number)(CZivProject&);     // Flag and Int
    CString& (*text)(CZivProject&);   // Text
};

// The count of settings: the reader makes a record handler for each.
constexpr std::size_t kZivSettingCount = 30;

// Every setting but "$rmode$", in the writer's order; then "$rmode$".
const std::vector<ZivSetting>& ZivSettings();
const ZivSetting* ZivFindSetting(const char* tag);
