// How far each program folder reaches past its place, counted per folder:
// includes of headers of the window's folders above it (app/, view/,
// panels/, tools/; view/ itself counts only app/, panels/ and tools/), calls
// of the document and main-window globals (QxGetDocument, QxGetMainFrame),
// calls of the application global (QxGetZivApp), and includes of system
// headers (Qt, POSIX, other libraries: an angle-bracket include that is not
// the C++ standard library) outside platform/. app/, panels/ and tools/ are
// the window itself and are not counted; main.cpp neither.
//
// The table holds today's figures. A figure may only fall: a folder that
// counts more than the table fails, and so does one that counts fewer, until
// the table is lowered to it, so the table always says where things stand.
// A failure prints the table as found, ready to paste.
//
// The scan is a plain text scan of every .h and .cpp below each folder, with
// comments left out.
//
// A second table holds the folders of the kinds of object a project is made
// of, whose dialogs stand apart in the folder's dialogs/: per folder, the
// includes of the window or of a dialog from a file that is not a dialog, and
// the message-box, document and main-window calls outside dialogs. A folder
// joins it with a row of its own; its figures may only fall, as the first
// table's.
//
// A third check finds the files of those folders, outside a dialogs/ folder
// and not named for a dialog, that define a dialog's class beside functions
// of their own (which the kinds scan, taking the file for a dialog, would
// not count); their number may only fall.
//
// Two graphs: the include graph of the program's files, whose largest cycle
// may not grow and is the window's own, and whose largest cycle below the
// window may not grow either, and the folder graph (a folder reaches another when one of
// its files includes a header of the other; the dialogs count with the
// window), printed by its test, in which the folders below the window that
// stand in a cycle with the window may only grow fewer.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {
namespace layering {

namespace fs = std::filesystem;

enum Column { kIncludesFromAbove, kDocumentOrFrameCalls, kAppCalls, kSystemIncludes, kColumns };
const char* const kColumnNames[kColumns] = {"includes from above", "QxGetDocument/QxGetMainFrame calls",
                                            "QxGetZivApp calls", "system includes"};

struct Row
{
    const char* folder;
    std::array<int, kColumns> figures;
};

// Today's figures: includes from above, document and main-window calls,
// application calls, system includes (platform/ may include them: not
// counted there).
const Row kTable[] = {
    // clang-format off
    {"actions",    {  29,   17,    6,    0}},
    {"common",     {   0,    0,    0,    0}},
    {"components", {  53,   12,   15,    0}},
    {"effects",    {  59,    4,   10,    0}},
    {"file",       {   0,    0,    0,    0}},
    {"html5",      {   0,    0,    0,    0}},
    {"import",     {   0,    0,    0,    0}},
    {"library",    {   7,    2,    2,    0}},
    {"media",      {   0,    0,    0,    0}},
    {"model",      {   0,    0,    0,    0}},
    {"platform",   {   0,    0,    0,    0}},
    {"publish",    {   0,    0,    0,    0}},
    {"script",     {   0,    0,    0,    0}},
    {"swf",        {   0,    0,    0,    0}},
    {"text",       {   0,    0,    0,    0}},
    {"view",       {   4,    1,    0,    0}},
    // clang-format on
};

// The window's own folders: they may include everything, and are not counted.
const std::set<std::string> kWindowFolders = {"app", "panels", "tools"};

// Headers of the C++ standard library, the C library's included.
const std::set<std::string, std::less<>> kStandardHeaders = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno",
    "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt",
    "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg",
    "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque",
    "exception", "execution", "expected", "filesystem", "format", "forward_list", "fstream", "functional",
    "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator", "latch",
    "limits", "list", "locale", "map", "memory", "memory_resource", "mutex", "new", "numbers", "numeric",
    "optional", "ostream", "queue", "random", "ranges", "ratio", "regex", "scoped_allocator", "semaphore",
    "set", "shared_mutex", "source_location", "span", "sstream", "stack", "stdexcept", "stop_token",
    "streambuf", "string", "string_view", "syncstream", "system_error", "thread", "tuple", "type_traits",
    "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector",
    "version", "assert.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h", "limits.h", "locale.h",
    "math.h", "setjmp.h", "signal.h", "stdarg.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h", "string.h",
    "time.h", "uchar.h", "wchar.h", "wctype.h"};

// The text with its comments blanked out (line breaks kept); string and
// character literals stay as they are.
std::string WithoutComments(const std::string& text)
{
    std::string out = text;
    const size_t n = text.size();
    size_t i = 0;
    const auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n')
                out[k] = ' ';
    };
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            const size_t end = text.find('\n', i);
            blank(i, end == std::string::npos ? n : end);
            i = end == std::string::npos ? n : end;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? n : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            const size_t open = text.find('(', i + 2);
            if (open == std::string::npos)
                break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            i = end == std::string::npos ? n : end + close.size();
        } else if (c == '"' || c == '\'') {
            size_t k = i + 1;
            while (k < n && text[k] != c && text[k] != '\n')
                k += text[k] == '\\' ? 2 : 1;
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Calls of the function in the text: the name followed by "(", neither part
// of a longer name nor declared ("CZivDoc* QxGetDocument()").
int CountCalls(const std::string& text, std::string_view name)
{
    int count = 0;
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + name.size())) {
        if (at > 0 && IsNameChar(text[at - 1]))
            continue;
        size_t after = at + name.size();
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t'))
            ++after;
        if (after >= text.size() || text[after] != '(')
            continue;
        size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1])))
            --before;
        if (before > 0 && (text[before - 1] == '*' || text[before - 1] == '&')) {
            size_t type = before - 1;
            while (type > 0 && std::isspace(static_cast<unsigned char>(text[type - 1])))
                --type;
            if (type > 0 && (IsNameChar(text[type - 1]) || text[type - 1] == '>'))
                continue;   // a declaration or definition
        }
        ++count;
    }
    return count;
}

// The window folders above the folder, whose headers it may not include.
std::vector<std::string> FoldersAbove(const std::string& folder)
{
    if (folder == "view")
        return {"app/", "panels/", "tools/"};
    return {"app/", "view/", "panels/", "tools/"};
}

using Figures = std::array<int, kColumns>;
// Per folder, per column, the files that count and how often.
using Found = std::map<std::string, std::array<std::map<std::string, int>, kColumns>>;

void ScanFile(const fs::path& path, const std::string& name, const std::string& folder,
              std::array<std::map<std::string, int>, kColumns>& into)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    const std::string text = WithoutComments(std::string(std::istreambuf_iterator<char>(in), {}));
    static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
    const std::vector<std::string> above = FoldersAbove(folder);
    std::istringstream lines(text);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (line.find('#') == std::string::npos || !std::regex_search(line, match, include))
            continue;
        const std::string header = match[2].str();
        if (match[1] == "\"") {
            for (const std::string& prefix : above)
                if (header.rfind(prefix, 0) == 0)
                    ++into[kIncludesFromAbove][name];
        } else if (folder != "platform" && !kStandardHeaders.count(header)) {
            ++into[kSystemIncludes][name];
        }
    }
    if (const int calls = CountCalls(text, "QxGetDocument") + CountCalls(text, "QxGetMainFrame"))
        into[kDocumentOrFrameCalls][name] += calls;
    if (const int calls = CountCalls(text, "QxGetZivApp"))
        into[kAppCalls][name] += calls;
}

