// Moving a movie between the two roads of the export: SWF 8 and below play
// ActionScript 1/2, SWF 9 and above ActionScript 3. Components, scripts,
// imported video and scrolling text fields do not carry over between them,
// so the change is confirmed with a list of what it means for this movie,
// and actions attached to objects (which ActionScript 3 has no place for)
// are taken out with a report of their code.
#include "actions/Action.h"
#include "app/FlashVersionSwitch.h"
#include "app/ZivDoc.h"
#include "model/MovieTree.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "swf/ExportClipHooks.h"

#include <functional>

namespace {

constexpr UINT kRemovedCodeHeading = 3959;
constexpr int kSeparatorLength = 45;

// Whether some definition of the movie, or of a clip below it, answers yes.
bool TreeHasDefinition(const CZivMovie* pMovie, const std::function<bool(const CShapeParent&)>& test)
{
    return WalkMovieTree(pMovie, [&test](const CZivMovie& movie) {
        for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
            const CShapeParent* pParent = movie.GetShapeParent(i);
            if (pParent && test(*pParent))
                return true;
        }
        return false;
    });
}

void AddNote(CString& notes, LPCTSTR note)
{
    if (!notes.IsEmpty())
        notes += "\r\n\r\n";
    notes += note;
}

const char kScrollBarSkinNote[] =
    "The movie has one or more dynamic text objects with scrollbars.  In converting to a higher Flash version "
    "export, a default skin will be assigned if one is not already assigned. It can be changed in the dynamic "
    "text's properties.";
const char kScriptsToAS3Note[] =
    "The movie contains action scripting. All the action scripting will have to be manually converted to AS3.";
const char kScriptsToAS1Note[] =
    "The movie contains action scripting. All the action scripting will have to be manually converted to AS1.";

bool TreeHasScrollingText(CZivMovie* pMain)
{
    return WalkMovieTree(pMain, [](const CZivMovie& movie) { return movie.HasScrollingTextField() != 0; });
}

// The code an action leaves in the report: a script's text, else the name
// of its kind.
CString RemovedCodeOf(const CAction& action)
{
    CString code;
    if (action.IsScript())
        action.GetURL(code);
    else
        code = action.m_strName;
    return code;
}

} // namespace

BOOL CZivDoc::ConfirmVersionChange(int oldVersion, int newVersion, BOOL bAskAlways, BOOL bNameNewVersion)
{
    const bool bToAS3 = oldVersion <= 8 && newVersion >= 9;
    const bool bToAS1 = oldVersion >= 9 && newVersion <= 8;
    if (!bToAS3 && !bToAS1)
        return TRUE;

    CZivMovie* pMain = GetMainMovie();
    BOOL bVideo = 0, bScripts = 0;
    TreeHasVideo(pMain, bVideo);
    TreeHasScriptActions(pMain, bScripts);
    CString notes;
    if (bToAS3) {
        BOOL bComponents =
            TreeHasDefinition(pMain, [](const CShapeParent& p) { return p.IsComponentDefinition() != 0; }) ? 1 : 0;
        if (!bComponents)
            UpdateComponentSetting(&bComponents);
        if (bComponents)
            AddNote(notes, "The movie has one or more AS1 components (e.g., slide show). In converting to a higher "
                           "Flash version export, all components will be converted to AS3 components.  A default "
                           "skin will be assigned if one is not already assigned. It can be changed in the "
                           "component's properties.");
        if (bVideo)
            AddNote(notes, "The movie has one or more imported video objects. The object will need to be "
                           "repositioned.");
        if (TreeHasScrollingText(pMain))
            AddNote(notes, kScrollBarSkinNote);
        if (bScripts)
            AddNote(notes, kScriptsToAS3Note);
        if (notes.IsEmpty() && !bAskAlways)
            return TRUE;
        CString question;
        question.Format("Do you want to proceed with changing the Flash version to %d?", bNameNewVersion ? newVersion : 9);
        AddNote(notes, question);
    } else {
        if (TreeHasDefinition(pMain, [](const CShapeParent& p) { return p.IsVersion9Component() != 0; }))
            AddNote(notes, "The movie has one or more AS3 components (e.g., slide show). In converting to Flash 8 "
                           "export, all components will be converted to AS1 components.");
        if (bVideo)
            AddNote(notes, "The movie has one or more imported video objects. The video objects will probably have "
                           "to be deleted and recreated.");
        if (bScripts)
            AddNote(notes, kScriptsToAS1Note);
        if (notes.IsEmpty() && !bAskAlways)
            return TRUE;
        CString question;
        question.Format("Do you want to proceed with changing the Flash version to %d?", bNameNewVersion ? newVersion : 8);
        AddNote(notes, question);
    }
    return AfxMessageBox(notes, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

BOOL QxConfirmFlashVersionSwitch(CZivDoc& doc, int oldVersion, int newVersion)
{
    const bool bToAS3 = oldVersion <= 8 && newVersion >= 9;
    const bool bToAS1 = oldVersion >= 9 && newVersion <= 8;
    if (!bToAS3 && !bToAS1)
        return TRUE;
    CZivMovie* pMain = doc.GetMainMovie();
    BOOL bScripts = 0;
    doc.TreeHasScriptActions(pMain, bScripts);
    CString notes;
    if (bToAS3) {
        AddNote(notes, "You have chosen to add an element requiring export at Flash 9 or greater.");
        AddNote(notes, "It will be necessary to convert any existing components to AS3 components.");
        if (TreeHasScrollingText(pMain))
            AddNote(notes, kScrollBarSkinNote);
        if (bScripts)
            AddNote(notes, kScriptsToAS3Note);
        AddNote(notes, "Do you want to proceed with changing the Flash version to 9?");
    } else {
        AddNote(notes, "It will be necessary to convert all components to AS1 components.");
        if (bScripts)
            AddNote(notes, kScriptsToAS1Note);
        AddNote(notes, "Do you want to proceed with changing the Flash version to 8?");
    }
    return AfxMessageBox(notes, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CZivDoc::RemoveAS1Code(CZivMovie* pMovie, CString& report, int version)
{
    // Only the objects' actions change here: the components follow the
    // version through QxConvertMovieComponents, which the move runs after.
    (void)version;
    BOOL bRemoved = FALSE;
    WalkMovieTree(pMovie, [&](CZivMovie& movie) {
        for (int i = 0; i < movie.GetShapeParentCount(); ++i) {
            CShapeParent* pParent = movie.GetShapeParent(i);
            if (!pParent)
                continue;
            for (int a = pParent->GetActionCount() - 1; a >= 0; --a) {
                CAction* pAction = pParent->GetAction(a);
                if (!pAction || pAction->HasAS3Code())
                    continue;
                if (!pAction->IsMouseEventOnly()) {
                    if (report.IsEmpty())
                        report = AfxLoadStringOr(kRemovedCodeHeading, "") + "\r\n\r\n";
                    else
                        report += "\r\n" + CString('-', kSeparatorLength) + "\r\n";
                    CString name;
                    pParent->GetName(name);
                    report += "Object " + name + ":\r\n" + RemovedCodeOf(*pAction);
                }
                pParent->RemoveActionAt(a);
                bRemoved = TRUE;
            }
        }
    });
    if (bRemoved)
        SetModifiedFlag(TRUE);
}
