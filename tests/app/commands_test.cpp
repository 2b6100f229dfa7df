// Diagnostic (temporary)
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "platform/DocTemplate.h"
#include "view/ZivView.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>
#include <set>
#include <memory>

namespace {
void Walk(QMenu* pMenu, CMainFrame* pFrame, std::set<UINT>& seen, const QString& path)
{
    Q_EMIT pMenu->aboutToShow();
    for (QAction* a : pMenu->actions()) {
        if (a->menu()) { Walk(a->menu(), pFrame, seen, path + "/" + a->menu()->title()); continue; }
        if (a->isSeparator()) continue;
        UINT id = a->data().toUInt();
        if (!seen.insert(id).second) continue;
        AFX_CMDHANDLERINFO info;
        BOOL h = pFrame->OnCmdMsg(id, CN_COMMAND, nullptr, &info);
        std::printf("DIAG %u handled=%d enabled=%d %s/%s\n", id, h, a->isEnabled(), qPrintable(path), qPrintable(a->text()));
    }
}
}

TEST(Diag, Menus)
{
    for (int level : {33096, 33095, 6196, 6213}) {
        QxApp().nSkillLevel = level;
        auto t = std::make_unique<CSingleDocTemplate>(128, RUNTIME_CLASS(CZivDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CZivView));
        auto* pDoc = dynamic_cast<CZivDoc*>(t->OpenDocumentFile(nullptr, TRUE));
        auto* pFrame = dynamic_cast<CMainFrame*>(t->GetFrame());
        pDoc->m_pMainFrame = pFrame;
        std::set<UINT> seen;
        auto* w = qobject_cast<QMainWindow*>(pFrame->GetWidget());
        for (QAction* a : w->menuBar()->actions())
            if (a->menu()) Walk(a->menu(), pFrame, seen, a->menu()->title());
        t.reset();
        QCoreApplication::processEvents();
    }
    QxApp().nSkillLevel = 33096;
}