// The program's folders, as the top-level CMakeLists.txt adds them.
std::vector<std::string> ProgramFolders()
{
    const fs::path root(QX_SOURCE_DIR);
    std::ifstream in(root / "CMakeLists.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::smatch match;
    std::vector<std::string> folders;
    if (!std::regex_search(text, match, std::regex(R"(set\(qx_program_folders\s([^)]*)\))"))) {
        ADD_FAILURE() << "the top-level CMakeLists.txt no longer names the program's folders in "
                         "set(qx_program_folders ...)";
        return folders;
    }
    std::istringstream names(match[1].str());
    for (std::string name; names >> name;)
        if (fs::is_directory(root / name))
            folders.push_back(name);
    return folders;
}

const Found& Scan()
{
    static const Found found = [] {
        Found result;
        const fs::path root(QX_SOURCE_DIR);
        for (const std::string& folder : ProgramFolders()) {
            if (kWindowFolders.count(folder))
                continue;
            auto& columns = result[folder];
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
                const std::string extension = entry.path().extension().string();
                if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                    ScanFile(entry.path(), entry.path().lexically_relative(root).generic_string(), folder,
                             columns);
            }
        }
        return result;
    }();
    return found;
}

Figures Totals(const std::array<std::map<std::string, int>, kColumns>& columns)
{
    Figures totals{};
    for (int c = 0; c < kColumns; ++c)
        for (const auto& [file, count] : columns[c])
            totals[c] += count;
    return totals;
}

// The table as found, in the form of kTable.
std::string FoundTable()
{
    std::ostringstream out;
    out << "    // clang-format off\n";
    for (const auto& [folder, columns] : Scan()) {
        const Figures figures = Totals(columns);
        char row[128];
        std::snprintf(row, sizeof row, "    {%-13s {%4d, %4d, %4d, %4d}},\n", ("\"" + folder + "\",").c_str(),
                      figures[0], figures[1], figures[2], figures[3]);
        out << row;
    }
    out << "    // clang-format on\n";
    return out.str();
}

const Row* TableRow(const std::string& folder)
{
    for (const Row& row : kTable)
        if (folder == row.folder)
            return &row;
    return nullptr;
}


// --- the kinds apart from their dialogs

enum KindColumn { kWindowOrDialogIncludes, kUserCalls, kKindColumns };
const char* const kKindColumnNames[kKindColumns] = {
    "includes of the window or of a dialog from a file that is not a dialog",
    "message-box, document and main-window calls outside dialogs"};

struct KindRow
{
    const char* folder;
    std::array<int, kKindColumns> figures;
};

// Today's figures of the folders whose kinds stand apart from their dialogs.
const KindRow kKindTable[] = {
    // clang-format off
    {"actions",    {   0,    0}},
    {"common",     {   0,    0}},
    {"components", {   0,    0}},
    {"effects",    {   0,    0}},
    {"file",       {   0,    0}},
    {"html5",      {   0,    0}},
    {"import",     {   0,    0}},
    {"library",    {   0,    0}},
    {"media",      {   0,    0}},
    {"model",      {   0,    0}},
    {"publish",    {   0,    0}},
    {"script",     {   0,    0}},
    {"swf",        {   0,    0}},
    {"text",       {   0,    0}},
    // clang-format on
};

// The calls that speak to the user or reach the document or the main window.
// ShowPassedMessageBox is the platform's box behind the window's asker: a
// road that called it would show a box of its own past its report.
const char* const kUserCallNames[] = {"AfxMessageBox", "MessageBox",     "ShowMessageBox", "ShowPassedMessageBox",
                                      "QxGetDocument", "QxGetMainFrame", "AfxGetMainWnd"};

// The folders below the window that need no row in the kinds table:
// platform/ is where the dialogs and the message boxes themselves are made.
const std::set<std::string> kFoldersWithoutKinds = {"platform"};

// A header of a dialog: one in a dialogs/ folder, or one whose file name
// holds Dlg or Dialog.
bool IsDialogHeader(const std::string& header)
{
    const std::string path = "/" + header;
    if (path.find("/dialogs/") != std::string::npos)
        return true;
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.find("Dlg") != std::string::npos || name.find("Dialog") != std::string::npos;
}

// A file of the window: one of app/, view/, panels/ or tools/.
bool IsWindowHeader(const std::string& header)
{
    for (const char* folder : {"app/", "view/", "panels/", "tools/"})
        if (header.rfind(folder, 0) == 0)
            return true;
    return false;
}

// A dialog: a file of a dialog by its place or name, or one that holds a
// class of a dialog, a property page or a property sheet (the text without
// comments).
bool IsDialogFile(const std::string& name, const std::string& text)
{
    if (IsDialogHeader(name))
        return true;
    static const std::regex dialogClass(
        R"(class\s+\w+\s*(final\s*)?:[^;{]*\b(CDialog|CPropertyPage|CPropertySheet)\b)");
    return std::regex_search(text, dialogClass);
}

using KindFigures = std::array<int, kKindColumns>;
using KindFound = std::map<std::string, std::array<std::map<std::string, int>, kKindColumns>>;

// What a file that is not a dialog counts.
void ScanKindFile(const std::string& name, const std::string& text,
                  std::array<std::map<std::string, int>, kKindColumns>& into)
{
    if (IsDialogFile(name, text))
        return;
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::istringstream lines(text);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line))
        if (line.find('#') != std::string::npos && std::regex_search(line, match, include) &&
            (IsWindowHeader(match[1].str()) || IsDialogHeader(match[1].str())))
            ++into[kWindowOrDialogIncludes][name];
    int calls = 0;
    for (const char* call : kUserCallNames)
        calls += CountCalls(text, call);
    if (calls)
        into[kUserCalls][name] += calls;
}

const KindFound& ScanKinds()
{
    static const KindFound found = [] {
        KindFound result;
        const fs::path root(QX_SOURCE_DIR);
        for (const KindRow& row : kKindTable) {
            auto& columns = result[row.folder];
            if (!fs::is_directory(root / row.folder))
                continue;
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / row.folder)) {
                const std::string extension = entry.path().extension().string();
                if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                    continue;
                std::ifstream in(entry.path(), std::ios::binary);
                EXPECT_TRUE(in) << "cannot read " << entry.path();
                ScanKindFile(entry.path().lexically_relative(root).generic_string(),
                             WithoutComments(std::string(std::istreambuf_iterator<char>(in), {})), columns);
            }
        }
        return result;
    }();
    return found;
}

KindFigures KindTotals(const std::array<std::map<std::string, int>, kKindColumns>& columns)
{
    KindFigures totals{};
    for (int c = 0; c < kKindColumns; ++c)
        for (const auto& [file, count] : columns[c])
            totals[c] += count;
    return totals;
}

std::string FoundKindTable()
{
    std::ostringstream out;
    out << "    // clang-format off\n";
    for (const KindRow& row : kKindTable) {
        const KindFigures figures = KindTotals(ScanKinds().at(row.folder));
        char line[128];
        std::snprintf(line, sizeof line, "    {%-13s {%4d, %4d}},\n", ("\"" + std::string(row.folder) + "\",").c_str(),
                      figures[0], figures[1]);
        out << line;
    }
    out << "    // clang-format on\n";
    return out.str();
}

// The largest include cycle of program code, in files: a header and its
// source file count as one unit, and a unit that includes a header of
// another unit reaches it. The figure may only fall, as the table's. It is
// the window's own cycle; the largest below the window (the model's, with
// the kinds and the roads it holds) has a figure of its own, which may only
// fall too.
constexpr int kLargestIncludeCycleFiles = 64;
constexpr int kLargestIncludeCycleBelowTheWindowFiles = 62;

struct IncludeGraph
{
    std::map<std::string, int> filesOfUnit;                  // "model/ZivMovie" -> 2
    std::map<std::string, std::set<std::string>> reaches;    // unit -> units it includes
};

