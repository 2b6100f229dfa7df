// The program's window as the document template makes it: a new document,
// the main window with its canvas view, and the document told its window.
#pragma once

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "platform/DocTemplate.h"
#include "view/ZivView.h"

#include <memory>

namespace qxtest {

// The template owns the document and the window; pDoc and pFrame are null
// when either could not be made.
inline std::unique_ptr<CSingleDocTemplate> OpenProgramWindow(CZivDoc*& pDoc, CMainFrame*& pFrame)
{
    auto pTemplate = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CMainFrame),
                                                          RUNTIME_CLASS(CZivView));
    pDoc = dynamic_cast<CZivDoc*>(pTemplate->OpenDocumentFile(nullptr, TRUE));
    pFrame = dynamic_cast<CMainFrame*>(pTemplate->GetFrame());
    if (pDoc)
        pDoc->m_pMainFrame = pFrame;
    return pTemplate;
}

} // namespace qxtest
