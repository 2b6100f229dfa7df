/*
 * Builds the script text of an imported clip by reading a template from the program folder and
 * replacing its placeholders with the object's settings. QxImportedClipScript picks the GIF or the
 * model path; both take the source path from SourcePath and pass it through QxScriptStringLiteral
 * before it enters the script. An empty result stands for no script, whatever the cause. The GIF
 * path first looks for the player class and, when it is absent, shows the installation dialog
 * unless the caller's bNoticeShown flag is already set.
 */
#include "app/ImportClipScripts.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/ShapeParent.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"

#include <QFile>

#include <cctype>
#include <utility>
#include <vector>

namespace {

constexpr const char* kScriptsFolder = "/Bin/AS3/Import scripts/";
constexpr const char* kGifPlayerClass = "/Bin/AS3/Classes/org/bytearray/gif/player/GIFPlayer.as";
// The GIFPlayer project's page: the link's caption and its address.
constexpr UINT kGifPlayerLinkCaption = 21031, kGifPlayerLinkAddress = 21032;
constexpr const char* kGifPlayerPage = "https://code.google.com/archive/p/as3gif/";

// The document's own application object comes first, the global one second; with neither, the
// folder is empty.
CString ProgramFolder(const CZivDoc& doc)
{
    if (doc.m_pApp)
        return doc.m_pApp->m_strProgramFolder;
    const CZivApp* pApp = QxGetZivApp();
    return pApp ? pApp->m_strProgramFolder : CString();
}

// The whole file as text; FALSE when it cannot be read.
BOOL ReadText(const CString& path, CString& text)
{
    QFile file(QString::fromUtf8(path.GetString()));
    if (!file.open(QIODevice::ReadOnly))
        return FALSE;
    text = CString(file.readAll().toStdString().c_str());
    return TRUE;
}

// Bytes from 0x80 up pass, so letters outside ASCII in UTF-8 are accepted, and a digit passes
// except in first place: "Skin2" is a name, "2Skin" is not. The cast to unsigned char is needed
// because isalpha and isdigit are undefined for negative values other than EOF.
BOOL IsIdentifier(const CString& name)
{
    if (name.IsEmpty())
        return FALSE;
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!(std::isalpha(c) || c == '_' || c == '$' || c >= 0x80 || (i > 0 && std::isdigit(c))))
            return FALSE;
    }
    return TRUE;
}

// The object's source path as the script reads it.
CString SourcePath(const CZivDoc& doc, const CShapeParent& object, BOOL bPreview)
{
    CString path;
    object.GetSourcePath(path);
    // A path counts as relative when it starts with neither slash nor backslash and has no colon
    // in second place, so "C:\a.gif" is left as it is.
    const bool bRelative = !path.IsEmpty() && path[0] != '/' && path[0] != '\\'
                           && !(path.GetLength() > 1 && path[1] == ':');
    if (bPreview && bRelative) {
        CString folder = doc.m_strProjectFolder;
        while (!folder.IsEmpty() && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
            folder = folder.Left(folder.GetLength() - 1);
        CString rest = path;
        rest.Replace("./", "");
        rest.Replace(".\\", "");
        if (!rest.IsEmpty())
            path = folder + "/" + rest;
    }
    return path;
}

CString GifScript(CZivDoc& doc, const CShapeParent& object, BOOL bPreview, BOOL& bNoticeShown)
{
    const CString program = ProgramFolder(doc);
    if (!QxGifPlayerInstalled(doc)) {
        if (!bNoticeShown) {
            bNoticeShown = TRUE;
            CInstallOrgGifDlg notice;
            notice.DoModal();
        }
        return CString();
    }
    CString text;
    if (!ReadText(program + kScriptsFolder + "animatedgif.as", text))
        return CString();
    text.Replace("__replacethis.gif", QxScriptStringLiteral(SourcePath(doc, object, bPreview)));
    return text;
}

CString ModelScript(CZivDoc& doc, const CShapeParent& object, BOOL bPreview)
{
    const CString path = SourcePath(doc, object, bPreview);
    CString kind;
    // The first extension that fits names the kind, and that name becomes part of the template's
    // file name: "md2" with no texture class opens "importmd2notexture.as".
    for (const char* ext : {"3ds", "ase", "obj", "md2"})
        if (kind.IsEmpty() && CZivDoc::HasExtension(path, ext))
            kind = ext;
    if (kind.IsEmpty())
        return CString();
    CString textureClass;
    object.Get3dTc(textureClass);
    // A class name that is not a name cannot be constructed: the model is
    // shown in flat colours.
    if (!IsIdentifier(textureClass))
        textureClass.Empty();
    const CString program = ProgramFolder(doc);
    CString text;
    if (!ReadText(program + kScriptsFolder + "import" + kind + (textureClass.IsEmpty() ? "notexture" : "") + ".as",
                  text))
        return CString();

    const auto number = [](int n) {
        CString s;
        s.Format("%d", n);
        return s;
    };
    CString scaling;
    // The "#" flag keeps a decimal point in the text and the width of 8 pads it on the left, so
    // 1.5 comes out as "1.500" once the blanks are trimmed.
    scaling.Format("%#8.3f", static_cast<double>(object.Get3dScale()));
    scaling.TrimLeft();
    CString sequence;
    object.Get3dSq(sequence);
    // The pairs are replaced in this order by plain text search, so a new placeholder must not
    // begin with the whole of an existing one. The view position is half the content size, with
    // the fraction dropped: a width of 301 gives 150.
    std::vector<std::pair<const char*, CString>> values = {
        {"__replacefile", QxScriptStringLiteral(path)},
        {"__replacematerial", textureClass},
        {"__viewx", number(object.GetContentWidth() / 2)},
        {"__viewy", number(object.GetContentHeight() / 2)},
        {"__replacerotationx", number(object.Get3dRx())},
        {"__replacerotationy", number(object.Get3dRy())},
        {"__replacenumberx", number(object.Get3dCx())},
        {"__replacenumbery", number(object.Get3dCy())},
        {"__replacenumberz", number(object.Get3dCz())},
    };
    if (kind != "3ds")
        values.push_back({"__replacescaling", scaling});
    if (kind == "md2") {
        values.push_back({"__replacesequence", QxScriptStringLiteral(sequence)});
        values.push_back({"__replaceloops", number(object.Get3dLp())});
    }
    // With no texture class the material placeholder is left alone instead of being replaced by
    // nothing.
    for (const auto& [placeholder, value] : values)
        if (!(textureClass.IsEmpty() && CString(placeholder) == "__replacematerial"))
            text.Replace(placeholder, value);
    return text;
}

} // namespace