std::string UnitOf(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// One include of a program file by a program file.
struct Include
{
    std::string file;     // "model/KeyFrame.cpp"
    std::string header;   // "app/ZivDoc.h"
};

struct ProgramSources
{
    std::vector<std::string> files;   // every .h and .cpp of the program's folders
    std::vector<Include> includes;    // their includes of each other, comments left out
    std::set<std::string> dialogs;    // the units of dialogs outside platform/: a header and its
                                      // source of which one is a dialog (IsDialogFile)
};

const ProgramSources& ScanProgramSources()
{
    static const ProgramSources sources = [] {
        ProgramSources result;
        const fs::path root(QX_SOURCE_DIR);
        std::vector<fs::path> paths;
        for (const std::string& folder : ProgramFolders())
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
                const std::string extension = entry.path().extension().string();
                if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                    result.files.push_back(entry.path().lexically_relative(root).generic_string());
                    paths.push_back(entry.path());
                }
            }
        const std::set<std::string> known(result.files.begin(), result.files.end());
        static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
        for (size_t i = 0; i < paths.size(); ++i) {
            std::ifstream in(paths[i], std::ios::binary);
            const std::string text = WithoutComments(std::string(std::istreambuf_iterator<char>(in), {}));
            if (result.files[i].rfind("platform/", 0) != 0 && IsDialogFile(result.files[i], text))
                result.dialogs.insert(UnitOf(result.files[i]));
            std::istringstream lines(text);
            std::string line;
            std::smatch match;
            while (std::getline(lines, line))
                if (line.find('#') != std::string::npos && std::regex_search(line, match, include) &&
                    known.count(match[1].str()))
                    result.includes.push_back({result.files[i], match[1].str()});
        }
        return result;
    }();
    return sources;
}

IncludeGraph ScanIncludeGraph()
{
    IncludeGraph graph;
    const ProgramSources& sources = ScanProgramSources();
    for (const std::string& name : sources.files) {
        ++graph.filesOfUnit[UnitOf(name)];
        graph.reaches[UnitOf(name)];
    }
    for (const Include& include : sources.includes)
        if (UnitOf(include.header) != UnitOf(include.file))
            graph.reaches[UnitOf(include.file)].insert(UnitOf(include.header));
    return graph;
}

using Reaches = std::map<std::string, std::set<std::string>>;

// The parts of the graph in which every node reaches every other, those of
// more than one node, in the order Tarjan's walk closes them (nodes in the
// order of the map).
std::vector<std::vector<std::string>> CyclicParts(const Reaches& reaches)
{
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> parts;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        index[node] = low[node] = next++;
        stack.push_back(node);
        onStack.insert(node);
        if (const auto at = reaches.find(node); at != reaches.end())
            for (const std::string& other : at->second) {
                if (!index.count(other)) {
                    visit(other);
                    low[node] = std::min(low[node], low[other]);
                } else if (onStack.count(other)) {
                    low[node] = std::min(low[node], index[other]);
                }
            }
        if (low[node] != index[node])
            return;
        std::vector<std::string> part;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            part.push_back(member);
        } while (member != node);
        if (part.size() > 1)
            parts.push_back(std::move(part));
    };
    for (const auto& [node, others] : reaches)
        if (!index.count(node))
            visit(node);
    return parts;
}

// The units of the largest strongly connected part of the graph, measured
// in files.
std::vector<std::string> LargestCycle(
    const IncludeGraph& graph, int& files,
    const std::function<bool(const std::vector<std::string>&)>& counts = [](const std::vector<std::string>&) {
        return true;
    })
{
    Reaches reaches = graph.reaches;
    for (const auto& [unit, count] : graph.filesOfUnit)
        reaches[unit];
    std::vector<std::string> largest;
    files = 0;
    for (std::vector<std::string>& part : CyclicParts(reaches)) {
        if (!counts(part))
            continue;
        int partFiles = 0;
        for (const std::string& unit : part)
            partFiles += graph.filesOfUnit.at(unit);
        if (partFiles > files) {
            files = partFiles;
            largest = std::move(part);
        }
    }
    return largest;
}


// --- dialogs beside other code

// A dialog's class stands in a dialogs/ folder or in a file named for it;
// elsewhere (a kind's or a road's file) a dialog class hides the code beside
// it from the kinds scan, which takes the whole file for a dialog. Files of
// the folders of the kinds table outside a dialogs/ folder, not dialogs by
// name, whose unit (header and source) defines a class of a dialog (of
// CDialog, CPropertyPage, CPropertySheet or another class of a dialog of
// those folders) and that define functions that are not members of such a
// class: today's figure. It may only fall.
constexpr int kFilesWithADialogBesideOtherCode = 0;

// The text with the contents of its string and character literals and its
// preprocessor lines blanked (line breaks kept); comments are gone already.
std::string WithoutLiteralsAndDirectives(const std::string& text)
{
    std::string out = text;
    const size_t n = out.size();
    bool lineStart = true;
    for (size_t i = 0; i < n;) {
        const char c = out[i];
        if (lineStart && c == '#') {
            // The directive and the lines it continues.
            while (i < n && out[i] != '\n') {
                if (out[i] == '\\' && i + 1 < n && out[i + 1] == '\n')
                    out[i++] = ' ';
                else if (out[i] != '\n')
                    out[i] = ' ';
                ++i;
            }
            continue;
        }
        if (c == 'R' && i + 1 < n && out[i + 1] == '"' && (i == 0 || !IsNameChar(out[i - 1]))) {
            const size_t open = out.find('(', i + 2);
            const std::string close = open == std::string::npos ? "" : ")" + out.substr(i + 2, open - i - 2) + "\"";
            const size_t end = open == std::string::npos ? std::string::npos : out.find(close, open);
            const size_t stop = end == std::string::npos ? n : end + close.size();
            for (size_t k = i + 1; k < stop; ++k)
                if (out[k] != '\n')
                    out[k] = ' ';
            i = stop;
            lineStart = false;
            continue;
        }
        if ((c == '"' || c == '\'') && !(c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1])) &&
                                         i + 1 < n && std::isxdigit(static_cast<unsigned char>(out[i + 1])))) {
            size_t k = i + 1;
            while (k < n && out[k] != c && out[k] != '\n') {
                const size_t step = out[k] == '\\' ? 2 : 1;
                for (size_t s = 0; s < step && k < n; ++s, ++k)
                    out[k] = ' ';
            }
            i = k + 1;
            lineStart = false;
            continue;
        }
        if (c == '\n')
            lineStart = true;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            lineStart = false;
        ++i;
    }
    return out;
}

// Whether the base list of a class names a dialog, a property page or a
// property sheet, or one of the classes of dialogs given.
bool NamesADialogBase(const std::string& bases, const std::set<std::string>& dialogs = {})
{
    static const std::regex base(R"(\b(CDialog|CPropertyPage|CPropertySheet)\b)");
    if (std::regex_search(bases, base))
        return true;
    for (size_t at = 0; at < bases.size();) {
        while (at < bases.size() && !IsNameChar(bases[at]))
            ++at;
        size_t end = at;
        while (end < bases.size() && IsNameChar(bases[end]))
            ++end;
        if (end > at && dialogs.count(bases.substr(at, end - at)))
            return true;
        at = end;
    }
    return false;
}

