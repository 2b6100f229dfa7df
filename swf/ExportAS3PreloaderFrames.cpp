// The preloader of an ActionScript 3 movie: two frames ahead of the movie's
// own, whose scripts come from the preloader style's folder beside the
// program (Bin/AS3/Preloader frames/<style>/frame1.as and frame2.as; frame 1
// has dial-up and DSL forms for a simulated download), the style's
// settings put in place of the marker line of frame 1.
#include "swf/ExportAS3.h"

#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Preloader.h"

#include <QFile>

namespace {

const CPreloaderEffect* PreloaderOf(const CZivDoc& doc)
{
    return doc.m_bHasPreloader ? dynamic_cast<const CPreloaderEffect*>(doc.GetPreloader()) : nullptr;
}

} // namespace

int QxAS3PreloaderFrames(const CZivDoc& doc)
{
    return PreloaderOf(doc) ? 2 : 0;
}

CString QxAS3PreloaderScript(const CZivDoc& doc, int frame)
{
    const CPreloaderEffect* pStyle = PreloaderOf(doc);
    if (!pStyle)
        return CString();
    CString program;
    if (doc.m_pApp)
        program = doc.m_pApp->m_strProgramFolder;
    else if (const CZivApp* pApp = QxGetZivApp())
        program = pApp->m_strProgramFolder;
    CString name;
    pStyle->GetClassName(name);
    CString file = frame == 2 ? "frame2.as" : "frame1.as";
    if (frame == 1 && doc.m_bSimulateDownload)
        file = doc.m_nSimulatedConnection == 1 ? "frame1_dialup.as" : "frame1_dsl.as";
    const CString folder = program + "/Bin/AS3/Preloader frames/" + (name.IsEmpty() ? CString() : name + "/");
    QFile in(QString::fromUtf8((folder + file).GetString()));
    if (!in.open(QIODevice::ReadOnly))
        return CString();
    CString text(in.readAll().toStdString().c_str());
    if (frame == 1)
        pStyle->CustomizeScript(text);
    return text;
}
