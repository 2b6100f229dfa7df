// Texts of several lines in a project record: the lines between a "$txm$"
// line and the end line "$txe$" (both written and read by the record).
#pragma once

#include "file/ZivTagStream.h"

// The body of a text of several lines, between its "$txm$" line and the end
// line "$txe$" (both written and read by the caller's record): one file line
// per text line (split at CR LF) when the lines read back as they are, else
// the whole text on one escaped line. Every text reads back whole.
void ZivWriteTextLines(ZivOutStream& out, const CString& text);
// Reads such a body up to the end line or the end of the input, also the
// plain lines of older files (CRs dropped, joined with CR LF); the text as
// written, for the caller's code-page conversion. False when a line is
// beyond the reader's bound (the stream has failed).
bool ZivReadTextLines(ZivInStream& in, CString& text);
// The end line of such a body.
constexpr char kZivTextLinesEnd[] = "$txe$";