// The classes the text defines with a base list: name and bases
// ("class CAskDlg : public CDialog" gives CAskDlg and " public CDialog").
std::vector<std::pair<std::string, std::string>> DerivedClassesOf(const std::string& plain)
{
    std::vector<std::pair<std::string, std::string>> classes;
    for (const std::string_view keyword : {"class", "struct"}) {
        for (size_t at = plain.find(keyword); at != std::string::npos; at = plain.find(keyword, at + 1)) {
            size_t k = at + keyword.size();
            if ((at > 0 && IsNameChar(plain[at - 1])) || k >= plain.size() || !std::isspace(static_cast<unsigned char>(plain[k])))
                continue;
            while (k < plain.size() && std::isspace(static_cast<unsigned char>(plain[k])))
                ++k;
            const size_t name = k;
            while (k < plain.size() && IsNameChar(plain[k]))
                ++k;
            const std::string className = plain.substr(name, k - name);
            while (k < plain.size() && std::isspace(static_cast<unsigned char>(plain[k])))
                ++k;
            if (plain.compare(k, 5, "final") == 0)
                k += 5;
            while (k < plain.size() && std::isspace(static_cast<unsigned char>(plain[k])))
                ++k;
            if (className.empty() || k >= plain.size() || plain[k] != ':' || plain.compare(k, 2, "::") == 0)
                continue;
            const size_t stop = plain.find_first_of(";{", k);
            classes.emplace_back(className, plain.substr(k + 1, (stop == std::string::npos ? plain.size() : stop) - k - 1));
        }
    }
    return classes;
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The head of a block without what may stand before a declaration: access
// labels, "template <...>", and macro lines such as
// IMPLEMENT_DYNCREATE(CKind, CBase).
std::string DeclarationOf(std::string head)
{
    static const std::regex access(R"(^(public|protected|private)\s*:(?!:))");
    static const std::regex macro(R"(^[A-Z][A-Z0-9_]*\s*\()");
    for (;;) {
        head = Trimmed(head);
        std::smatch match;
        if (std::regex_search(head, match, access, std::regex_constants::match_continuous)) {
            head = head.substr(match.length(0));
        } else if (head.rfind("template", 0) == 0 && head.size() > 8 && !IsNameChar(head[8])) {
            size_t k = head.find('<');
            int depth = 0;
            for (; k != std::string::npos && k < head.size(); ++k) {
                depth += head[k] == '<' ? 1 : head[k] == '>' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            if (k == std::string::npos || k >= head.size())
                return head;
            head = head.substr(k + 1);
        } else if (std::regex_search(head, match, macro, std::regex_constants::match_continuous)) {
            size_t k = static_cast<size_t>(match.length(0)) - 1;
            int depth = 0;
            for (; k < head.size(); ++k) {
                depth += head[k] == '(' ? 1 : head[k] == ')' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            if (k >= head.size() || head.find_first_not_of(" \t\r\n", k + 1) == std::string::npos)
                return head;   // the macro opens the block itself
            head = head.substr(k + 1);
        } else {
            return head;
        }
    }
}

// The name of the function a declaration defines ("CKind::Save",
// "operator=="), or empty when it defines none (a type, a variable, an
// initializer).
std::string FunctionNameOf(const std::string& declaration)
{
    static const std::regex type(R"(^(class|struct|union|enum|namespace|extern|typedef|using)\b)");
    if (std::regex_search(declaration, type, std::regex_constants::match_continuous))
        return {};
    const auto afterOperator = [&](size_t k) {
        size_t b = k;
        while (b > 0 && std::string("=!<>+-*/%&|^~").find(declaration[b - 1]) != std::string::npos)
            --b;
        return b >= 8 && declaration.compare(b - 8, 8, "operator") == 0;
    };
    size_t open = std::string::npos;
    int angles = 0;
    for (size_t k = 0; k < declaration.size() && open == std::string::npos; ++k) {
        const char c = declaration[k];
        if (afterOperator(k + 1) && c != '(')
            continue;   // the symbols of an operator's name
        if (c == '=' && angles == 0)
            return {};   // a variable's initializer
        if (c == '<')
            ++angles;
        else if (c == '>' && angles > 0)
            --angles;
        else if (c == '(' && angles == 0)
            open = k;
    }
    if (open == std::string::npos)
        return {};
    size_t begin = open;
    while (begin > 0 && std::isspace(static_cast<unsigned char>(declaration[begin - 1])))
        --begin;
    // The qualified name, walked back from the parenthesis; a class
    // template's arguments are left out ("TPanel<TBase>::Fetch" is
    // "TPanel::Fetch").
    std::string name;
    while (begin > 0) {
        const char c = declaration[begin - 1];
        if (IsNameChar(c) || c == ':' || c == '~' ||
            (std::string("=!<>+-*/%&|^").find(c) != std::string::npos && afterOperator(begin))) {
            name.insert(name.begin(), c);
            --begin;
        } else if (c == '>' && name.rfind("::", 0) == 0) {
            for (int depth = 0; begin > 0;) {
                depth += declaration[begin - 1] == '>' ? 1 : declaration[begin - 1] == '<' ? -1 : 0;
                --begin;
                if (depth == 0)
                    break;
            }
        } else {
            break;
        }
    }
    return name;
}

// The functions the text defines (without comments, literals and
// directives) that are not members of one of the classes of dialogs:
// "CKind::Save", "AskNumber", "CKind::Inline" for one defined in a class
// body.
std::vector<std::string> FunctionsBesideDialogs(const std::string& plain, const std::set<std::string>& dialogs)
{
    enum Kind { kNamespaceBlock, kClassBlock, kOtherBlock };
    struct Block
    {
        Kind kind;
        std::string name;
        bool dialog;
    };
    std::vector<Block> blocks;
    std::vector<std::string> found;
    size_t headStart = 0;
    const auto inDialog = [&] {
        return std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.dialog; });
    };
    for (size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c == ';' || c == '}') {
            if (c == '}' && !blocks.empty())
                blocks.pop_back();
            headStart = i + 1;
            continue;
        }
        if (c != '{')
            continue;
        if (std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.kind == kOtherBlock; })) {
            // A block inside a function or an initializer.
            blocks.push_back({kOtherBlock, {}, false});
            headStart = i + 1;
            continue;
        }
        const std::string declaration = DeclarationOf(plain.substr(headStart, i - headStart));
        std::smatch match;
        static const std::regex classHead(R"(^(class|struct|union)\s+(\w+)\b)");
        if (declaration.rfind("namespace", 0) == 0 || declaration.rfind("extern", 0) == 0) {
            blocks.push_back({kNamespaceBlock, {}, false});
        } else if (std::regex_search(declaration, match, classHead, std::regex_constants::match_continuous)) {
            const std::string name = match[2].str();
            blocks.push_back({kClassBlock, name, dialogs.count(name) > 0});
        } else if (const std::string function = FunctionNameOf(declaration); !function.empty()) {
            // A brace of a constructor's initializer list ("m_a{1}") opens
            // no body: the head goes on after it.
            const size_t params = declaration.find('(');
            const size_t colon = declaration.find(':', declaration.find(')', params));
            size_t k = i;
            while (k > 0 && std::isspace(static_cast<unsigned char>(plain[k - 1])))
                --k;
            const char before = k > 0 ? plain[k - 1] : ' ';
            if (colon != std::string::npos && colon + 1 < declaration.size() && declaration[colon + 1] != ':' &&
                declaration[colon - 1] != ':' && (IsNameChar(before) || before == '>')) {
                for (int depth = 0; i < plain.size(); ++i) {
                    depth += plain[i] == '{' ? 1 : plain[i] == '}' ? -1 : 0;
                    if (depth == 0)
                        break;
                }
                continue;
            }
            std::string qualified = function;
            for (auto b = blocks.rbegin(); b != blocks.rend(); ++b)
                if (b->kind == kClassBlock)
                    qualified = b->name + "::" + qualified;
            const std::string owner = qualified.substr(qualified.rfind("::") == 0 ? 2 : 0);
            bool member = inDialog();
            for (const std::string& dialog : dialogs)
                if (owner.rfind(dialog + "::", 0) == 0)
                    member = true;
            if (!member)
                found.push_back(qualified);
            blocks.push_back({kOtherBlock, {}, false});
        } else {
            blocks.push_back({kOtherBlock, {}, false});
        }
        headStart = i + 1;
    }
    return found;
}