CString QxScriptStringLiteral(CString text)
{
    text.Replace("./", "");
    text.Replace(".\\", "");
    // Backslashes are doubled before the later steps add their own. In the reverse order the
    // escape put before a quote would itself be doubled, and "it's" would become "it\\'s", where
    // the quote ends the literal.
    text.Replace("\\", "\\\\");
    text.Replace("'", "\\'");
    // A line break would end the literal: it is written as its escape.
    text.Replace("\r", "\\r");
    text.Replace("\n", "\\n");
    return text;
}

BOOL QxGifPlayerInstalled(const CZivDoc& doc)
{
    return SystemPath::TargetExists(ProgramFolder(doc) + kGifPlayerClass) ? TRUE : FALSE;
}

CString QxImportedClipScript(CZivDoc& doc, const CShapeParent& object, BOOL bPreview, BOOL& bNoticeShown)
{
    if (object.IsGifClipParent())
        return GifScript(doc, object, bPreview, bNoticeShown);
    if (object.Is3DClipParent())
        return ModelScript(doc, object, bPreview);
    return CString();
}

void CInstallOrgGifDlg::BuildControls()
{
    SetTemplate("Install GIFPlayer classes", 280, 148);
    AddStatic("In order to export the animated gif, it is necessary to install GIFPlayer classes from the following "
              "link.",
              IDC_STATIC, 7, 7, 266, 18);
    // OnInitDialog finds this control by IDC_LINK to turn it into the link.
    AddStatic(kGifPlayerPage, IDC_LINK, 7, 28, 266, 10);
    AddStatic("Download the GIFPlayer zip (currently named GIFPlayer 0.6.zip)  from the previous link and unzip.",
              IDC_STATIC, 7, 44, 266, 18);
    AddStatic("Don't use the classes from the _MACOSX folder.", IDC_STATIC, 7, 65, 266, 10);
    AddStatic("Copy the org folder inside the GIFPlayer folder into the folder Quillaxon\\Bin\\AS3 \\classes so that "
              "the hierarchy is Quillaxon\\Bin\\AS3 \\classes\\org\\bytearray\\gif\\...",
              IDC_STATIC, 7, 78, 266, 26);
    AddStatic("Because of licensing restrictions, these classes can't be distributed with Quillaxon.", IDC_STATIC, 7,
              107, 266, 18);
    AddButton("Close", IDCANCEL, 223, 128, 50, 14, BS_DEFPUSHBUTTON);
}

BOOL CInstallOrgGifDlg::OnInitDialog()
{
    // The base class call comes first because the control must exist before it can be subclassed.
    CDialog::OnInitDialog();
    m_link.SubclassDlgItem(IDC_LINK, this);
    m_link.SetCaption(AfxLoadStringOr(kGifPlayerLinkCaption, kGifPlayerPage));
    m_link.SetURL(AfxLoadStringOr(kGifPlayerLinkAddress, kGifPlayerPage));
    return TRUE;
}
