// A project of its own for the HTML5 export tests that run without a
// document: a main movie of one key frame, 550 by 400 at 12 frames a second,
// the runtime files taken from the given program folder, the scripts beside
// the page and none loaded from outside.
#pragma once

#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "model/ZivProject.h"

#include <filesystem>

namespace html5test {

struct LoneProject
{
    CZivProject project;
    CZivMovie* pMovie = new CZivMovie;

    explicit LoneProject(const std::filesystem::path& program)
    {
        project.m_pMainMovie = project.ZvDocCurrentMovie = pMovie;
        pMovie->m_bMainMovie = TRUE;
        auto* pFrame = new CKeyFrame;
        pFrame->InitHistory();
        pMovie->AddKeyFrame(pFrame);
        project.m_nMovieWidth = 550;
        project.m_nMovieHeight = 400;
        project.m_nFrameRate = 12;
        project.m_strExportProgramFolder = program.string().c_str();
        project.m_bLoadJavascript = 0;
        project.m_nHtml5UseSubdir = 0;
    }
    ~LoneProject() { delete pMovie; }
    LoneProject(const LoneProject&) = delete;
    LoneProject& operator=(const LoneProject&) = delete;
};

} // namespace html5test
