// The characters a font must hold when it is embedded in an exported movie:
// the embed flags of the "Embed Font Characters in SWF" choice and the
// author's extra characters turned into one string. "All characters" and
// Japanese punctuation come from the code-point tables beside the program
// ("Bin/ansicodepoints.txt", "Bin/jpncodepoints.txt",
// "Bin/jpnpunccodes.txt": the number of codes on the first line, then one
// UTF-16 code unit a line in decimal).
//
// The application's character sets (font library, embedded fonts of the
// script build) and the text fields' embedded characters both build here.
#pragma once

#include "platform/String.h"

// The embed flags.
constexpr int kEmbedAll = 1;
constexpr int kEmbedUppercase = 2;
constexpr int kEmbedLowercase = 4;
constexpr int kEmbedNumbers = 8;
constexpr int kEmbedPunctuation = 16;
constexpr int kEmbedOther = 32;

// The Japanese (Shift-JIS) character set.
constexpr int kShiftJisCharSet = 128;

// The longest line of a code-point table; a longer one ends the table.
constexpr int kMaxCodePointLine = 19;

// Appends the table's characters to out: at most the count on its first
// line, stopping early at the end of the file or at a line too long (a
// line that is not a number is skipped). A file that cannot be opened is
// reported ("Could not open the file" and the path) and answers FALSE.
BOOL QxAppendCodePointTable(const CString& path, CString& out);

// The character string for the embed flags: a blank, then the characters
// the flags choose (flag 1 alone decides when set), the tables read from
// the folder (the program's "Bin" folder when empty). Characters may occur
// more than once.
void QxBuildCharacterSet(int nEmbedFlags, int nCharSet, const CString& other, CString& out,
                         const CString& tableFolder = CString());
