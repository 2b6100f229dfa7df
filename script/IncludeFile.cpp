// Reading the files of #include directives, and the #initclip order search
// through an included file.
#include "script/IncludeFile.h"

#include "app/ZivDoc.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "script/JSCompiler.h"
#include "script/tree/SyntaxTree.h"

namespace {

constexpr UINT kIdCouldNotOpen = 2038;   // "Could not open the file"
constexpr int kLineBufferSize = 2560;    // with the terminating zero
int g_nIncludeDepth = 0;                 // the compiler runs on one thread

} // namespace

CIncludeLevel::CIncludeLevel() : m_bEntered(g_nIncludeDepth < kMaxIncludeDepth)
{
    if (m_bEntered)
        ++g_nIncludeDepth;
}

CIncludeLevel::~CIncludeLevel()
{
    if (m_bEntered)
        --g_nIncludeDepth;
}

BOOL QxReadIncludeFile(const CZivDoc* pDoc, const CString& fileName, CString& text)
{
    text.Empty();
    CString path = fileName;
    if (pDoc)
        pDoc->MakeAbsolutePath(path);
    CStdioFile file;
    if (path.IsEmpty() || !file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) {
        AfxMessageBox(AfxLoadStringOr(kIdCouldNotOpen, "Could not open the file") + " " + path, MB_OK);
        return FALSE;
    }
    CString line;
    BOOL bFirst = TRUE;
    while (file.ReadString(line)) {
        if (line.GetLength() >= kLineBufferSize)
            break;
        line.Remove('\r');
        if (!bFirst)
            text += "\r\n";
        text += line;
        bFirst = FALSE;
    }
    file.Close();
    return TRUE;
}

// The #initclip order of an included file: its own compiler parses it and
// asks its #initclip block.
void Cstmt_include::ProcessDirective(int& nOrder, CZivDoc* pDoc)
{
    CIncludeLevel level;
    if (!level.Entered())
        return;
    CString text;
    if (!QxReadIncludeFile(pDoc, m_strFileName, text))
        return;
    CActionScriptCompiler compiler(pDoc);
    compiler.GetInitClipOrder(text, nOrder, pDoc);
}
