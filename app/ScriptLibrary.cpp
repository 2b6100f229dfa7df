// The script library's items, its loading and the filling of a snippet's
// parameter values into its code.
#include "app/ScriptLibrary.h"

#include "app/ScriptLibraryDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/TextFile.h"
#include "common/XmlDocument.h"
#include "platform/FileFind.h"
#include "platform/MessageBox.h"
#include "platform/TreeCtrl.h"

#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CScriptLibraryFolder, CScriptLibraryTreeItem)
IMPLEMENT_DYNAMIC(CScriptLibraryFile, CScriptLibraryTreeItem)

namespace {

constexpr int kMaxKeywords = 100;
// The picture of folders and files in the tree's image strip.
constexpr int kItemImage = 14;
constexpr UINT kXmlErrorId = 21074;
constexpr UINT kChangesNotSavedId = 2026;
// The marks around a filled-in value while the code is still plain text.
constexpr char kValueStart = '\x01';
constexpr char kValueEnd = '\x02';

// The XML reader hands line ends over as LF; the program joins lines with
// CR LF.
CString WithCrLf(CString text)
{
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    text.Replace("\n", "\r\n");
    return text;
}

void AppendUnicode(CString& out, unsigned long code)
{
    // RTF's \u takes a signed 16-bit number; "?" is the skipped fallback.
    auto unit = [&out](unsigned long u) {
        CString word;
        word.Format("\\u%d?", static_cast<int>(static_cast<short>(u)));
        out += word;
    };
    if (code > 0xFFFF) {
        code -= 0x10000;
        unit(0xD800 + (code >> 10));
        unit(0xDC00 + (code & 0x3FF));
    } else {
        unit(code);
    }
}

// The text as RTF body text: backslashes and braces escaped, characters
// beyond ASCII (UTF-8 sequences) as \u words, so that the view shows the
// program's text whatever the document's code page; a byte that begins no
// complete sequence is written as that byte of the code page.
CString EscapeRtf(const CString& text)
{
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const int extra = c >= 0xF5 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : 0;
        unsigned long code = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
        bool bValid = extra > 0 && i + extra < n;
        for (int k = 1; bValid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            bValid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        const unsigned long kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (bValid && code >= kLeast[extra] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            AppendUnicode(out, code);
            i += extra;
        } else {
            CString hex;
            hex.Format("\\'%02x", c);
            out += hex;
        }
    }
    return out;
}

// Reads and parses a snippet file: FALSE when it cannot be read (after the
// reader's message) or is not well-formed (with the message naming it when
// bReport).
BOOL ReadSnippetFile(const CScriptLibraryTreeItem& item, QxScriptSnippet& snippet, BOOL bReport)
{
    CString text;
    if (!ReadTextFile(item.m_strPath, text))
        return FALSE;
    CString error;
    if (QxParseScriptSnippet(text, snippet, error))
        return TRUE;
    if (bReport) {
        CString xmlError;
        xmlError.LoadString(kXmlErrorId);
        AfxMessageBox(item.m_strName + " " + xmlError + " " + error, MB_OK);
    }
    return FALSE;
}

HTREEITEM InsertItem(CScriptLibraryTreeItem* pItem, CTreeCtrl* pTree, HTREEITEM hParent, const CString& label)
{
    HTREEITEM hItem = pTree->InsertItem(label, kItemImage, kItemImage, hParent, TVI_LAST);
    pTree->SetItemData(hItem, reinterpret_cast<DWORD_PTR>(pItem));
    pItem->SetHTreeItem(hItem);
    return hItem;
}

void SelectTreeItem(CTreeCtrl* pTree, HTREEITEM hItem)
{
    pTree->SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
}

// The tree item of pItem must carry pItem; otherwise the tree no longer
// matches the library and the trace file hears of it.
BOOL TreeMatches(CScriptLibraryTreeItem* pItem, CZivDoc* pDoc, CTreeCtrl* pTree)
{
    if (reinterpret_cast<CScriptLibraryTreeItem*>(pTree->GetItemData(pItem->GetHTreeItem())) == pItem)
        return TRUE;
    AfxMessageBox("Bad shape pointer -- what operation occurred before select?", MB_OK);
    if (pDoc)
        pDoc->WriteBugReport("Bad shape pointer");
    CString text;
    text.LoadString(kChangesNotSavedId);
    AfxMessageBox(text, MB_OK);
    return FALSE;
}

} // namespace

