// The keyword tables of the script view, each ended by a null pointer.
#pragma once

extern const char* const kScriptKeywordsAS1[];
extern const char* const kScriptKeywordsAS3[];