// Per file that counts, the functions it defines beside the dialog classes
// of its unit.
using CodeBesideDialogs = std::map<std::string, std::vector<std::string>>;

// The units (a header and its source, named without the extension) and
// their texts without comments: what FilesWithADialogBesideOtherCode reads.
using UnitTexts = std::map<std::string, std::map<std::string, std::string>>;

CodeBesideDialogs FilesWithADialogBesideOtherCode(const UnitTexts& units)
{
    // The classes of dialogs of all the units: those of a dialog, a property
    // page or a property sheet, and those of another class of a dialog.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> derived;   // per unit
    std::map<std::string, std::string> plain;
    for (const auto& [unit, files] : units)
        for (const auto& [file, text] : files) {
            plain[file] = WithoutLiteralsAndDirectives(text);
            for (auto& named : DerivedClassesOf(plain[file]))
                derived[unit].push_back(std::move(named));
        }
    std::set<std::string> dialogs;
    for (size_t found = 1; found > 0;) {
        found = 0;
        for (const auto& [unit, classes] : derived)
            for (const auto& [name, bases] : classes)
                if (!dialogs.count(name) && NamesADialogBase(bases, dialogs))
                    found += dialogs.insert(name).second ? 1 : 0;
    }
    CodeBesideDialogs found;
    for (const auto& [unit, files] : units) {
        const auto at = derived.find(unit);
        if (IsDialogHeader(unit) || at == derived.end() ||
            std::none_of(at->second.begin(), at->second.end(),
                         [&](const auto& named) { return dialogs.count(named.first) > 0; }))
            continue;
        for (const auto& [file, text] : files)
            if (std::vector<std::string> functions = FunctionsBesideDialogs(plain[file], dialogs); !functions.empty())
                found[file] = std::move(functions);
    }
    return found;
}

// The units of the folders of the kinds table.
const UnitTexts& KindUnits()
{
    static const UnitTexts units = [] {
        UnitTexts result;
        const fs::path root(QX_SOURCE_DIR);
        for (const KindRow& row : kKindTable) {
            if (!fs::is_directory(root / row.folder))
                continue;
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / row.folder)) {
                const std::string extension = entry.path().extension().string();
                if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                    continue;
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string name = entry.path().lexically_relative(root).generic_string();
                result[UnitOf(name)][name] = WithoutComments(std::string(std::istreambuf_iterator<char>(in), {}));
            }
        }
        return result;
    }();
    return units;
}


// --- the folder graph

// Folders below the window in a folder cycle with it: today's figure. It may
// only fall, as the tables': the includes of a window header from below that
// the test prints are what keeps each of them there.
constexpr int kFoldersInACycleWithTheWindow = 0;

// The node of the folder graph a program file stands in: its top folder, or,
// for a dialog (a file of a dialogs/ folder, or one that is, or whose header
// or source is, a dialog by its name or class), that folder's dialogs
// ("effects/dialogs"): the dialogs are part of the window, wherever they
// stand. The platform's dialog classes are the platform's.
std::string GraphFolderOf(const std::string& file, const std::set<std::string>& dialogs)
{
    const std::string top = file.substr(0, file.find('/'));
    return dialogs.count(UnitOf(file)) ? top + "/dialogs" : top;
}

// The window: app/, view/, panels/, tools/ and every folder's dialogs.
bool IsWindowGraphFolder(const std::string& folder)
{
    static const std::set<std::string> window = {"app", "view", "panels", "tools"};
    const std::string_view tail = "/dialogs";
    return window.count(folder) ||
           (folder.size() > tail.size() && folder.compare(folder.size() - tail.size(), tail.size(), tail) == 0);
}

// Folder A reaches folder B when a file of A includes a header of B.
Reaches MakeFolderGraph(const ProgramSources& sources)
{
    Reaches graph;
    for (const std::string& file : sources.files)
        graph[GraphFolderOf(file, sources.dialogs)];
    for (const Include& include : sources.includes) {
        const std::string from = GraphFolderOf(include.file, sources.dialogs);
        const std::string to = GraphFolderOf(include.header, sources.dialogs);
        if (from != to)
            graph[from].insert(to);
    }
    return graph;
}

// The folders below the window that stand in a cycle with a window folder.
std::set<std::string> FoldersInACycleWithTheWindow(const Reaches& graph)
{
    std::set<std::string> folders;
    for (const std::vector<std::string>& part : CyclicParts(graph)) {
        if (std::none_of(part.begin(), part.end(), IsWindowGraphFolder))
            continue;
        for (const std::string& folder : part)
            if (!IsWindowGraphFolder(folder))
                folders.insert(folder);
    }
    return folders;
}

// Whether a unit of the include graph ("app/ZivDoc", "effects/dialogs/Edit")
// is the window's: a file of app/, view/, panels/ or tools/, or a dialog.
bool IsWindowUnit(const std::string& unit, const std::set<std::string>& dialogs)
{
    return IsWindowGraphFolder(GraphFolderOf(unit, dialogs));
}

// The units of the largest include cycle that holds a unit below the
// window, measured in files.
std::vector<std::string> LargestCycleBelowTheWindow(const IncludeGraph& graph, const std::set<std::string>& dialogs,
                                                    int& files)
{
    return LargestCycle(graph, files, [&](const std::vector<std::string>& part) {
        return std::any_of(part.begin(), part.end(),
                           [&](const std::string& unit) { return !IsWindowUnit(unit, dialogs); });
    });
}

// The units per top folder: " app/ 20 panels/ 3".
std::string UnitsPerFolder(const std::vector<std::string>& units)
{
    std::map<std::string, int> perFolder;
    for (const std::string& unit : units)
        ++perFolder[unit.substr(0, unit.find('/'))];
    std::ostringstream out;
    for (const auto& [folder, count] : perFolder)
        out << " " << folder << "/ " << count;
    return out.str();
}

// The graph, a line a folder: "model -> common file platform".
std::string PrintedFolderGraph(const Reaches& graph)
{
    std::ostringstream out;
    for (const auto& [folder, others] : graph) {
        out << "  " << folder << " ->";
        for (const std::string& other : others)
            out << " " << other;
        out << "\n";
    }
    return out.str();
}

} // namespace layering
} // namespace

// No folder reaches up, calls the window's globals or includes system
// headers more than the table says; where one does, the files that count.
TEST(Layering, NoFolderCountsMoreThanTheTable)
{
    for (const auto& [folder, columns] : layering::Scan()) {
        const layering::Row* pRow = layering::TableRow(folder);
        if (!pRow) {
            ADD_FAILURE() << folder << "/ is a program folder with no row in the table of "
                          << "tests/common/layering_test.cpp; today's table:\n"
                          << layering::FoundTable();
            continue;
        }
        const layering::Figures figures = layering::Totals(columns);
        for (int c = 0; c < layering::kColumns; ++c) {
            if (figures[c] <= pRow->figures[c])
                continue;
            std::ostringstream files;
            for (const auto& [file, count] : columns[c])
                files << "\n  " << file << ": " << count;
            ADD_FAILURE() << folder << "/ has " << figures[c] << " " << layering::kColumnNames[c]
                          << ", more than the table's " << pRow->figures[c]
                          << ": new code takes what it needs as arguments or from published state, and "
                          << "includes platform/ rather than system headers. The files that count:"
                          << files.str();
        }
    }
}

