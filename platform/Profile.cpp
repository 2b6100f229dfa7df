/*
 * Reads and writes settings files made of "[section]" headers and "Key=Value" lines. Each call
 * loads the whole file into memory, finds or edits the section it needs, and a change writes the
 * whole file back; nothing is kept between calls. Lines are held as text and split into key and
 * value only when looked at, so comments, blank lines and order survive an edit elsewhere in the
 * file. Section and key names match without regard to ASCII case, and the first match counts for
 * reading and for setting a key.
 */
#include "platform/Profile.h"

#include "platform/SafeFile.h"
#include "platform/String.h"
#include "platform/SystemPath.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Two sections may carry the same name; they stay separate here and are written back separately.
struct Section
{
    std::string name;                 // as written in the file
    std::vector<std::string> lines;   // the lines below the header, as written
};

// Together the two members hold every line of the file, in order, so Save can write back what Load
// read.
struct ProfileFile
{
    std::vector<std::string> preamble;   // lines before the first header
    std::vector<Section> sections;
};

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

// A text of blanks alone gives an empty string: the first loop brings begin up to end, and the
// second then has nothing to do.
std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Folds only A to Z, whatever the locale; other bytes, such as those of accented UTF-8 letters,
// must match exactly. b must not be null.
bool EqualNoCase(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The pointer leads into a temporary CString, so the text is copied into a std::string before the
// statement ends.
std::string SystemName(LPCSTR lpFileName)
{
    return std::string(static_cast<LPCTSTR>(SystemPath::ToSystem(CString(lpFileName))));
}

// A section header's name, or false when the line is none.
bool HeaderName(const std::string& line, std::string& name)
{
    const std::string trimmed = Trim(line);
    if (trimmed.size() < 2 || trimmed.front() != '[')
        return false;
    // The first "]" ends the name and the rest of the line is ignored: "[ Main ] ; note" gives
    // "Main". "[]" is a header with an empty name.
    const size_t close = trimmed.find(']');
    if (close == std::string::npos)
        return false;
    name = Trim(trimmed.substr(1, close - 1));
    return true;
}

// The key and value of a "Key=Value" line; false for comments, blank lines
// and lines without "=".
bool KeyValue(const std::string& line, std::string& key, std::string& value)
{
    const std::string trimmed = Trim(line);
    // Only ";" opens a comment; a line such as "#a=1" is read as the key "#a".
    if (trimmed.empty() || trimmed[0] == ';')
        return false;
    // The first "=" splits the line, so a value may contain more of them: "a=b=c" gives "a" and
    // "b=c".
    const size_t eq = trimmed.find('=');
    if (eq == std::string::npos)
        return false;
    key = Trim(trimmed.substr(0, eq));
    value = Trim(trimmed.substr(eq + 1));
    // One matching pair of quotes is taken off after trimming, so blanks inside the quotes are
    // kept. The size check stops a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return true;
}

// A file that cannot be opened gives an empty result: readers then fall back to the default or an
// empty list, and writers start a new file.
ProfileFile Load(LPCSTR lpFileName)
{
    ProfileFile file;
    std::ifstream in(SystemName(lpFileName), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The file is read as binary, so the carriage return of a CR LF ending is still on the
        // line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string name;
        // The header test comes first, so "[x]=1" opens a section named x and is not a key.
        if (HeaderName(line, name))
            file.sections.push_back({name, {}});
        else if (file.sections.empty())
            file.preamble.push_back(line);
        else
            file.sections.back().lines.push_back(line);
    }
    return file;
}

bool Save(LPCSTR lpFileName, const ProfileFile& file)
{
    std::ostringstream text;
    for (const std::string& line : file.preamble)
        text << line << '\n';
    for (const Section& section : file.sections) {
        // The header is rebuilt from the name alone, so text after the "]" is not kept once the
        // file is saved. All lines end in a plain LF, whatever they had before.
        text << '[' << section.name << "]\n";
        for (const std::string& line : section.lines)
            text << line << '\n';
    }
    // Written beside the file and then put in its place, so that a failed
    // write never leaves half a file (and a link to the file stays a link).
    SafeFile::CAtomicFile out;
    if (!out.Open(CString(lpFileName)))
        return false;
    const std::string bytes = text.str();
    out.Stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.Commit();
}

// Answers the first section of that name, so later ones with the same name are not seen by
// callers. The pointer leads into the vector and is no longer valid once sections are added or
// erased.
Section* FindSection(ProfileFile& file, LPCSTR lpAppName)
{
    for (Section& section : file.sections) {
        if (EqualNoCase(section.name, lpAppName))
            return &section;
    }
    return nullptr;
}

// Copies one text, cut to the buffer; answers the bytes copied.
DWORD CopyText(const std::string& text, LPSTR buffer, DWORD nSize)
{
    if (!buffer || nSize == 0)
        return 0;
    // One byte is kept for the closing zero: "printer" into a buffer of 5 gives "prin" and answers
    // 4. The check for zero above keeps nSize - 1 from wrapping round.
    const size_t n = std::min<size_t>(text.size(), nSize - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Copies a list of texts, each zero-terminated, and a final zero; a list
// that does not fit is cut (its last text shortened) and answers size - 2.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD nSize)
{
    if (!buffer || nSize == 0)
        return 0;
    // A single byte has room only for the final zero, and nSize - 2 further down would wrap round.
    if (nSize == 1) {
        buffer[0] = '\0';
        return 0;
    }
    size_t pos = 0;
    for (const std::string& item : items) {
        if (pos + item.size() + 1 > nSize - 1) {
            const size_t room = nSize - 2 - pos;
            std::memcpy(buffer + pos, item.data(), room);
            buffer[nSize - 2] = '\0';
            buffer[nSize - 1] = '\0';
            return nSize - 2;
        }
        std::memcpy(buffer + pos, item.data(), item.size());
        pos += item.size();
        buffer[pos++] = '\0';
    }
    // The answer counts the zero after each text but not this last one: "ab" and "cde" in a large
    // buffer give 7.
    buffer[pos] = '\0';
    // An empty list also ends in two zeros, so a caller that walks it text by text stops at once.
    if (pos == 0 && nSize > 1)
        buffer[1] = '\0';
    return static_cast<DWORD>(pos);
}

} // namespace

// A null lpAppName lists the section names and a null lpKeyName lists the keys of one section;
// with both given, one value is looked up. Without a file name the buffer is left untouched.
DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName)
{
    if (!lpFileName)
        return 0;
    ProfileFile file = Load(lpFileName);
    if (!lpAppName) {
        std::vector<std::string> names;
        for (const Section& section : file.sections)
            names.push_back(section.name);
        return CopyList(names, lpReturnedString, nSize);
    }
    Section* pSection = FindSection(file, lpAppName);
    if (!lpKeyName) {
        std::vector<std::string> keys;
        // A missing section gives an empty list; the default is not used for lists.
        if (pSection) {
            for (const std::string& line : pSection->lines) {
                std::string key, value;
                if (KeyValue(line, key, value))
                    keys.push_back(key);
            }
        }
        return CopyList(keys, lpReturnedString, nSize);
    }
    if (pSection) {
        // The first line with the key decides. "Key=" gives an empty text and not the default,
        // which is only for a key that is absent.
        for (const std::string& line : pSection->lines) {
            std::string key, value;
            if (KeyValue(line, key, value) && EqualNoCase(key, lpKeyName))
                return CopyText(value, lpReturnedString, nSize);
        }
    }
    std::string fallback = lpDefault ? lpDefault : "";
    // Trailing spaces are dropped from the default, but tabs and leading spaces stay.
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.pop_back();
    return CopyText(fallback, lpReturnedString, nSize);
}

// Gives whole trimmed lines, so quotes around values stay and lines without "=" are included,
// unlike the lookup of a single value.
DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName)
{
    if (!lpFileName || !lpAppName)
        return 0;
    ProfileFile file = Load(lpFileName);
    std::vector<std::string> lines;
    if (Section* pSection = FindSection(file, lpAppName)) {
        for (const std::string& line : pSection->lines) {
            const std::string trimmed = Trim(line);
            if (!trimmed.empty() && trimmed[0] != ';')
                lines.push_back(trimmed);
        }
    }
    return CopyList(lines, lpReturnedString, nSize);
}

DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName)
{
    // The null section name selects the list of sections, so the other two null arguments are
    // never read.
    return GetPrivateProfileString(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

// A null lpKeyName deletes the section and a null lpString deletes the key; otherwise the key is
// set. Deleting what is not there answers TRUE without writing the file.
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName)
{
    if (!lpFileName || !lpAppName)
        return FALSE;
    ProfileFile file = Load(lpFileName);
    Section* pSection = FindSection(file, lpAppName);
    if (!lpKeyName) {
        if (!pSection)
            return TRUE;
        // Removes every section of that name; if only the first went, a later duplicate would take
        // its place in the next lookup.
        for (auto it = file.sections.begin(); it != file.sections.end();) {
            if (EqualNoCase(it->name, lpAppName))
                it = file.sections.erase(it);
            else
                ++it;
        }
        return Save(lpFileName, file) ? TRUE : FALSE;
    }
    if (!pSection) {
        if (!lpString)
            return TRUE;
        file.sections.push_back({lpAppName, {}});
        // Taken after the push_back, which may move the sections to new memory.
        pSection = &file.sections.back();
    }
    for (auto it = pSection->lines.begin(); it != pSection->lines.end(); ++it) {
        std::string key, value;
        if (KeyValue(*it, key, value) && EqualNoCase(key, lpKeyName)) {
            // The key keeps the file's spelling: setting "width" to "20" on the line "  Width =
            // 10" gives "Width=20". No quotes are added, so outer blanks of a value are trimmed at
            // the next read unless the caller quotes it.
            if (lpString)
                *it = key + "=" + lpString;
            else
                pSection->lines.erase(it);
            // Returning here also matters after the erase, which leaves the iterator unusable for
            // another turn of the loop.
            return Save(lpFileName, file) ? TRUE : FALSE;
        }
    }
    if (!lpString)
        return TRUE;
    // A new key goes after the section's last key, before trailing blank lines.
    auto insertAt = pSection->lines.end();
    // With the lines "A=1", "", "" the new key becomes the second line, and the gap before the
    // next header stays. A section of blank lines alone gets the key at its top.
    while (insertAt != pSection->lines.begin() && Trim(*(insertAt - 1)).empty())
        --insertAt;
    pSection->lines.insert(insertAt, std::string(lpKeyName) + "=" + lpString);
    return Save(lpFileName, file) ? TRUE : FALSE;
}

BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName)
{
    if (!lpFileName || !lpAppName)
        return FALSE;
    ProfileFile file = Load(lpFileName);
    Section* pSection = FindSection(file, lpAppName);
    if (!pSection) {
        file.sections.push_back({lpAppName, {}});
        pSection = &file.sections.back();
    }
    // The new lines replace everything below the header, comments included.
    pSection->lines.clear();
    // lpString is a run of zero-terminated texts closed by an empty one: "A=1", zero, "B=2", zero,
    // zero gives two lines. A null or empty list leaves just the header.
    for (LPCSTR p = lpString; p && *p; p += std::strlen(p) + 1)
        pSection->lines.emplace_back(p);
    return Save(lpFileName, file) ? TRUE : FALSE;
}