BOOL QxParseScriptSnippet(const CString& text, QxScriptSnippet& snippet, CString& error)
{
    snippet = QxScriptSnippet();
    CXmlDocument doc;
    if (!doc.Parse(text)) {
        error = doc.GetParseError();
        return FALSE;
    }
    CXmlElement* pRoot = doc.GetRoot();
    snippet.description = doc.GetAttributeValue(pRoot, "description");
    snippet.author = doc.GetAttributeValue(pRoot, "author");
    snippet.keywords = doc.GetAttributeValue(pRoot, "keywords");
    // The search goes forward: "code" is looked for after "parameters".
    CXmlElement* pChild = doc.FindFirstChild(pRoot);
    for (; pChild && pChild->m_strName != "parameters"; pChild = doc.FindNextChild(pRoot)) {
    }
    if (pChild) {
        for (CXmlElement* p = doc.FindFirstNamedChild(pChild, "parameter"); p; p = doc.FindNextNamedChild(pChild)) {
            snippet.tokens.Add(p->m_strValue);
            snippet.labels.Add(doc.GetAttributeValue(p, "description"));
        }
    } else {
        pChild = doc.FindFirstChild(pRoot);
    }
    for (; pChild && pChild->m_strName != "code"; pChild = doc.FindNextChild(pRoot)) {
    }
    if (pChild)
        snippet.code = WithCrLf(pChild->m_strValue);
    return TRUE;
}

void QxSplitScriptKeywords(const CString& keywords, CStringArray& pieces)
{
    pieces.RemoveAll();
    int start = 0;
    for (int n = 0; n < kMaxKeywords; ++n) {
        const int comma = keywords.Find(',', start);
        CString piece = comma < 0 ? keywords.Mid(start) : keywords.Mid(start, comma - start);
        piece.Trim();
        pieces.Add(piece);
        if (comma < 0)
            break;
        start = comma + 1;
    }
}

CString QxFillScriptLibraryCode(const CString& code, const CStringArray& tokens, const CStringArray& values)
{
    // The values go into the plain code between two marks that no text
    // holds, and only then is the text escaped and the marks made colour
    // switches: a token can then never match the RTF's own words (a token
    // "par" would otherwise eat the "\par " of a line break).
    static const char* const kDelimiters[] = {" ", ".", ",", "(", ")", "\"", ":"};
    auto unmarked = [](CString text) {
        text.Remove(kValueStart);
        text.Remove(kValueEnd);
        return text;
    };
    CString text = unmarked(code);
    for (int i = 0; i < tokens.GetSize() && i < values.GetSize(); ++i) {
        const CString token = unmarked(tokens[i]);
        if (token.IsEmpty())
            continue;
        const CString value = CString(kValueStart) + unmarked(values[i]) + CString(kValueEnd);
        for (const char* delimiter : kDelimiters)
            text.Replace(token + delimiter, value + delimiter);
    }
    text = EscapeRtf(text);
    text.Replace("\r\n", "\\par ");
    text.Replace(CString(kValueStart), "\\cf1 ");
    text.Replace(CString(kValueEnd), "\\cf0 ");
    return text;
}

CString QxScriptLibraryRtf(const CString& body, const CString& faceName)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 " + faceName +
           ";}}\r\n{\\colortbl ;\\red128\\green0\\blue0;}\r\n"
           "{\\*\\generator Msftedit 5.41.15.1507;}\\viewkind4\\uc1\\pard\\f0\\fs16 " +
           body + "}";
}

// --- folders

CScriptLibraryFolder::~CScriptLibraryFolder()
{
    for (int i = m_Children.GetSize() - 1; i >= 0; --i)
        delete m_Children[i];
}

CScriptLibraryTreeItem* CScriptLibraryFolder::GetChild(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_Children.GetSize() ? m_Children[nIndex] : nullptr;
}

void CScriptLibraryFolder::InsertIntoTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    HTREEITEM hItem = InsertItem(this, pTree, hParent, m_strName);
    for (int i = 0; i < m_Children.GetSize(); ++i)
        m_Children[i]->InsertIntoTree(pTree, hItem);
}

