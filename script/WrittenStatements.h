// Statements of a generated clip script whose actions are written, not
// read: the script's text leaves their lines empty, and the compile puts one
// statement (Cstmt_written) in their place that calls `write`, which writes
// the records the compiler would make of those lines. A generator of
// thousands of like lines (the slide show's slides) saves printing them and
// reading them back.
#pragma once

#include <functional>

class CSwfActionBuffer;

struct QxWrittenStatements
{
    // The statement goes into the body of the script's last handler, after
    // the first `at` statements of that body; `line` is its line (that of
    // the first line left empty).
    int at = 0;
    int line = 0;
    std::function<void(CSwfActionBuffer&)> write;   // none: nothing is written
};
