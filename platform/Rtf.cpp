// The RTF reader and writer of the rich edit control.
#include "platform/RichEditCtrl.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <vector>

namespace {

// Paragraph indents in twips, kept exactly as set (the margins that show
// them are in pixels).
constexpr int kStartIndentProperty = QTextFormat::UserProperty + 1;
// Distance from the first line's left edge to that of the following lines; positive means a
// hanging indent.
constexpr int kOffsetProperty = QTextFormat::UserProperty + 2;
constexpr int kRightIndentProperty = QTextFormat::UserProperty + 3;

// Nesting deeper than this is skipped whole.
constexpr int kMaxDepth = 200;
// Numeric parameters are bounded to this size either way.
constexpr long kMaxParam = 1L << 24;

} // namespace

// Shared with the control.
int QxRtfStartIndentProperty() { return kStartIndentProperty; }
int QxRtfOffsetProperty() { return kOffsetProperty; }
int QxRtfRightIndentProperty() { return kRightIndentProperty; }

// Applies indents (twips) and bullets to a block.
void QxRtfSetParagraph(QTextCursor& cursor, Qt::Alignment alignment, long start, long offset, long right,
                       bool bBullet)
{
    // Starting from the block's present format keeps its list membership and the other properties
    // that are not set below.
    QTextBlockFormat format = cursor.blockFormat();
    format.setAlignment(alignment);
    format.setProperty(kStartIndentProperty, static_cast<int>(start));
    format.setProperty(kOffsetProperty, static_cast<int>(offset));
    format.setProperty(kRightIndentProperty, static_cast<int>(right));
    // 15 twips a pixel at 96 pixels an inch. A bullet sits in the list's
    // own indent, left of the text.
    format.setLeftMargin((start + offset) / 15.0);
    // With start 360 and offset 360 the left margin is 720 / 15 = 48 pixels and the first line
    // begins 24 pixels to the left of it.
    format.setTextIndent(bBullet ? 0.0 : -offset / 15.0);
    format.setRightMargin(right / 15.0);
    cursor.setBlockFormat(format);
    QTextList* pList = cursor.currentList();
    // A block whose list state already agrees with bBullet goes through neither branch and stays
    // as it is.
    if (bBullet && !pList) {
        QTextListFormat listFormat;
        listFormat.setStyle(QTextListFormat::ListDisc);
        listFormat.setIndent(1);
        // Join the bullet list of the block before, if there is one.
        QTextBlock previous = cursor.block().previous();
        if (previous.isValid() && previous.textList())
            previous.textList()->add(cursor.block());
        else
            cursor.createList(listFormat);
    } else if (!bBullet && pList) {
        pList->remove(cursor.block());
        // The format is read again because leaving the list has changed it: Qt moves the list's
        // indent level onto the block, and setIndent(0) takes that back.
        QTextBlockFormat plain = cursor.blockFormat();
        plain.setObjectIndex(-1);
        plain.setIndent(0);
        cursor.setBlockFormat(plain);
    }
}

namespace {

// Character format as RTF words set it. The defaults hold until a word changes them, and \plain
// returns to them except for the font.
struct CharState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int font = 0;
    // Size in half points as in \fs, so 24 is 12 points.
    int halfPoints = 24;
    int colour = 0;
};

// Where the characters of a group go. FontEntry is a group inside the font table; Skip drops the
// text, though a few control words still take effect there.
enum class Destination { Text, FontTable, FontEntry, ColourTable, Skip };

// What a brace group inherits and gives back. Opening a group copies the entry on top of the stack
// and closing it drops the copy, so changes made inside do not leak out.
struct GroupState
{
    CharState chars;
    Destination destination = Destination::Text;
    int ucSkip = 1;
};

// One pass over the bytes. Characters gather in m_text and are inserted as a run when the format
// or the group changes. An object serves for one Read, since the tables and the stack are not
// reset.
class RtfReader
{
public:
    RtfReader(const std::string& rtf, QTextDocument& document) : m_rtf(rtf), m_document(document), m_cursor(&document) {}