// The table states today's figures: a figure that fell is lowered in the
// table, and every row names a program folder.
TEST(Layering, TheTableStatesTodaysFigures)
{
    const layering::Found& found = layering::Scan();
    bool lower = false;
    for (const layering::Row& row : layering::kTable) {
        const auto at = found.find(row.folder);
        if (at == found.end()) {
            ADD_FAILURE() << row.folder << "/ in the table is not a counted program folder";
            lower = true;
            continue;
        }
        const layering::Figures figures = layering::Totals(at->second);
        for (int c = 0; c < layering::kColumns; ++c) {
            if (figures[c] < row.figures[c]) {
                ADD_FAILURE() << row.folder << "/ has " << figures[c] << " " << layering::kColumnNames[c]
                              << ", fewer than the table's " << row.figures[c] << ": lower the table";
                lower = true;
            }
        }
    }
    if (lower)
        ADD_FAILURE() << "today's table for tests/common/layering_test.cpp:\n" << layering::FoundTable();
}

// The scan finds what it should and nothing in comments or declarations.
TEST(Layering, TheScanCountsCallsAndSkipsCommentsAndDeclarations)
{
    const std::string text = layering::WithoutComments(
        "CZivDoc* QxGetDocument();\n"
        "// QxGetDocument()\n"
        "/* QxGetDocument() */ int a = QxGetDocument()->x;\n"
        "auto* p = MyQxGetDocument(); const char* s = \"//\"; QxGetDocument ();\n"
        "auto r = R\"(/* )\"; QxGetDocument(); /* */\n");
    EXPECT_EQ(layering::CountCalls(text, "QxGetDocument"), 3);
}

// The largest include cycle holds no more files than the figure says, and
// the figure is today's: lowered when the cycle shrinks.
TEST(Layering, TheLargestIncludeCycleDoesNotGrow)
{
    int files = 0;
    std::vector<std::string> units = layering::LargestCycle(layering::ScanIncludeGraph(), files);
    std::map<std::string, int> perFolder;
    for (const std::string& unit : units)
        ++perFolder[unit.substr(0, unit.find('/'))];
    std::ostringstream folders;
    for (const auto& [folder, count] : perFolder)
        folders << " " << folder << "/ " << count;
    EXPECT_LE(files, layering::kLargestIncludeCycleFiles)
        << "the largest include cycle grew to " << files << " files (" << units.size()
        << " units; per folder:" << folders.str() << "): a lower folder includes a header of a folder above it";
    EXPECT_GE(files, layering::kLargestIncludeCycleFiles)
        << "the largest include cycle fell to " << files << " files (" << units.size()
        << " units; per folder:" << folders.str() << "): lower kLargestIncludeCycleFiles to it";
}

// The cycle walk finds the loop and counts a header and its source once as
// a unit, twice as files.
TEST(Layering, TheCycleWalkMeasuresInFiles)
{
    layering::IncludeGraph graph;
    graph.filesOfUnit = {{"a/A", 2}, {"a/B", 1}, {"b/C", 2}, {"b/D", 2}};
    graph.reaches = {{"a/A", {"a/B"}}, {"a/B", {"b/C"}}, {"b/C", {"a/A", "b/D"}}, {"b/D", {}}};
    int files = 0;
    const std::vector<std::string> units = layering::LargestCycle(graph, files);
    EXPECT_EQ(files, 5);
    EXPECT_EQ(std::set<std::string>(units.begin(), units.end()), (std::set<std::string>{"a/A", "a/B", "b/C"}));
}

// The largest include cycle is the window's own: every file of it is the
// window's (app/, view/, panels/, tools/, a dialog). The largest cycle below
// the window holds no more files than its figure says, and the figure is
// today's. A failure names the units that stand below the window.
TEST(Layering, TheLargestIncludeCycleIsTheWindowsOwn)
{
    const std::set<std::string>& dialogs = layering::ScanProgramSources().dialogs;
    const layering::IncludeGraph graph = layering::ScanIncludeGraph();
    int files = 0;
    const std::vector<std::string> largest = layering::LargestCycle(graph, files);
    std::ostringstream below;
    for (const std::string& unit : largest)
        if (!layering::IsWindowUnit(unit, dialogs))
            below << " " << unit;
    EXPECT_TRUE(below.str().empty()) << "the largest include cycle (" << files << " files, per folder:"
                                     << layering::UnitsPerFolder(largest)
                                     << ") holds units below the window:" << below.str();
    int belowFiles = 0;
    const std::vector<std::string> units = layering::LargestCycleBelowTheWindow(graph, dialogs, belowFiles);
    std::ostringstream listed;
    for (const std::string& unit : units)
        listed << " " << unit;
    std::cout << "The largest include cycle below the window: " << belowFiles << " files (" << units.size()
              << " units; per folder:" << layering::UnitsPerFolder(units) << "):" << listed.str() << "\n";
    EXPECT_LE(belowFiles, layering::kLargestIncludeCycleBelowTheWindowFiles)
        << "the largest include cycle below the window grew to " << belowFiles << " files";
    EXPECT_GE(belowFiles, layering::kLargestIncludeCycleBelowTheWindowFiles)
        << "the largest include cycle below the window fell to " << belowFiles
        << " files: lower kLargestIncludeCycleBelowTheWindowFiles to it";
}

// The cycle below the window is found past a larger cycle of the window's;
// a dialog counts with the window wherever it stands, and a cycle that mixes
// the window with a folder below it counts as below.
TEST(Layering, TheCycleBelowTheWindowSkipsTheWindowsOwn)
{
    layering::IncludeGraph graph;
    graph.filesOfUnit = {{"app/Doc", 2},    {"app/Frame", 2},        {"effects/dialogs/Edit", 2},
                         {"model/Movie", 2}, {"model/Frame", 1},     {"media/Sound", 2},
                         {"swf/Writer", 1},  {"actions/ActionDlg", 2}};
    graph.reaches = {{"app/Doc", {"app/Frame", "model/Movie"}},
                     {"app/Frame", {"effects/dialogs/Edit", "actions/ActionDlg"}},
                     {"effects/dialogs/Edit", {"app/Doc"}},
                     {"actions/ActionDlg", {"app/Frame"}},
                     {"model/Movie", {"model/Frame"}},
                     {"model/Frame", {"model/Movie", "media/Sound"}},
                     {"media/Sound", {}},
                     {"swf/Writer", {}}};
    const std::set<std::string> dialogs = {"effects/dialogs/Edit", "actions/ActionDlg"};
    int files = 0;
    std::vector<std::string> units = layering::LargestCycle(graph, files);
    EXPECT_EQ(files, 8);
    EXPECT_EQ(std::set<std::string>(units.begin(), units.end()),
              (std::set<std::string>{"app/Doc", "app/Frame", "effects/dialogs/Edit", "actions/ActionDlg"}));
    units = layering::LargestCycleBelowTheWindow(graph, dialogs, files);
    EXPECT_EQ(files, 3);
    EXPECT_EQ(std::set<std::string>(units.begin(), units.end()), (std::set<std::string>{"model/Movie", "model/Frame"}));
    // A window header included back from the model joins the two: the mixed
    // cycle counts below the window.
    graph.reaches["model/Frame"].insert("app/Doc");
    units = layering::LargestCycleBelowTheWindow(graph, dialogs, files);
    EXPECT_EQ(files, 11);
    EXPECT_EQ(units.size(), 6u);
}

