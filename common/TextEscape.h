// Texts put into generated code: a value taken from the project or from the
// user (a file name, a path, a title) is escaped for the language it lands
// in, so that it stays one value there whatever characters it holds.
#pragma once

#include "platform/String.h"

// For HTML text and for attribute values between double or single quotes:
// & < > " ' become character references.
CString QxEscapeHtml(const CString& text);

// For the inside of a string literal of JavaScript or ActionScript, between
// double or single quotes: backslash, both quotes, line breaks and other
// control characters become escape sequences, and "<" becomes \x3C so that a
// literal inside an HTML script element can never close the element.
// Characters above 127 (UTF-8) are kept as they are.
CString QxEscapeScriptString(const CString& text);

// For an attribute value between apostrophes in an XML literal of
// ActionScript 3 code: backslash, double quote and apostrophe get a
// backslash (the literal's own escapes), and what would end the attribute
// or break the XML that the literal makes at run time, & < > and line
// breaks, becomes a character reference. The value reads back as written.
CString QxEscapeXmlLiteralAttribute(const CString& text);
