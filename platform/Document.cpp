/*
 * Carries the file commands of a document from the command routing to the save, open and close
 * steps that a derived class overrides. Save and Save As both end in DoSave, which settles the
 * path, calls OnSaveDocument and takes over the new name only on success. Title and modified flag
 * changes pass through UpdateFrameTitle to the template, so the caption follows them while a
 * template is set.
 */
#include "platform/Document.h"

#include "platform/DocCommands.h"
#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

// The file commands are looked up here rather than in the command table, so
// that a document (one for every project opened) makes no entries of its own.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (nCode != CN_COMMAND)
        return FALSE;
    void (CDocument::*pfn)() = nullptr;
    switch (nID) {
    case ID_FILE_SAVE:
        pfn = &CDocument::OnFileSave;
        break;
    case ID_FILE_SAVE_AS:
        pfn = &CDocument::OnFileSaveAs;
        break;
    case ID_FILE_CLOSE:
        pfn = &CDocument::OnFileClose;
        break;
    default:
        return FALSE;
    }
    // With pHandlerInfo the caller only asks who would handle the command, so the target is filled
    // in and nothing runs.
    if (pHandlerInfo)
        pHandlerInfo->pTarget = this;
    else
        (this->*pfn)();
    return TRUE;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    const BOOL bWas = m_bModified;
    m_bModified = bModified ? TRUE : FALSE;
    // Only a real change redraws the caption, so setting the flag at every edit costs little.
    if (bWas != m_bModified)
        UpdateFrameTitle();
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    // Cleared after DeleteContents, so an override that marks the document modified while emptying
    // it still leaves a new document unmodified.
    SetModifiedFlag(FALSE);
    m_strPathName.Empty();
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR /*lpszPathName*/)
{
    return FALSE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR /*lpszPathName*/)
{
    return FALSE;
}

void CDocument::OnCloseDocument()
{
    CFrameWnd* pFrame = m_pDocTemplate ? m_pDocTemplate->GetFrame() : nullptr;
    if (pFrame)
        pFrame->DestroyWindow();
}

void CDocument::SetPathName(const CString& path)
{
    m_strPathName = path;
    if (!path.IsEmpty()) {
        const int slash = path.ReverseFind('/');
        // For "clips/movie.ziv" the slash is at 5 and the title becomes "movie.ziv"; a path
        // without a slash is the title as a whole.
        SetTitle(slash < 0 ? path : path.Mid(slash + 1));
    }
}

void CDocument::SetTitle(const CString& title)
{
    m_strTitle = title;
    UpdateFrameTitle();
}

void CDocument::UpdateFrameTitle()
{
    if (m_pDocTemplate)
        m_pDocTemplate->UpdateFrameTitle(this);
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strTitle;
    if (name.IsEmpty())
        name = m_pDocTemplate ? m_pDocTemplate->GetDefaultTitle() : CString("Untitled");
    CString prompt;
    prompt.Format("Save changes to %s?", name.GetString());
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A save that fails or is cancelled answers FALSE and so stops the action that asked,
        // which keeps the changes.
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString path = lpszPathName ? lpszPathName : "";
    if (path.IsEmpty()) {
        if (!m_pDocTemplate)
            return FALSE;
        // The chooser starts from the document's own name.
        CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        // name goes in as the suggestion and comes back as the chosen path.
        if (!m_pDocTemplate->DoPromptFileName(name, FALSE))
            return FALSE;
        path = name;
    }
    if (!OnSaveDocument(path))
        return FALSE;
    // Without bReplace the file is written as a copy: path, title and recent files stay as they
    // were.
    if (bReplace) {
        SetPathName(path);
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(path);
    }
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // The null path makes DoSave ask for a name even when the document has one.
    DoSave(nullptr);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}
