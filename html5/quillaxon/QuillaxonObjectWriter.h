// The program's own page runtime: the creation statements of one object of
// a key frame (a text, a bitmap, an image driven by an HTML5 motion script,
// a drawn symbol's path), on its own, at the origin or inside a container.
// Nothing about time: tweens and visibility are the timeline writer's.
#pragma once

#include "html5/export/Html5MovieWriter.h"
#include "platform/Geometry.h"

#include <cstring>
#include <type_traits>
#include <vector>

class CGradient;
class CShapeParent;
class ShapeByFrame;

class CQuillaxonObjectWriter : public CHtml5MovieWriter
{
public:
    using CHtml5MovieWriter::CHtml5MovieWriter;
    // What is still gathered goes to the stream.
    ~CQuillaxonObjectWriter() { Flush(); }

    // The object's statements on the variable name (or, with bContainer,
    // on childName inside a new container called name, offset by minus
    // containerX, containerY). colour is six hexadecimal digits without "#".
    // bPositioned writes the object's own position; without it the object
    // stands at the origin.
    void WriteHtml5ObjectStatements(const ShapeByFrame* pShape, const CString& name, const CString& childName,
                                    const CString& colour, BOOL bPositioned, BOOL bContainer, int containerX,
                                    int containerY);
    // The object at its own position.
    void WriteHtml5Object(const ShapeByFrame* pShape, const CString& name, const CString& colour);
    // The object at the origin, in a container when bContainer.
    void WriteHtml5ObjectInContainer(const ShapeByFrame* pShape, const CString& name, const CString& childName,
                                     const CString& colour, BOOL bContainer, int containerX, int containerY);
    // One line of a text object as a text of its own at (x + indent, y); the
    // first call with bFirstLine and bPositioned set starts x, y at the
    // text's own position. A line of a justified text that a line feed
    // follows (bLineFeedFollows) has its words where the canvas starts
    // them. 1 when it wrote the line, 0 for an empty line.
    int WriteHtml5TextLine(BOOL& bFirstLine, float& x, float& y, const CString& line, const ShapeByFrame* pShape,
                           const CString& name, const CString& colour, BOOL bPositioned, float indent = 0.0f,
                           BOOL bLineFeedFollows = 0);
    // A text that its HTML5 motion script drives, as one object whose
    // letters the script moves: its first line's baseline begins at
    // (originX, originY) of the object, which stands at the text's own
    // position when bPositioned, else at the origin; then its font and
    // colour, its shadow, the box it is clipped to when the script asks
    // for one, and the script's code.
    void WriteHtml5TextEffect(const ShapeByFrame* pShape, CMotionScriptHtml5Parameters* pEffect,
                              const CString& variable, const CString& colour, BOOL bPositioned, float originX,
                              float originY);
    // The step between the baselines of a text's lines, in pixels.
    static int TextLineHeight(const CShapeParent* pParent);

    // A coordinate below 0.001 in size is written as 0.
    static float Snap(float value);
    // The text as it stands inside a quoted script string.
    static CString ScriptText(const CString& text);
    // The object's bounding rectangle at scale 1, no offsets.
    static CRect BoundsOf(const ShapeByFrame* pShape) { return UnitBoundsOf(pShape); }

protected:
    // Writes the pieces one after another, then a line end: texts as they
    // stand, integers as "%d". Statements gather in one text of the writer
    // that goes to the stream in large pieces (Flush).
    template <typename... Pieces>
    void WriteStatement(const Pieces&... pieces)
    {
        // Room for the whole statement at once: its pieces go in unchecked.
        const size_t longest = (LongestOf(pieces) + ... + 2);
        if (m_used + longest > m_statements.size())
            Make(longest);
        // The pieces go through a local end, kept out of memory between them.
        char* const start = m_statements.data() + m_used;
        char* at = start;
        ((at = PutAt(at, pieces)), ...);
        at = PutAt(at, "\r\n");
        m_used += static_cast<size_t>(at - start);
    }
    // The same without the line end.
    template <typename... Pieces>
    void WritePieces(const Pieces&... pieces)
    {
        (Put(pieces), ...);
    }
    // Hands the statements gathered so far to the stream: every public
    // entry does before it returns.
    void Flush();

