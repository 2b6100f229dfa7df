// The program's built-in user-interface resources: the files of
// resources/ui (menu descriptions, cursor and bitmap pictures in XPM form),
// built into the program and found by file name.
#pragma once

#include <string>

struct QxResourceEntry
{
    const char* pszName;
    const char* pszText;
};

// The text of the resource file of that name, or null when there is none.
const char* QxFindResource(const char* pszName);

// A line of a resource file without its leading and trailing blanks, tabs
// and carriage return.
std::string QxTrimResourceLine(const std::string& line);
