// The program's main window over a new document, for the benchmarks that
// measure its windows and panels: each builds its movie on top of it.
#pragma once

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/DocTemplate.h"
#include "platform/MessageBox.h"
#include "view/ZivView.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace qxbench {

// The application, its document template, the new document and the main
// window, the document made current; message boxes answer OK. pDoc or
// pFrame is null when the window could not be opened.
struct ProgramWindow
{
    std::unique_ptr<CZivApp> pApp;
    std::unique_ptr<CSingleDocTemplate> pTemplate;
    CZivDoc* pDoc = nullptr;
    CMainFrame* pFrame = nullptr;

    ProgramWindow()
    {
        SetMessageBoxResponder([](const CString&, const CString&, UINT) { return IDOK; });
        pApp = std::make_unique<CZivApp>();
        pTemplate = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CMainFrame),
                                                         RUNTIME_CLASS(CZivView));
        pDoc = dynamic_cast<CZivDoc*>(pTemplate->OpenDocumentFile(nullptr, TRUE));
        pFrame = dynamic_cast<CMainFrame*>(pTemplate->GetFrame());
        if (!IsOpen())
            return;
        pDoc->m_pMainFrame = pFrame;
        QxSetDocument(pDoc);
    }

    bool IsOpen() const { return pDoc && pFrame; }
};

// The program of type P, made on first use and left to the end of the
// process.
template <typename P>
P& TheProgramOf()
{
    static P* pProgram = new P();
    return *pProgram;
}

// Windows draw offscreen unless QT_QPA_PLATFORM says otherwise.
inline void DefaultToOffscreen()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

} // namespace qxbench