void CScriptLibraryFolder::RestoreSelection(CTreeCtrl* pTree)
{
    HTREEITEM hItem = GetHTreeItem();
    if (!hItem)
        AfxMessageBox("hItem is NULL(1) -- write this down", MB_OK);
    else if (m_bSelected)
        SelectTreeItem(pTree, hItem);
    BOOL bChildSelected = FALSE;
    for (int i = 0; i < m_Children.GetSize(); ++i) {
        m_Children[i]->RestoreSelection(pTree);
        bChildSelected = bChildSelected || m_Children[i]->m_bSelected;
    }
    if (hItem && bChildSelected)
        pTree->Expand(hItem, TVE_EXPAND);
}

void CScriptLibraryFolder::SyncSelection(CZivDoc* pDoc, CTreeCtrl* pTree)
{
    if (GetHTreeItem()) {
        if (!TreeMatches(this, pDoc, pTree))
            return;
        m_bSelected = (pTree->GetItemState(GetHTreeItem(), TVIS_SELECTED) & TVIS_SELECTED) ? 1 : 0;
    }
    for (int i = 0; i < m_Children.GetSize(); ++i)
        m_Children[i]->SyncSelection(pDoc, pTree);
}

void CScriptLibraryFolder::ShowInDialog(CScriptLibraryDlg* pDialog)
{
    if (!m_bSelected) {
        for (int i = 0; i < m_Children.GetSize(); ++i)
            m_Children[i]->ShowInDialog(pDialog);
        return;
    }
    pDialog->SetScript(CString(), CStringArray(), CStringArray());
    pDialog->SetDescription(CString());
    pDialog->SetParameters(nullptr);
}

// --- files

void CScriptLibraryFile::InsertIntoTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    InsertItem(this, pTree, hParent, m_strTitle);
}

void CScriptLibraryFile::RestoreSelection(CTreeCtrl* pTree)
{
    if (!m_bSelected)
        return;
    if (!GetHTreeItem())
        AfxMessageBox("hItem is NULL(1) -- write this down", MB_OK);
    else
        SelectTreeItem(pTree, GetHTreeItem());
}

void CScriptLibraryFile::ClearHighlight(CTreeCtrl* pTree)
{
    if (GetHTreeItem())
        pTree->SetItemState(GetHTreeItem(), 0, TVIS_SELECTED);
}

void CScriptLibraryFile::Reselect(CTreeCtrl* pTree, BOOL& bFirst)
{
    if (!m_bSelected || !GetHTreeItem())
        return;
    if (bFirst) {
        pTree->SelectItem(GetHTreeItem());
        bFirst = FALSE;
    } else {
        SelectTreeItem(pTree, GetHTreeItem());
    }
}

void CScriptLibraryFile::SyncSelection(CZivDoc* pDoc, CTreeCtrl* pTree)
{
    if (!GetHTreeItem() || !TreeMatches(this, pDoc, pTree))
        return;
    m_bSelected = (pTree->GetItemState(GetHTreeItem(), TVIS_SELECTED) & TVIS_SELECTED) ? 1 : 0;
}

void CScriptLibraryFile::LoadDetails()
{
    if (!m_strCode.IsEmpty())
        return;
    QxScriptSnippet snippet;
    if (!ReadSnippetFile(*this, snippet, FALSE))
        return;
    m_strDescription = snippet.description;
    m_Tokens.RemoveAll();
    m_Values.RemoveAll();
    m_Labels.RemoveAll();
    for (int i = 0; i < snippet.tokens.GetSize(); ++i) {
        m_Tokens.Add(snippet.tokens[i]);
        m_Values.Add(snippet.tokens[i]);
        m_Labels.Add(snippet.labels[i]);
    }
    m_strCode = snippet.code;
    if (m_strCode.GetLength() > 2 && m_strCode.Left(2) == "\r\n")
        m_strCode = m_strCode.Mid(2);
}

void CScriptLibraryFile::ShowInDialog(CScriptLibraryDlg* pDialog)
{
    if (!m_bSelected)
        return;
    LoadDetails();
    pDialog->SetScript(m_strCode, m_Tokens, m_Values);
    pDialog->SetDescription(m_strDescription);
    pDialog->SetParameters(new CScriptLibraryParameters(this));
}