    bool Read()
    {
        size_t i = 0;
        while (i < m_rtf.size() && std::isspace(static_cast<unsigned char>(m_rtf[i])))
            ++i;
        // The signature is tested before the document is touched, so bytes that are not RTF leave
        // its content as it was.
        if (m_rtf.compare(i, 5, "{\\rtf") != 0)
            return false;
        m_document.clear();
        m_cursor = QTextCursor(&m_document);
        // The bottom entry stands for the space outside the outermost group, so State() has an
        // entry even before the first brace is read.
        m_stack.push_back(GroupState());
        m_pos = i;
        int skipDepth = 0; // groups being skipped for their depth
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos];
            if (skipDepth > 0) {
                // An escaped brace must not change the depth, so a backslash takes the next byte
                // with it. This may step one past the end, which ends the loop.
                if (c == '\\')
                    m_pos += 2;
                else {
                    if (c == '{')
                        ++skipDepth;
                    else if (c == '}')
                        --skipDepth;
                    ++m_pos;
                }
                continue;
            }
            if (c == '{') {
                ++m_pos;
                FlushText(); // the text so far has the format outside the group
                // The bottom entry counts too, so 199 groups can be open at once. The brace of the
                // next one is already consumed, hence skipDepth starts at 1, and the stack is
                // untouched until the matching brace.
                if (static_cast<int>(m_stack.size()) >= kMaxDepth) {
                    skipDepth = 1;
                    continue;
                }
                m_stack.push_back(m_stack.back());
                if (m_stack.back().destination == Destination::FontTable)
                    m_stack.back().destination = Destination::FontEntry;
                // "{\*\word": a destination to skip (its words may still
                // say the paragraph has bullets).
                if (m_rtf.compare(m_pos, 2, "\\*") == 0) {
                    m_pos += 2;
                    m_stack.back().destination = Destination::Skip;
                }
            } else if (c == '}') {
                ++m_pos;
                // This must come before the pop, because FlushText takes the format from the top
                // of the stack.
                FlushText(); // the group's text has the group's format
                if (m_stack.size() > 1)
                    m_stack.pop_back();
                if (m_stack.size() == 1)
                    break; // the outermost group closed
            } else if (c == '\\') {
                ReadControl();
            } else if (c == '\r' || c == '\n') {
                // Bare line breaks in the source are layout, not text; paragraphs end at \par or
                // at an escaped line break.
                ++m_pos;
            } else {
                ++m_pos;
                AddChar(static_cast<unsigned char>(c));
            }
        }
        // Input that ends before its last closing brace still comes here, so the text read so far
        // is kept and the last paragraph gets its format.
        FlushText();
        FinishParagraph();
        return true;
    }

