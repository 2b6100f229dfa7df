#include "effects/described/CodeTemplates.h"

#include "common/RunReport.h"
#include "file/ZivTagStream.h"
#include "model/ZivProject.h"
#include "platform/File.h"
#include "platform/FileFind.h"
#include "platform/Markup.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"


IMPLEMENT_DYNAMIC(CMotionScriptHtml5Parameters, CMotionScriptParameters)
IMPLEMENT_DYNAMIC(CMotionScriptHtml5TextParameters, CMotionScriptHtml5Parameters)
IMPLEMENT_DYNAMIC(CTransitionHtml5Parameters, CMotionScriptHtml5Parameters)
IMPLEMENT_DYNAMIC(CComponentSkinHtml5Parameters, CMotionScriptHtml5Parameters)
IMPLEMENT_DYNAMIC(CMotionScriptAS3Parameters, CMotionScriptParameters)

namespace {

constexpr UINT IDS_HTML5_SCRIPTS = 21107, IDS_HTML5_TEXT_SCRIPTS = 21183, IDS_HTML5_TRANSITIONS = 21139,
               IDS_AS3_SCRIPTS = 21112;

// A folder named by a string-table text "\Name" below the program folder.
CString FamilyFolder(UINT id, const char* fallback)
{
    CString name = AfxLoadStringOr(id, fallback);
    name.Replace('\\', '/');
    return CMotionScriptParameters::ProgramFolder() + name;
}

// The description path of a title in a folder, or empty for a title that
// is not a plain file title.
CString FileOfTitle(const CString& folder, const CString& title)
{
    if (!CMotionScriptParameters::IsPlainFileTitle(title))
        return CString();
    return folder + "/" + title + ".xml";
}

// Finds the template of the id in the folder: its title, or FALSE. An
// empty id names no template (a description without an id has none).
BOOL FindTitleById(const CString& folder, const CString& id, CString& title)
{
    if (id.IsEmpty())
        return FALSE;
    for (const QxDescribedTemplate& t : QxListDescribedTemplates(folder))
        if (t.id == id) {
            title = t.title;
            return TRUE;
        }
    return FALSE;
}

} // namespace

std::vector<QxDescribedTemplate> QxListDescribedTemplates(const CString& folder)
{
    std::vector<QxDescribedTemplate> list;
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "/*.xml");
    while (more) {
        more = finder.FindNextFile();
        // A folder whose name ends in ".xml" describes nothing.
        if (finder.IsDirectory())
            continue;
        QxDescribedTemplate t;
        t.title = finder.GetFileTitle();
        t.path = finder.GetFilePath();
        CMotionScriptParameters::ReadDescriptionTitle(t.path, t.id);
        list.push_back(t);
    }
    // In the finder's order: by name, letter case ignored.
    return list;
}

void QxClearCatalogue(CObArray& catalogue)
{
    for (int i = catalogue.GetSize() - 1; i >= 0; --i)
        delete catalogue.GetAt(i);
    catalogue.RemoveAll();
}

void QxLoadHtml5Skins(CObArray& catalogue)
{
    QxClearCatalogue(catalogue);
    const CString root = CMotionScriptParameters::ProgramFolder() + "/Bin/Html5/Skins";
    std::vector<CString> types;
    CFileFind finder;
    BOOL more = finder.FindFile(root + "/*");
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDirectory() && !finder.IsDots())
            types.push_back(finder.GetFileName());
    }
    for (const CString& type : types)
        for (const QxDescribedTemplate& t : QxListDescribedTemplates(root + "/" + type)) {
            auto* pEntry = new CComponentSkinHtml5Parameters(t.title, type);
            pEntry->SetId(t.id);
            catalogue.Add(pEntry);
        }
}

// ---------------------------------------------------------------------------
// HTML5 code templates

CString CMotionScriptHtml5Parameters::Folder() const
{
    return FamilyFolder(IDS_HTML5_SCRIPTS, "\\Motion Scripts Html5");
}

CString CMotionScriptHtml5TextParameters::Folder() const
{
    return FamilyFolder(IDS_HTML5_TEXT_SCRIPTS, "\\Motion Scripts Html5 Text");
}

CString CTransitionHtml5Parameters::Folder() const
{
    return FamilyFolder(IDS_HTML5_TRANSITIONS, "\\Transitions Html5");
}

CString CComponentSkinHtml5Parameters::Folder() const
{
    // The component folder comes from a project too: a plain name only.
    if (!IsPlainFileTitle(m_strFolder))
        return CString();
    return ProgramFolder() + "/Bin/Html5/Skins/" + m_strFolder;
}

void CMotionScriptHtml5Parameters::GetDescriptionPath(CString& path) const
{
    const CString folder = Folder();
    path = folder.IsEmpty() ? CString() : FileOfTitle(folder, m_strName);
}

BOOL CMotionScriptHtml5TextParameters::UsesClipToPicture() const
{
    for (int i = 0; i < GetValueCount(); ++i) {
        CString name, value;
        GetValuePair(i, name, value);
        if (name == "#clip2pic" && value == "true")
            return TRUE;
    }
    return FALSE;
}

CEffect* CMotionScriptHtml5Parameters::Clone() const
{
    CMotionScriptHtml5Parameters* pCopy = NewOfSameKind();
    CopyTo(pCopy);
    return pCopy;
}

int CMotionScriptHtml5Parameters::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Line(Tag());
    out.Item("$id$", m_strId);
    out.Item("$n$", m_strName);
    SavePairs(out);
    return out.Good() ? 1 : 0;
}

int CComponentSkinHtml5Parameters::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Line("$ch5$");
    out.Item("$c$", m_strFolder);
    out.Item("$id$", m_strId);
    out.Item("$n$", m_strName);
    SavePairs(out);
    return out.Good() ? 1 : 0;
}

