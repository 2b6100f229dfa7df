// The program's window at the jQuery Mobile level for the widget tests:
// the widget templates beside the program's sources, zoom 1, and every
// modal dialog answered by Answer. The widget text prompts take the queued
// answers in turn: a text typed and OK ("<cancel>", or none left, cancels);
// a refused text leaves the prompt open, which then answers Cancel. The
// captions of the prompts are noted in their order.
#pragma once

#include "ToolWindow.h"

#include "support/DialogControls.h"
#include "tools/JQueryWidgetTools.h"

#include <memory>
#include <string>
#include <vector>

namespace qxtest {

class JQueryToolWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_w = std::make_unique<ToolWindow>(QX_SKILL_HTML5_JQUERY);
        m_keptFolder = QxGetZivApp()->m_strProgramFolder;
        QxGetZivApp()->m_strProgramFolder = QX_SOURCE_DIR "/resources/program";
        m_previous = CDialog::SetModalDriver([this](CDialog& d) { Answer(d); });
        F()->m_fZoom = 1.0f;
        Messages().Clear();
    }
    void TearDown() override
    {
        CDialog::SetModalDriver(m_previous);
        QxGetZivApp()->m_strProgramFolder = m_keptFolder;
        m_w.reset();
    }
    virtual void Answer(CDialog& d) { AnswerPrompt(d); }
    void AnswerPrompt(CDialog& d)
    {
        CString caption;
        d.GetWindowText(caption);
        m_prompts.push_back(std::string(caption));
        if (m_answers.empty() || m_answers.front() == "<cancel>") {
            if (!m_answers.empty())
                m_answers.erase(m_answers.begin());
            Click(d, IDCANCEL);
            return;
        }
        d.GetDlgItem(CJQueryWidgetText::IDC_TEXT)->SetWindowText(m_answers.front().c_str());
        m_answers.erase(m_answers.begin());
        Click(d, IDOK);
    }
    CKeyFrame* K() const { return m_w->Current(); }
    CMainFrame* F() const { return m_w->Frame(); }
    ShapeByFrame* Newest() const { return K()->GetShapeCount() ? K()->GetShape(K()->GetShapeCount() - 1) : nullptr; }

    std::unique_ptr<ToolWindow> m_w;
    CString m_keptFolder;
    CDialog::ModalDriver m_previous;
    std::vector<std::string> m_answers;
    std::vector<std::string> m_prompts;
};

} // namespace qxtest