// No folder of kinds reaches the window or its dialogs from a kind, or
// speaks to the user outside a dialog, more than the kinds table says; where
// one does, the files that count.
TEST(Layering, NoKindReachesTheWindowOrItsDialogsMoreThanTheTable)
{
    for (const layering::KindRow& row : layering::kKindTable) {
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(QX_SOURCE_DIR) / row.folder))
            << row.folder << "/ in the kinds table is not a folder";
        const auto& columns = layering::ScanKinds().at(row.folder);
        const layering::KindFigures figures = layering::KindTotals(columns);
        for (int c = 0; c < layering::kKindColumns; ++c) {
            if (figures[c] <= row.figures[c])
                continue;
            std::ostringstream files;
            for (const auto& [file, count] : columns[c])
                files << "\n  " << file << ": " << count;
            ADD_FAILURE() << row.folder << "/ has " << figures[c] << " " << layering::kKindColumnNames[c]
                          << ", more than the kinds table's " << row.figures[c]
                          << ": a dialog goes into the folder's dialogs/, a kind asks the window through an "
                          << "interface the window installs, and a run tells its caller. The files that count:"
                          << files.str();
        }
    }
}

// The kinds table states today's figures: a figure that fell is lowered.
TEST(Layering, TheKindsTableStatesTodaysFigures)
{
    bool lower = false;
    for (const layering::KindRow& row : layering::kKindTable) {
        const layering::KindFigures figures = layering::KindTotals(layering::ScanKinds().at(row.folder));
        for (int c = 0; c < layering::kKindColumns; ++c)
            if (figures[c] < row.figures[c]) {
                ADD_FAILURE() << row.folder << "/ has " << figures[c] << " " << layering::kKindColumnNames[c]
                              << ", fewer than the kinds table's " << row.figures[c] << ": lower the table";
                lower = true;
            }
    }
    if (lower)
        ADD_FAILURE() << "today's kinds table for tests/common/layering_test.cpp:\n" << layering::FoundKindTable();
}

// Every program folder below the window has a row in the kinds table (but
// the platform's, which makes the dialogs and boxes), and every row names a
// program folder: a folder added below the window is counted from its first
// file.
TEST(Layering, EveryFolderBelowTheWindowHasAKindsRow)
{
    std::set<std::string> rows;
    for (const layering::KindRow& row : layering::kKindTable)
        rows.insert(row.folder);
    std::set<std::string> below;
    for (const std::string& folder : layering::ProgramFolders())
        if (!layering::IsWindowGraphFolder(folder) && !layering::kFoldersWithoutKinds.count(folder))
            below.insert(folder);
    for (const std::string& folder : below)
        EXPECT_TRUE(rows.count(folder)) << folder << "/ stands below the window with no row in kKindTable; today's "
                                        << "figures are counted once it has one";
    for (const std::string& row : rows)
        EXPECT_TRUE(below.count(row)) << row << "/ in kKindTable is not a program folder below the window";
}

// The kinds scan tells dialogs from kinds by place, name and class, and
// counts what a kind may not do.
TEST(Layering, TheKindsScanTellsDialogsFromKinds)
{
    struct Case
    {
        const char* name;
        const char* text;
        int includes;
        int calls;
    };
    const Case cases[] = {
        // A kind: the window's headers and dialogs' count, its own and the
        // model's do not; the platform's dialog header is a dialog's.
        {"kinds/Kind.cpp",
         "#include \"kinds/Kind.h\"\n#include \"app/ZivDoc.h\"\n#include \"view/ZivView.h\"\n"
         "#include \"kinds/dialogs/Edit.h\"\n#include \"kinds/KindDlg.h\"\n#include \"platform/Dialog.h\"\n"
         "#include \"model/KeyFrame.h\"\n// #include \"app/MainFrame.h\"\n",
         5, 0},
        // A kind's calls that speak to the user or reach the window.
        {"kinds/Kind.cpp",
         "void F() { AfxMessageBox(\"x\"); ::MessageBox(0, \"a\", \"b\", 0); QxGetDocument(); "
         "QxGetMainFrame()->Show(); AfxGetMainWnd(); MyMessageBox(); ShowPassedMessageBox(0, \"a\", 0, 0); }\n",
         0, 6},
        // Dialogs count nothing: by folder, by name, by class.
        {"kinds/dialogs/Edit.cpp", "#include \"app/ZivDoc.h\"\nvoid F() { AfxMessageBox(\"x\"); }\n", 0, 0},
        {"kinds/KindDlgs.h", "#include \"app/ZivDoc.h\"\n", 0, 0},
        {"kinds/Editor.h", "#include \"app/ZivDoc.h\"\nclass CEditor : public CDialog\n{\n};\n", 0, 0},
        {"kinds/Pages.h", "#include \"app/ZivDoc.h\"\nclass CPages : public TEditor<CPropertyPage>\n{\n};\n", 0,
         0},
    };
    for (const Case& c : cases) {
        std::array<std::map<std::string, int>, layering::kKindColumns> columns;
        layering::ScanKindFile(c.name, layering::WithoutComments(c.text), columns);
        const layering::KindFigures figures = layering::KindTotals(columns);
        EXPECT_EQ(figures[layering::kWindowOrDialogIncludes], c.includes) << c.name << ": " << c.text;
        EXPECT_EQ(figures[layering::kUserCalls], c.calls) << c.name << ": " << c.text;
    }
}

// No folder below the window stands in a folder cycle with it: the window
// includes what lies below, and nothing below includes the window back. The
// test prints the folder graph and, for each folder below the window still
// in a cycle with it, the includes of a window header that close the cycle.
// Their number may only fall, and the figure is today's.
TEST(Layering, NoFolderBelowTheWindowStandsInACycleWithIt)
{
    const layering::ProgramSources& sources = layering::ScanProgramSources();
    const layering::Reaches graph = layering::MakeFolderGraph(sources);
    const std::set<std::string> inCycle = layering::FoldersInACycleWithTheWindow(graph);
    std::ostringstream closing;
    for (const layering::Include& include : sources.includes)
        if (inCycle.count(layering::GraphFolderOf(include.file, sources.dialogs)) &&
            layering::IsWindowGraphFolder(layering::GraphFolderOf(include.header, sources.dialogs)))
            closing << "\n  " << include.file << " includes " << include.header;
    std::ostringstream folders;
    for (const std::string& folder : inCycle)
        folders << " " << folder;
    std::cout << "The folder graph (a folder -> the folders whose headers it includes; a dialogs/ folder is "
                 "part of the window):\n"
              << layering::PrintedFolderGraph(graph) << "Folders below the window in a cycle with it ("
              << inCycle.size() << "):" << folders.str() << "\nThe includes of a window header that close it:"
              << closing.str() << "\n";
    EXPECT_LE(static_cast<int>(inCycle.size()), layering::kFoldersInACycleWithTheWindow)
        << inCycle.size() << " folders below the window stand in a cycle with it, more than the "
        << layering::kFoldersInACycleWithTheWindow << " of kFoldersInACycleWithTheWindow:" << folders.str()
        << "; a file below the window includes a window header (what it needs comes as an argument or through "
        << "an interface the window implements):" << closing.str();
    EXPECT_GE(static_cast<int>(inCycle.size()), layering::kFoldersInACycleWithTheWindow)
        << "only " << inCycle.size() << " folders below the window stand in a cycle with it:" << folders.str()
        << "; lower kFoldersInACycleWithTheWindow to it";
}