    // The text's font and colour: "<variable>.setOptions({font:'...',color:'#...'});";
    // the starts of a justified line's words follow them, when given, or
    // those of each line of an aligned text whose letters a motion script
    // moves (a line the canvas leaves as it is 0).
    void WriteTextOptions(const CString& variable, const CShapeParent* pParent, const CString& colour,
                          const std::vector<float>& wordStarts = {},
                          const std::vector<std::vector<float>>& lineWordStarts = {});
    // The starts as a script list, "[x,...]", or 0 when there are none.
    static CString WordStartsList(const std::vector<float>& wordStarts);
    // The definition's drop shadow on the variable, when it has one:
    // "<variable>.setShadow('rgba(...)',x,y,blur);".
    void WriteShadow(const CString& variable, const CShapeParent* pParent);
    // A gradient fill of a drawn path: its kind, bands and matrix, the box
    // (the drawing's bounds) moved by (moveX, moveY) as the path's points.
    void WriteGradient(const CGradient& gradient, const CRect& box, float moveX, float moveY);
    // A path coordinate in the project's vector precision.
    CString PathNumber(float value) const;

private:
    // The gathered text goes to the stream when it reaches this size.
    static constexpr size_t kFlushAt = size_t(1) << 16;

    // A piece: a string literal (its length known here), a text pointer,
    // a CString or an int. A character or a number of another kind is
    // formatted by the caller.
    template <typename Piece>
    void Put(const Piece& piece)
    {
        if constexpr (std::is_array_v<Piece>)
        {
            static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<Piece>>, char>);
            Put(piece, std::extent_v<Piece> - 1);
        }
        else if constexpr (std::is_same_v<Piece, const char*> || std::is_same_v<Piece, char*>)
            Put(piece, std::strlen(piece));
        else if constexpr (std::is_same_v<Piece, CString>)
            Put(piece.GetString(), static_cast<size_t>(piece.GetLength()));
        else
        {
            static_assert(std::is_same_v<Piece, int>);
            PutInt(piece);
        }
    }
    void PutInt(int value);
    // The most a piece may take, and the piece put where there is room.
    template <typename Piece>
    static size_t LongestOf(const Piece& piece)
    {
        if constexpr (std::is_array_v<Piece>)
            return std::extent_v<Piece> - 1;
        else if constexpr (std::is_same_v<Piece, const char*> || std::is_same_v<Piece, char*>)
            return std::strlen(piece);
        else if constexpr (std::is_same_v<Piece, CString>)
            return static_cast<size_t>(piece.GetLength());
        else
        {
            static_assert(std::is_same_v<Piece, int>);
            return 11;
        }
    }
    // A piece put at `at`, in room made for it, and the end of what it put.
    template <typename Piece>
    static char* PutAt(char* at, const Piece& piece)
    {
        if constexpr (std::is_same_v<Piece, int>)
            return QxHtml5Digits(at, piece);
        else
        {
            const size_t length = LongestOf(piece);
            const char* text = nullptr;
            if constexpr (std::is_same_v<Piece, CString>)
                text = piece.GetString();
            else
                text = piece;
            std::memcpy(at, text, length);
            return at + length;
        }
    }
    void Put(const char* text, size_t length)
    {
        if (m_used + length > m_statements.size())
            Make(length);
        std::memcpy(m_statements.data() + m_used, text, length);
        m_used += length;
    }
    // Room for length more bytes: the gathered text is flushed, the text
    // grown where a single piece is longer.
    void Make(size_t length);

    std::vector<char> m_statements;
    size_t m_used = 0;
};
