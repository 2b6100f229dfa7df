// The document's side of an ActionScript 3 build: the class-path settings
// the compiler searches with.
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "script/ClassPathSearch.h"
#include "swf/ExportSwf.h"

BOOL CZivDoc::GetClassPathValues(CClassPathValues& values) const
{
    // The document's own application, else the running one; none for a
    // syntax check outside the program.
    const CZivApp* pApp = m_pApp ? m_pApp : QxGetZivApp();
    return pApp && pApp->GetClassPathValues(values);
}
