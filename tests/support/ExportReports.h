// The reports an export shows once its file is written (CRemovedAS1Code
// boxes: renamed instances, preloader scripts left out), caught while the
// object lives: the last one's caption and text, and each by its caption.
// A box fills a moment after its window opens; empty when no report came.
#pragma once

#include "app/RemovedCodeDlg.h"
#include "platform/Dialog.h"
#include "platform/String.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>
#include <string>

namespace qxtest {

class ExportReports
{
public:
    ExportReports()
    {
        CDialog::SetModalDriver([this](CDialog& d) {
            if (!dynamic_cast<CRemovedAS1Code*>(&d))
                return;
            d.GetWindowText(m_caption);
            QElapsedTimer clock;
            clock.start();
            while (Box(d).IsEmpty() && clock.elapsed() < 2000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            m_text = Box(d);
            m_reports[m_caption.GetString()] = m_text.GetString();
        });
    }
    ~ExportReports() { CDialog::SetModalDriver(nullptr); }
    ExportReports(const ExportReports&) = delete;
    ExportReports& operator=(const ExportReports&) = delete;

    // The text of the report under the caption, "" when none came.
    std::string Of(const std::string& caption) const
    {
        const auto found = m_reports.find(caption);
        return found == m_reports.end() ? std::string() : found->second;
    }

    CString m_caption, m_text;
    std::map<std::string, std::string> m_reports;

private:
    static CString Box(CDialog& d)
    {
        CString text;
        d.GetDlgItemText(static_cast<int>(CRemovedAS1Code::kCodeBox), text);
        return text;
    }
};

} // namespace qxtest