int CComponentSkinHtml5Parameters::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    (void)pDoc;
    ClearValues();
    in.Context().m_LoadingClass = "CComponentSkinHtml5Parameters";
    if (!in.ExpectTag(line, "$c$"))
        return 0;
    m_strFolder = in.ReadText(line);
    if (!in.ExpectTag(line, "$id$"))
        return 0;
    m_strId = in.ReadText(line);
    if (!in.ExpectTag(line, "$n$"))
        return 0;
    m_strName = in.ReadText(line);
    return LoadPairs(in, line, "CComponentSkinHtml5Parameters");
}

int CMotionScriptHtml5Parameters::WriteHtml5Code(std::ostream& out, LPCTSTR lpszObject)
{
    if (!ReadDescriptionDefaults(TRUE, FALSE))
        return 0;
    const CString object = lpszObject ? lpszObject : "";
    // The object text stands in the script as a name ("effect." families)
    // or as a class or id of the page (skins).
    if (!QxIsIdentifier(object, Token() == CString("##")))
        return 0;
    CString code = m_strStatus;
    if (CString(Token()) == "##")
        code.Replace("##", object);
    else
        code.Replace("effect.", object + ".");
    SubstituteValues(code);
    code.Remove('\n');
    out << code.GetString();
    return out ? 1 : 0;
}

BOOL CMotionScriptHtml5Parameters::IsAvailable()
{
    CString path;
    GetDescriptionPath(path);
    if (!path.IsEmpty() && SystemPath::Exists(path))
        return TRUE;
    CString title;
    if (Folder().IsEmpty() || !FindTitleById(Folder(), m_strId, title))
        return FALSE;
    m_strName = title;
    GetDescriptionPath(path);
    return !path.IsEmpty() && SystemPath::Exists(path);
}

// ---------------------------------------------------------------------------
// ActionScript 3 motion scripts

CString CMotionScriptAS3Parameters::Folder()
{
    return FamilyFolder(IDS_AS3_SCRIPTS, "\\Motion Scripts AS3");
}

void CMotionScriptAS3Parameters::GetDescriptionPath(CString& path) const
{
    path = FileOfTitle(Folder(), m_strName);
}

void CMotionScriptAS3Parameters::ReadRootAttributes(CMarkup& xml)
{
    const CString version = xml.GetAttrib("flash_required");
    m_nPlayerVersion = version.IsEmpty() ? 9 : std::atoi(version);
    m_strAS1Equivalent = xml.GetAttrib("as1_equivalent");
}

CEffect* CMotionScriptAS3Parameters::Clone() const
{
    auto* pCopy = new CMotionScriptAS3Parameters(m_strName);
    CopyTo(pCopy);
    pCopy->m_nPlayerVersion = m_nPlayerVersion;
    pCopy->m_strAS1Equivalent = m_strAS1Equivalent;
    return pCopy;
}

int CMotionScriptAS3Parameters::Save(ZivOutStream& out, CZivProjectFile* pDoc)
{
    (void)pDoc;
    out.Line("$mas3$");
    out.Item("$id$", m_strId);
    out.Item("$n$", m_strName);
    SavePairs(out);
    return out.Good() ? 1 : 0;
}

int CMotionScriptAS3Parameters::Load(ZivInStream& in, CZivProjectFile* pDoc, char* line)
{
    if (!CMotionScriptParameters::Load(in, pDoc, line))
        return 0;
    for (const QxDescribedTemplate& t : QxListDescribedTemplates(Folder())) {
        if (t.id != m_strId)
            continue;
        CString id, version, equivalent;
        if (ReadDescriptionHeader(t.path, id, version, equivalent)) {
            m_nPlayerVersion = version.IsEmpty() ? 9 : std::atoi(version);
            m_strAS1Equivalent = equivalent;
        }
    }
    return 1;
}

int CMotionScriptAS3Parameters::GetAS3Code(CString& code)
{
    if (!ReadDescriptionDefaults(TRUE, TRUE))
        return 0;
    CString text = m_strStatus;
    SubstituteValues(text);
    code = text;
    return 1;
}

BOOL CMotionScriptAS3Parameters::IsAvailable()
{
    CString path;
    GetDescriptionPath(path);
    if (!path.IsEmpty() && SystemPath::Exists(path))
        return TRUE;
    CString title;
    if (!FindTitleById(Folder(), m_strId, title))
        return FALSE;
    m_strName = title;
    GetDescriptionPath(path);
    return !path.IsEmpty() && SystemPath::Exists(path);
}

int CMotionScriptAS3Parameters::ReadDescriptionHeader(LPCTSTR lpszPath, CString& id, CString& version,
                                                      CString& equivalent)
{
    CStdioFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) {
        QxRunReport().Tell(AfxLoadStringOr(IDS_COULD_NOT_OPEN, "Could not open the file") + " " + lpszPath, MB_OK,
                           ReportSeverity::kError, lpszPath);
        return 0;
    }
    CString line;
    file.ReadString(line);
    file.Close();
    if (line.Find('"') < 0) {
        id.Empty();
        version.Empty();
        equivalent.Empty();
        return 0;
    }
    // The quoted texts in order: the text after quote 2k + 1 up to the next.
    CString* outs[] = {&id, &version, &equivalent};
    int from = 0;
    for (CString* pOut : outs) {
        const int open = line.Find('"', from);
        if (open < 0)
            break;
        const int close = line.Find('"', open + 1);
        *pOut = close < 0 ? CString() : line.Mid(open + 1, close - open - 1);
        if (close < 0)
            break;
        from = close + 1;
    }
    return 1;
}
