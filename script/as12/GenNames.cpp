// ActionScript 1/2 code of names: a bare name is pushed and read with
// ActionGetVariable; a movie-clip property (_x, _alpha...) is read with
// ActionGetProperty on the empty target (the current clip) and its index;
// names of members go through the constant pool unchanged; names that only
// player 6 knows (onPress, tabIndex...) mark the compilation as needing it.
#include "script/as12/GenSupport.h"

#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

namespace {

// The empty target: the movie clip the actions run in.
const char* const kCurrentClip = "";

} // namespace

void Cexpr_identifier::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    const CString name = Text();
    QxMarkVersion6Name(pWriter, name);
    const int index = QxMovieClipPropertyIndex(name);
    if (index >= 0) {
        pWriter->PushPooledStringLiteral(kCurrentClip);
        QxPushPropertyIndex(pWriter, index);
        pWriter->WriteAction(kActionGetProperty);
        return;
    }
    pWriter->PushPooledString(name);
}

// "/" (the root path, for the actions that take a path) stays a string, and
// the properties were read by GenerateActions. "scroll" and "maxscroll" have
// no property index: as bare names they are variables like any other.
void Cexpr_identifier::GenerateGetVariable(CSwfActionBuffer* pWriter)
{
    const CString name = Text();
    if (name == "/" || QxMovieClipPropertyIndex(name) >= 0)
        return;
    pWriter->WriteAction(kActionGetVariable);
}

void Cexpr_identifier::GenerateMemberPath(CSwfActionBuffer* pWriter) { GenerateMemberName(pWriter); }

void Cexpr_identifier::GenerateMemberName(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    pWriter->PushPooledString(Text());
    QxMarkVersion6Name(pWriter, Text());
}

void Cexpr_identifier::GeneratePropertyIndex(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    CString lowered = Text();
    lowered.MakeLower();
    pWriter->PushPooledStringLiteral(kCurrentClip);
    const int index = QxMovieClipPropertyIndex(lowered);
    if (index >= 0)
        QxPushPropertyIndex(pWriter, index);
}

void Cexpr_identifier::GetRootName(CString& strName) const { strName = Text(); }
