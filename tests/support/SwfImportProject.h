// A project on its own (no window) with an empty main movie, for tests that
// import SWF files into it; the lines the import reports are kept.
#pragma once

#include "common/Globals.h"
#include "import/swf/ExtractSwf.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"
#include "support/MessageLog.h"
#include "support/SwfFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace qxtest {

class SwfImportProject : public ::testing::Test
{
protected:
    CZivProject project;
    CZivMovie* pMovie = new CZivMovie;
    SwfReportLines report;

    void SetUp() override
    {
        Messages().Clear();
        QxMainWindow() = QxMainWindowState();
        pMovie->SetDocument(&project);
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        project.m_nDefaultTweens = 10;
        QxSetProject(&project);
    }
    void TearDown() override
    {
        QxSetProject(nullptr);
        delete pMovie;
    }

    // An empty main movie in place of the one imported into, and no lines.
    void FreshMovie()
    {
        delete pMovie;
        pMovie = new CZivMovie;
        pMovie->SetDocument(&project);
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        report.lines.clear();
    }

    // Into the main movie from the key frame on, with the report above.
    BOOL Import(const std::vector<BYTE>& file, int startFrame = 0, BOOL bUseSize = TRUE)
    {
        CExtractSwf run(project, startFrame, 7, bUseSize);
        run.SetReport(&report);
        return run.ImportBytes(file);
    }
};

} // namespace qxtest