private:
    GroupState& State() { return m_stack.back(); }

    // Reads one control symbol or control word with its number and its delimiter, leaving m_pos on
    // the first byte after it. Symbols are dealt with here, words in Control.
    void ReadControl()
    {
        ++m_pos; // the backslash
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            switch (c) {
            case '\\':
            case '{':
            case '}': AddChar(static_cast<unsigned char>(c)); break;
            case '~': AddUnicode(0x00A0); break;
            case '-': break; // optional hyphen
            case '_': AddUnicode(0x2011); break;
            case '\'': {
                // Up to two hex digits in either case: \'e9 gives 14 * 16 + 9 = 233. Without a
                // digit nothing is added.
                int value = 0, digits = 0;
                while (digits < 2 && m_pos < m_rtf.size() && std::isxdigit(static_cast<unsigned char>(m_rtf[m_pos]))) {
                    const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(m_rtf[m_pos++])));
                    value = value * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
                    ++digits;
                }
                if (digits > 0)
                    AddCodePageChar(value);
                break;
            }
            case '\r':
            case '\n': Paragraph(); break;
            default: break;
            }
            return;
        }
        std::string word;
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos])) && word.size() < 32)
            word += m_rtf[m_pos++];
        // Letters beyond the 32 kept are consumed too, otherwise the tail of an overlong word
        // would show up as text.
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos])))
            ++m_pos;
        bool bHasParam = false;
        long param = 0;
        bool bNegative = false;
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == '-') {
            bNegative = true;
            ++m_pos;
        }
        while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_pos]))) {
            bHasParam = true;
            // The bound is applied at each digit, so the next multiplication starts from at most
            // 2^24 and cannot overflow a 32-bit long however many digits follow.
            param = std::min(kMaxParam, param * 10 + (m_rtf[m_pos] - '0'));
            ++m_pos;
        }
        if (bNegative)
            param = -param;
        // One space after a word is its delimiter and not text; a second space would be text.
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ')
            ++m_pos;
        Control(word, bHasParam, param);
    }

    // Acts on one control word. The order of the tests matters: destinations, font numbers, colour
    // parts and the bullet word are looked at in every destination, everything after them in
    // running text alone. Unknown words fall through without effect.
    void Control(const std::string& word, bool bHasParam, long param)
    {
        // The references stay valid for the whole call because nothing called from here pushes or
        // pops a group.
        GroupState& state = State();
        CharState& chars = state.chars;
        // A switch without a number or with a non-zero one turns on; zero turns off. So \b starts
        // bold and \b0 ends it.
        const bool bOn = !bHasParam || param != 0;
        if (word == "fonttbl")
            state.destination = Destination::FontTable;
        else if (word == "colortbl")
            state.destination = Destination::ColourTable;
        else if (word == "stylesheet" || word == "info" || word == "pict" || word == "object" ||
                 word == "header" || word == "footer" || word == "pntext" || word == "listtable" ||
                 word == "listoverridetable" || word == "themedata" || word == "latentstyles")
            state.destination = Destination::Skip;
        else if (word == "f") {
            // Inside the font table \f names the entry being defined; in text it chooses the font
            // of what follows.
            if (state.destination == Destination::FontEntry || state.destination == Destination::FontTable)
                m_nFontEntry = static_cast<int>(param);
            else {
                FlushText();
                chars.font = static_cast<int>(param);
            }
        } else if (word == "red" || word == "green" || word == "blue") {
            const int value = static_cast<int>(std::clamp(param, 0L, 255L));
            (word == "red" ? m_red : word == "green" ? m_green : m_blue) = value;
            // Marks the entry as having values, so that \red0\green0\blue0 becomes real black and
            // not the automatic colour.
            m_bColourSet = true;
        } else if (word == "pnlvlblt")
            m_bBullet = true;
        else if (state.destination != Destination::Text)
            return;
        else if (word == "b")
            Set(chars.bold, bOn);
        else if (word == "i")
            Set(chars.italic, bOn);
        else if (word == "ul")
            Set(chars.underline, bOn);
        else if (word == "ulnone")
            Set(chars.underline, false);
        else if (word == "strike")
            Set(chars.strike, bOn);
        else if (word == "fs") {
            // The pending text was read under the old size and has to go in before the size
            // changes. The same holds for the font, the colour and the switches.
            FlushText();
            chars.halfPoints = static_cast<int>(std::clamp(param, 1L, 3276L));
        } else if (word == "cf") {
            FlushText();
            chars.colour = static_cast<int>(std::max(0L, param));
        } else if (word == "plain") {
            FlushText();
            // The font number survives \plain; the size goes back to 12 points, the colour to
            // automatic and the switches to off.
            const int font = chars.font;
            chars = CharState();
            chars.font = font;
        } else if (word == "pard") {
            // Paragraph values belong to the reader and not to the group stack, so closing a group
            // does not undo them. They stay in force over later paragraphs until the next \pard or
            // a word that sets them.
            m_alignment = Qt::AlignLeft;
            m_li = m_fi = m_ri = 0;
            m_bBullet = false;
        } else if (word == "ql")
            m_alignment = Qt::AlignLeft;
        else if (word == "qr")
            m_alignment = Qt::AlignRight;
        else if (word == "qc")
            m_alignment = Qt::AlignHCenter;
        else if (word == "qj")
            m_alignment = Qt::AlignJustify;
        else if (word == "li")
            m_li = param;
        else if (word == "fi")
            m_fi = param;
        else if (word == "ri")
            m_ri = param;
        else if (word == "par")
            Paragraph();
        else if (word == "line")
            AddUnicode(0x2028);
        else if (word == "tab")
            AddUnicode('\t');
        else if (word == "uc")
            state.ucSkip = static_cast<int>(std::clamp(param, 0L, 8L));
        else if (word == "u") {
            long code = param;
            // The number is a signed 16-bit value, so units from 0x8000 up arrive negative: -10179
            // + 65536 = 55357, which is 0xD83D. A character outside the basic plane comes as two
            // such words, one for each surrogate.
            if (code < 0)
                code += 65536;
            AddUnicode(static_cast<char16_t>(code));
            SkipFallback(state.ucSkip);
        } else if (word == "emdash")
            AddUnicode(0x2014);
        else if (word == "endash")
            AddUnicode(0x2013);
        else if (word == "bullet")
            AddUnicode(0x2022);
        else if (word == "lquote")
            AddUnicode(0x2018);
        else if (word == "rquote")
            AddUnicode(0x2019);
        else if (word == "ldblquote")
            AddUnicode(0x201C);
        else if (word == "rdblquote")
            AddUnicode(0x201D);
    }

    // Flushes when the value really changes, so a repeated switch does not split the run.
    void Set(bool& flag, bool bOn)
    {
        if (flag != bOn) {
            FlushText();
            flag = bOn;
        }
    }

    // The characters that stand for a \u character in older readers.
    void SkipFallback(int n)
    {
        while (n > 0 && m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos];
            // Braces end the fallback early; swallowing one would upset the group stack.
            if (c == '{' || c == '}')
                break;
            if (c == '\\') {
                if (m_rtf.compare(m_pos, 2, "\\'") == 0)
                    m_pos += 4;
                else {
                    // A control word counts as one character.
                    ++m_pos;
                    while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos])))
                        ++m_pos;
                    while (m_pos < m_rtf.size() &&
                           (std::isdigit(static_cast<unsigned char>(m_rtf[m_pos])) || m_rtf[m_pos] == '-'))
                        ++m_pos;
                    if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ')
                        ++m_pos;
                }
            } else {
                ++m_pos;
            }
            --n;
        }
        // The four bytes taken for \'hh can reach beyond a truncated input, so the position is
        // brought back to the end.
        m_pos = std::min(m_pos, m_rtf.size());
    }

    // A byte of the text: ASCII, or the start of a UTF-8 sequence that some
    // writers leave unescaped.
    void AddChar(unsigned char c)
    {
        if (c < 0x80) {
            AddUnicode(c);
            return;
        }
        // Bytes from 0x80 up are collected until they decode without a replacement character: 0xC3
        // waits, and 0xA9 after it completes é. Four bytes that still do not decode are taken one
        // by one as code page characters.
        m_utf8 += static_cast<char>(c);
        const QString decoded = QString::fromUtf8(m_utf8.data(), static_cast<int>(m_utf8.size()));
        if (!decoded.contains(QChar::ReplacementCharacter)) {
            for (QChar ch : decoded)
                AddUnicode(ch.unicode());
            m_utf8.clear();
        } else if (m_utf8.size() >= 4) {
            for (unsigned char b : m_utf8)
                AddCodePageChar(b);
            m_utf8.clear();
        }
    }

    // A \'hh byte of the Western code page.
    void AddCodePageChar(int value)
    {
        static const char16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                           0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
        // The table covers 0x80 to 0x9F, where the code page departs from Unicode; elsewhere the
        // byte is the code point, as 0xE9 is é.
        value &= 0xFF;
        AddUnicode(value >= 0x80 && value < 0xA0 ? kHigh[value - 0x80] : static_cast<char16_t>(value));
    }

    // The single way in for characters: the destination of the current group decides whether one
    // becomes text, part of a font name, a table separator or nothing.
    void AddUnicode(char16_t ch)
    {
        GroupState& state = State();
        switch (state.destination) {
        case Destination::Text: m_text += QChar(ch); break;
        case Destination::FontEntry:
        case Destination::FontTable:
            // The semicolon files the name under the last \f number. This works whether entries
            // have their own groups or follow one another directly in the table.
            if (ch == ';') {
                m_fonts[m_nFontEntry] = m_fontName.trimmed();
                m_fontName.clear();
            } else {
                m_fontName += QChar(ch);
            }
            break;
        case Destination::ColourTable:
            if (ch == ';') {
                // An entry without values is the automatic colour.
                m_colours.push_back(m_bColourSet ? QColor(m_red, m_green, m_blue) : QColor());
                // Cleared for the next entry, so a part left out there counts as 0 and does not
                // carry over.
                m_red = m_green = m_blue = 0;
                m_bColourSet = false;
            }
            break;
        case Destination::Skip: break;
        }
    }

    // Turns a state into a Qt format. Fonts and colours are looked up here, at the moment of
    // insertion, so both tables must have been read before the text that uses them. An unknown
    // font number leaves the family unset.
    QTextCharFormat Format(const CharState& chars) const
    {
        QTextCharFormat format;
        format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(chars.italic);
        format.setFontUnderline(chars.underline);
        format.setFontStrikeOut(chars.strike);
        format.setFontPointSize(chars.halfPoints / 2.0);
        const auto font = m_fonts.find(chars.font);
        if (font != m_fonts.end() && !font->second.isEmpty())
            format.setFontFamilies(QStringList{font->second});
        // Colour 0, a number beyond the table and an automatic entry all leave the foreground
        // unset, which the writer turns back into \cf0.
        if (chars.colour > 0 && chars.colour < static_cast<int>(m_colours.size()) &&
            m_colours[static_cast<size_t>(chars.colour)].isValid())
            format.setForeground(m_colours[static_cast<size_t>(chars.colour)]);
        return format;
    }

    // Inserts the pending run with the format on top of the stack. It has to run before that
    // format changes; with nothing pending it does nothing.
    void FlushText()
    {
        // A UTF-8 sequence cut off by the end of the run is read as code page bytes instead of
        // being lost.
        if (!m_utf8.empty()) {
            for (unsigned char b : m_utf8)
                AddCodePageChar(b);
            m_utf8.clear();
        }
        if (m_text.isEmpty())
            return;
        m_cursor.insertText(m_text, Format(m_stack.back().chars));
        m_text.clear();
    }

    // Gives the current block the paragraph values gathered so far, at its end because the words
    // may come anywhere in it. For \li720\fi-360 start is 360 and offset 360.
    void FinishParagraph()
    {
        // \li is the left edge of every line, \fi the first line's from it.
        QxRtfSetParagraph(m_cursor, m_alignment, m_li + m_fi, -m_fi, m_ri, m_bBullet);
    }

    void Paragraph()
    {
        // The order counts: the text and its format must be in the block before insertBlock moves
        // the cursor to the next one.
        FlushText();
        FinishParagraph();
        m_cursor.insertBlock();
        // The new block starts outside any list; its own words decide.
        QTextBlockFormat plain;
        m_cursor.setBlockFormat(plain);
        if (QTextList* pList = m_cursor.currentList())
            pList->remove(m_cursor.block());
    }

    // Refers to the caller's string, which must outlive the reader.
    const std::string& m_rtf;
    QTextDocument& m_document;
    QTextCursor m_cursor;
    std::vector<GroupState> m_stack;
    size_t m_pos = 0;
    // Characters read but not yet inserted, all sharing one format.
    QString m_text;
    std::string m_utf8;
    std::map<int, QString> m_fonts;
    int m_nFontEntry = 0;
    QString m_fontName;
    // Indexed by the \cf number; an invalid QColor stands for automatic.
    std::vector<QColor> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_bColourSet = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    long m_li = 0, m_fi = 0, m_ri = 0;
    bool m_bBullet = false;
};