void CScriptLibraryFile::UpdateScript(CScriptLibraryDlg* pDialog)
{
    pDialog->SetScript(m_strCode, m_Tokens, m_Values);
}

void CScriptLibraryFile::SetParameterValue(int nIndex, const CString& value)
{
    if (nIndex >= 0 && nIndex < m_Values.GetSize())
        m_Values[nIndex] = value;
}

void CScriptLibraryFile::GetParameterValue(int nIndex, CString& value) const
{
    if (nIndex >= 0 && nIndex < m_Values.GetSize())
        value = m_Values[nIndex];
}

void CScriptLibraryFile::GetParameterDescription(int nIndex, CString& label) const
{
    if (nIndex >= 0 && nIndex < m_Labels.GetSize())
        label = m_Labels[nIndex];
}

// --- searching

void QxSearchScriptLibrary(const CString& text, CTypedPtrArray<CObArray, CScriptLibraryTreeItem*>& found)
{
    found.RemoveAll();
    CZivApp* pApp = QxGetZivApp();
    if (!pApp)
        return;
    CStringArray words;
    int nStart = 0;
    for (CString word = text.Tokenize(" \t\r\n,", nStart); nStart >= 0; word = text.Tokenize(" \t\r\n,", nStart))
        if (!word.IsEmpty())
            words.Add(word.MakeLower());
    if (words.GetSize() == 0)
        return;

    // The files in index order, each with its keywords in lower case.
    std::vector<CScriptLibraryTreeItem*> files;
    std::vector<std::vector<CString>> keywords;
    std::unordered_map<const CScriptLibraryTreeItem*, size_t> position;
    for (int i = 0; i < pApp->GetScriptLibraryIndexCount(); ++i) {
        const CScriptLibraryIndex* pIndex = pApp->GetScriptLibraryIndex(i);
        if (!pIndex || !pIndex->m_pItem)
            continue;
        const auto [at, bNew] = position.emplace(pIndex->m_pItem, files.size());
        if (bNew) {
            files.push_back(pIndex->m_pItem);
            keywords.emplace_back();
        }
        CString keyword = pIndex->m_strKeyword;
        keywords[at->second].push_back(keyword.MakeLower());
    }
    for (size_t n = 0; n < files.size(); ++n) {
        BOOL bAll = TRUE;
        for (int w = 0; w < words.GetSize() && bAll; ++w) {
            BOOL bFound = FALSE;
            for (const CString& keyword : keywords[n])
                bFound = bFound || keyword.Find(words[w]) >= 0;
            bAll = bFound;
        }
        if (bAll)
            found.Add(files[n]);
    }
}

// --- loading

void CZivApp::LoadScriptLibrary()
{
    if (m_bScriptLibraryLoaded)
        return;
    m_bScriptLibraryLoaded = 1;
    ScanScriptLibraryFolder(m_strProgramFolder + "/Bin/AS3/Script library", nullptr);
}

void CZivApp::ScanScriptLibraryFolder(const CString& folder, CScriptLibraryTreeItem* pParent)
{
    CFileFind finder;
    BOOL bMore = finder.FindFile(folder + "/*.*");
    while (bMore) {
        bMore = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        const CString path = finder.GetFilePath();
        CScriptLibraryTreeItem* pItem = nullptr;
        if (finder.IsDirectory()) {
            pItem = new CScriptLibraryFolder(path);
        } else {
            QxScriptSnippet snippet;
            auto* pFile = new CScriptLibraryFile(path);
            if (!ReadSnippetFile(*pFile, snippet, TRUE) || snippet.code.IsEmpty()) {
                delete pFile;
                continue;
            }
            CStringArray keywords;
            QxSplitScriptKeywords(snippet.keywords, keywords);
            for (int i = 0; i < keywords.GetSize(); ++i)
                AddScriptLibraryIndex(new CScriptLibraryIndex(keywords[i], pFile));
            pItem = pFile;
        }
        if (pParent)
            pParent->AddChild(pItem);
        else
            AddScriptLibraryItem(pItem);
        if (finder.IsDirectory())
            ScanScriptLibraryFolder(path, pItem);
    }
}
