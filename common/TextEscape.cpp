/*
 * Escapes text for three target syntaxes, each in one pass that appends a replacement or the byte
 * itself to a new string. Output is never scanned again, so inserted ampersands and backslashes
 * are not doubled, but escaping a text twice does change it twice.
 */
#include "common/TextEscape.h"

#include <cstdio>
#include <string>

CString QxEscapeHtml(const CString& text)
{
    std::string out;
    out.reserve(text.str().size());
    for (char c : text.str()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return CString(out.c_str());
}

CString QxEscapeScriptString(const CString& text)
{
    std::string out;
    out.reserve(text.str().size());
    for (char c : text.str()) {
        // Where char is signed, UTF-8 bytes are negative and would pass the test below 0x20; as
        // unsigned values they are copied unchanged.
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\'': out += "\\'"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '<': out += "\\x3C"; break;
        default:
            if (u < 0x20 || u == 0x7f) {
                char code[8];
                // Two digits always: byte 0x01 becomes \x01, four characters and the terminator,
                // which fit in code.
                std::snprintf(code, sizeof code, "\\x%02X", u);
                out += code;
            } else {
                out += c;
            }
            break;
        }
    }
    return CString(out.c_str());
}

// Two readers undo this in turn: the script compiler removes the backslashes, then the XML parser
// resolves the references.
CString QxEscapeXmlLiteralAttribute(const CString& text)
{
    std::string out;
    out.reserve(text.str().size());
    for (char c : text.str()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\'': out += "\\'"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        case '\n': out += "&#10;"; break;
        default: out += c; break;
        }
    }
    return CString(out.c_str());
}