// Text escaped for RTF: ASCII as it is, the rest as \uN? (UTF-16 units).
void AppendEscaped(std::string& out, const QString& text)
{
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028) {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x20) {
            // Other control characters are not text.
        } else {
            out += "\\u" + std::to_string(static_cast<int>(static_cast<int16_t>(u))) + "?";
        }
    }
}

} // namespace

bool QxReadRtf(const std::string& rtf, QTextDocument& document)
{
    RtfReader reader(rtf, document);
    return reader.Read();
}

// Builds the body first, because the font and colour tables fill up as the runs are met, and then
// puts the finished tables in front of it.
std::string QxWriteRtf(const QTextDocument& document)
{
    const QFont defaultFont = document.defaultFont();
    std::vector<QString> fonts;
    std::vector<QColor> colours;
    // Finds or adds a face; its position in the vector is its \f number.
    auto fontIndex = [&](const QString& face) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == face)
                return static_cast<int>(i);
        fonts.push_back(face);
        return static_cast<int>(fonts.size() - 1);
    };
    auto colourIndex = [&](const QTextCharFormat& format) {
        if (!format.hasProperty(QTextFormat::ForegroundBrush))
            return 0; // automatic
        const QColor c = format.foreground().color();
        for (size_t i = 0; i < colours.size(); ++i)
            if (colours[i] == c)
                return static_cast<int>(i + 1);
        // Numbers start at 1, since the colour table opens with an empty entry for automatic: the
        // first colour stored gets \cf1.
        colours.push_back(c);
        return static_cast<int>(colours.size());
    };
    auto faceOf = [&](const QTextCharFormat& format) {
        const QStringList families = format.fontFamilies().toStringList();
        return families.isEmpty() || families.first().isEmpty() ? defaultFont.family() : families.first();
    };
    auto halfPointsOf = [&](const QTextCharFormat& format) {
        const double points = format.fontPointSize() > 0 ? format.fontPointSize() : defaultFont.pointSizeF();
        // Rounded to the nearest half point: 11.3 points give 22.6 + 0.5, cut to 23. At least 1 is
        // written, even when the default font has no point size.
        return std::max(1, static_cast<int>(points * 2 + 0.5));
    };

    std::string body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat bf = block.blockFormat();
        // Taken from the stored twips and not from the pixel margins; a block that never had them
        // set yields 0.
        const long start = bf.property(kStartIndentProperty).toInt();
        const long offset = bf.property(kOffsetProperty).toInt();
        const long right = bf.property(kRightIndentProperty).toInt();
        // Each paragraph starts from a reset, since the reader would otherwise carry over the
        // bullet and indents of the one before. The bullet group must follow it, or \pard would
        // clear the flag again.
        body += "\\pard";
        if (block.textList())
            body += "{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}";
        const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
        body += align & Qt::AlignRight ? "\\qr" : align & Qt::AlignHCenter ? "\\qc" : align & Qt::AlignJustify ? "\\qj" : "\\ql";
        // The inverse of FinishParagraph: start 360 and offset 360 give \li720\fi-360.
        body += "\\li" + std::to_string(start + offset) + "\\fi" + std::to_string(-offset) + "\\ri" +
                std::to_string(right) + " ";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat cf = fragment.charFormat();
            // Each run has a group of its own, so the switches below need writing only when on;
            // the closing brace ends them.
            body += "{\\f" + std::to_string(fontIndex(faceOf(cf))) + "\\fs" + std::to_string(halfPointsOf(cf)) +
                    "\\cf" + std::to_string(colourIndex(cf));
            // Weights from DemiBold up are written as bold, lighter ones as normal; finer steps
            // are not kept.
            if (cf.fontWeight() >= QFont::DemiBold)
                body += "\\b";
            if (cf.fontItalic())
                body += "\\i";
            if (cf.fontUnderline())
                body += "\\ul";
            if (cf.fontStrikeOut())
                body += "\\strike";
            // Ends the last control word; without it a text starting with a digit or a letter
            // would be read as part of that word.
            body += " ";
            AppendEscaped(body, fragment.text());
            body += "}";
        }
        // \par goes between blocks and not after the last, because the reader opens a new block at
        // each one. Three blocks get two.
        if (block.next().isValid())
            body += "\\par\n";
    }
    // Without a single run no font was collected, yet \deff0 still needs an entry 0.
    if (fonts.empty())
        fonts.push_back(defaultFont.family());

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil ";
        AppendEscaped(out, fonts[i]);
        out += ";}";
    }
    // The lone semicolon is entry 0, the automatic colour, and shifts the collected colours to 1
    // and up.
    out += "}\n{\\colortbl ;";
    for (const QColor& c : colours)
        out += "\\red" + std::to_string(c.red()) + "\\green" + std::to_string(c.green()) + "\\blue" +
               std::to_string(c.blue()) + ";";
    out += "}\n" + body + "}\n";
    return out;
}