// The folder graph takes every dialog for the window's, and finds the folders
// below the window that reach it and are reached by it, directly or through
// another folder, and no others.
TEST(Layering, TheFolderGraphFindsTheFoldersInACycleWithTheWindow)
{
    layering::ProgramSources sources;
    sources.files = {"app/Doc.cpp",    "app/Doc.h",         "model/Movie.cpp", "model/Movie.h",
                     "swf/Writer.cpp", "swf/Writer.h",      "effects/Glow.cpp", "effects/Glow.h",
                     "effects/dialogs/GlowEdit.cpp", "effects/dialogs/GlowEdit.h", "media/SoundDlgs.cpp",
                     "media/SoundDlgs.h", "media/Sound.h", "common/Path.h", "platform/Wnd.h"};
    sources.dialogs = {"effects/dialogs/GlowEdit", "media/SoundDlgs"};
    sources.includes = {
        {"app/Doc.cpp", "model/Movie.h"},
        {"app/Doc.cpp", "swf/Writer.h"},
        {"app/Doc.cpp", "effects/dialogs/GlowEdit.h"},
        {"app/Doc.cpp", "media/SoundDlgs.h"},
        {"model/Movie.cpp", "app/Doc.h"},   // closes model's cycle, and swf's through it
        {"swf/Writer.cpp", "model/Movie.h"},
        {"effects/dialogs/GlowEdit.cpp", "app/Doc.h"},
        {"effects/dialogs/GlowEdit.cpp", "effects/Glow.h"},
        {"media/SoundDlgs.cpp", "app/Doc.h"},
        {"media/SoundDlgs.cpp", "media/Sound.h"},
        {"effects/Glow.cpp", "common/Path.h"},
        {"common/Path.h", "platform/Wnd.h"},
    };
    const layering::Reaches graph = layering::MakeFolderGraph(sources);
    EXPECT_EQ(graph.at("effects/dialogs"), (std::set<std::string>{"app", "effects"}));
    EXPECT_EQ(graph.at("media/dialogs"), (std::set<std::string>{"app", "media"}));
    EXPECT_TRUE(graph.at("platform").empty());
    EXPECT_EQ(layering::FoldersInACycleWithTheWindow(graph), (std::set<std::string>{"model", "swf"}));
    EXPECT_NE(layering::PrintedFolderGraph(graph).find("  model -> app\n"), std::string::npos)
        << layering::PrintedFolderGraph(graph);
}

// No file of a kind or a road holds a dialog beside its own code: the kinds
// scan would take the whole file for a dialog and count nothing of it. The
// dialog goes into the folder's dialogs/ (or a file named for it), and the
// code that opened it asks the window. The figure is today's.
TEST(Layering, NoDialogStandsBesideOtherCode)
{
    const layering::CodeBesideDialogs found = layering::FilesWithADialogBesideOtherCode(layering::KindUnits());
    std::ostringstream files;
    for (const auto& [file, functions] : found) {
        files << "\n  " << file << ":";
        for (const std::string& function : functions)
            files << " " << function;
    }
    std::cout << "Files outside dialogs/ that define a dialog beside other functions (" << found.size()
              << "):" << files.str() << "\n";
    EXPECT_LE(static_cast<int>(found.size()), layering::kFilesWithADialogBesideOtherCode)
        << found.size() << " files define functions beside a dialog class, more than the "
        << layering::kFilesWithADialogBesideOtherCode
        << " of kFilesWithADialogBesideOtherCode: the dialog goes into the folder's dialogs/, and the code "
        << "that opens it asks the window through an interface the window installs. The files and their "
        << "functions:" << files.str();
    EXPECT_GE(static_cast<int>(found.size()), layering::kFilesWithADialogBesideOtherCode)
        << "only " << found.size() << " files define functions beside a dialog class: lower "
        << "kFilesWithADialogBesideOtherCode to it";
}

// The scan of dialogs beside other code tells a dialog's own members
// (defined in its class or outside it, nested classes and dialogs derived
// from the folders' own dialogs included) from the functions and the other
// classes' members beside it, and counts nothing in a dialogs/ folder, in a
// file named for a dialog, or where no dialog is.
TEST(Layering, TheScanFindsFunctionsBesideADialog)
{
    const std::string dialog = "class CAskDlg : public CDialog\n{\npublic:\n    explicit CAskDlg(CWnd* p = nullptr)"
                               " : CDialog(7, p), m_list{}, m_n(1) {}\n    int Value() const { return m_n; }\n"
                               "    struct Row { int Width() const { return 1; } };\nprivate:\n    int m_n;\n};\n";
    struct Case
    {
        const char* unit;
        std::string header, source;
        std::vector<std::string> functions;   // the header's, then the source's
    };
    const Case cases[] = {
        // The dialog alone: its members, in its class and outside it, an
        // operator, a table and a lambda beside it.
        {"kinds/Ask", dialog,
         "IMPLEMENT_DYNAMIC(CAskDlg, CDialog)\nBOOL CAskDlg::OnInitDialog()\n{\n    if (m_n) { m_n = 2; }\n"
         "    return TRUE;\n}\nbool CAskDlg::operator==(const CAskDlg&) const { return true; }\n"
         "void CAskDlg::Row::Draw() {}\nconst int kSizes[] = {1, 2};\nauto g = [](int a) { return a; };\n"
         "CAskDlg::CAskDlg(int n) : CDialog(7), m_box{n}, m_n{n} { m_n = 0; }\n",
         {}},
        // A kind's member and a free function beside the dialog, a kind's
        // class with an inline member in the header.
        {"kinds/Kind",
         "class CNumberDlg : public CDialog\n{\n};\nclass CKind\n{\npublic:\n    int Count() const { return 0; }\n"
         "    void Ask();\n};\n",
         "#include \"kinds/Kind.h\"\nnamespace {\nint AskNumber() { CNumberDlg d; return d.DoModal(); }\n}\n"
         "void CKind::Ask() { const char* s = \"}{\"; AskNumber(); }\n",
         {"CKind::Count", "AskNumber", "CKind::Ask"}},
        // The dialog in its header, the other code in the source; a dialog
        // of another dialog's class, a page's template.
        {"kinds/Pages", "class CPages : public TEditor<CPropertyPage>\n{\n};\n",
         "void CPages::OnOK() {}\nstatic void Fill(CPages& p) {}\n", {"Fill"}},
        {"kinds/Url", "class CUrlDlg final : public CAskDlg\n{\n    void OnOK() override {}\n};\n",
         "template <class T>\nvoid TPanel<T>::Fetch() {}\nvoid CUrlDlg::OnCancel() {}\n", {"TPanel::Fetch"}},
        // No dialog, or a dialog's own place or name: nothing counts.
        {"kinds/Plain", "class CKind\n{\n    int F() { return 0; }\n};\n", "void G() {}\n", {}},
        {"kinds/dialogs/Edit", "class CEditDlg : public CDialog\n{\n};\n", "void G() {}\n", {}},
        {"kinds/ChooseDlg", "class CChoose : public CDialog\n{\n};\n", "void G() {}\n", {}},
    };
    layering::UnitTexts units;
    for (const Case& c : cases) {
        units[c.unit][std::string(c.unit) + ".h"] = layering::WithoutComments(c.header);
        units[c.unit][std::string(c.unit) + ".cpp"] = layering::WithoutComments(c.source);
    }
    const layering::CodeBesideDialogs found = layering::FilesWithADialogBesideOtherCode(units);
    for (const Case& c : cases) {
        std::vector<std::string> functions;
        for (const std::string& file : {std::string(c.unit) + ".h", std::string(c.unit) + ".cpp"})
            if (const auto at = found.find(file); at != found.end())
                functions.insert(functions.end(), at->second.begin(), at->second.end());
        EXPECT_EQ(functions, c.functions) << c.unit;
    }
}
