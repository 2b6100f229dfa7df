// The script dictionary: the ActionScript 1/2 syntax the editor's "Syntax
// Assistance..." window shows as a tree. The content is fixed: categories
// below a root "Syntax", and one entry per statement, function, property or
// operator form below each category. The texts are kept exactly as shown,
// including their slips (the Date category lists getDate twice).
//
// A category is named by its path from the root: "Actions", or
// "Flash MX / LoadVars" for a sub-category of "Flash MX". Two categories may
// carry the same name ("Object" appears before and after "Flash MX"); a run
// of consecutive entries with one category path is one category.
#pragma once

#include <cstddef>

struct QxDictionaryEntry
{
    const char* category;   // path from the root, levels joined by " / "
    const char* text;       // the item text
};

// The entries in display order.
const QxDictionaryEntry* QxGetScriptDictionary(std::size_t* pCount);
