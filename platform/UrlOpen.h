// Opening a web address, a mail address or a local file's address in the
// desktop's program for it (the desktop's opener, never through a shell).
// Only the schemes http, https, mailto and file are opened; any other
// address, or one that does not parse, is refused.
//
// Tests: an opener (QxSetUrlOpener) receives the address instead of the
// desktop.
#pragma once

#include "platform/String.h"

#include <functional>

// TRUE when the address was handed on.
BOOL QxOpenUrl(const CString& url);
// Whether the text begins as an address of the web ("http:" or "https:",
// in any case) rather than naming a file.
BOOL QxIsWebAddress(const CString& text);
// Whether QxOpenUrl would hand the address on.
BOOL QxIsOpenableUrl(const CString& url);

using QxUrlOpener = std::function<BOOL(const CString& url)>;
// Installs an opener (or none); answers the previous one.
QxUrlOpener QxSetUrlOpener(QxUrlOpener opener);
