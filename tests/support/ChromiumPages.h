// Loads pages one after another in one headless Chromium as a visitor does
// (tests/html5/load_page.mjs --lines): each page in a context of its own,
// its report one JSON line as LoadPageInChromium gives it. Starting the
// browser takes longer than loading most pages, so a suite that loads many
// keeps one of these. A browser that crashed or did not answer within the
// time is started again and the page loaded once more, and the test's
// output says so. A page that did not come in, or whose ready expression
// did not answer true, within load_page.mjs's time has "waited" in its
// report: what it waited for.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace qxtest {

class ChromiumPages
{
public:
    ~ChromiumPages() { Stop(); }

    // The report of the page: the console and script errors of its load and
    // the answer of the check, with a screenshot written to shot unless it
    // is "-"; {"failure": what went wrong} for a page that could not be
    // loaded; the driver's words when it gave no report (twice).
    // With a hover ("selector@x,y") the mouse moves to that point of the
    // element before the check; a hash ("#page2") is added to the page's
    // address; the check waits until ready (an expression) answers true.
    std::string Load(const std::filesystem::path& page, const std::string& check, const std::string& shot = "-",
                     const std::string& hover = std::string(), const std::string& hash = std::string(),
                     const std::string& ready = std::string())
    {
        QJsonObject request;
        request["page"] = QString::fromStdString(page.string());
        request["check"] = QString::fromStdString(check);
        request["shot"] = QString::fromStdString(shot);
        if (!hover.empty())
            request["hover"] = QString::fromStdString(hover);
        if (!hash.empty())
            request["hash"] = QString::fromStdString(hash);
        if (!ready.empty())
            request["ready"] = QString::fromStdString(ready);
        return Send(request, page.string(), false);
    }

    // A page served by the program's local web server (its address, which
    // runs on this thread's event loop): this thread's events run while the
    // browser loads it, so that the server answers. The load waits for
    // ready, then for the colours of drawn (load_page.mjs's "drawn": a JSON
    // object, {"origin": ..., "points": ...}) and reports those it saw.
    std::string LoadServed(const std::string& address, const std::string& check, const std::string& ready,
                           const std::string& drawn)
    {
        QJsonObject request;
        request["page"] = QString::fromStdString(address);
        request["check"] = QString::fromStdString(check);
        request["shot"] = QStringLiteral("-");
        if (!ready.empty())
            request["ready"] = QString::fromStdString(ready);
        if (!drawn.empty())
            request["drawn"] = QJsonDocument::fromJson(QByteArray::fromStdString(drawn)).object();
        return Send(request, address, true);
    }

    // The page played on a clock of the test's own (load_page.mjs's
    // "clock"): once ready answers true, the clock runs to each of the times
    // (milliseconds after that, comma-separated, increasing), where report
    // is asked and a screenshot "<prefix><index>.png" taken. Its report:
    // {"errors", "waited": "ready" when it played, else what it waited
    // for, "answers"}.
    std::string PlayOnClock(const std::filesystem::path& page, const std::string& ready, const std::string& report,
                            const std::string& times, const std::string& prefix)
    {
        QJsonObject request;
        request["page"] = QString::fromStdString(page.string());
        request["ready"] = QString::fromStdString(ready);
        QJsonObject clock;
        clock["report"] = QString::fromStdString(report);
        clock["times"] = QString::fromStdString(times);
        clock["prefix"] = QString::fromStdString(prefix);
        request["clock"] = clock;
        return Send(request, page.string(), false);
    }

private:
    std::string Send(const QJsonObject& request, const std::string& page, bool bRunEvents)
    {
        const QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact) + "\n";
        std::string why;
        for (int attempt = 0; attempt < 2; ++attempt) {
            why = Ask(line, bRunEvents);
            if (why.rfind("{\"errors\":", 0) == 0 || why.rfind("{\"failure\":", 0) == 0)
                return why;
            Stop();
            if (attempt == 0)
                std::printf("the browser did not answer for %s (%s): started once more\n", page.c_str(),
                            why.c_str());
        }
        return why;
    }

    // Sends the request and waits for its line: up to 240 s, more than a
    // browser may take to start, the driver to wait for the page (a minute
    // in all) and a busy machine to take its screenshots, so that a page
    // that is late is reported as such, and a browser that hangs is started
    // again. With bRunEvents this thread's events run meanwhile.
    std::string Ask(const QByteArray& line, bool bRunEvents)
    {
        if (!m_pDriver) {
            m_pDriver = std::make_unique<QProcess>();
            m_pDriver->start(QStandardPaths::findExecutable("node"),
                             {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/html5/load_page.mjs"),
                              "/usr/bin/chromium", "--lines"});
            if (!m_pDriver->waitForStarted(10000))
                return "node did not start";
        }
        m_pDriver->write(line);
        QElapsedTimer clock;
        clock.start();
        // The events wait for the driver's answer or the next tick.
        QTimer tick;
        if (bRunEvents)
            tick.start(100);
        while (!m_pDriver->canReadLine()) {
            if (m_pDriver->state() != QProcess::Running && m_pDriver->bytesAvailable() == 0)
                return "load_page.mjs ended: " + m_pDriver->readAllStandardError().toStdString();
            if (clock.elapsed() > kAnswerMs)
                return "load_page.mjs gave no report within " + std::to_string(kAnswerMs / 1000) + " s";
            if (bRunEvents)
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            else
                m_pDriver->waitForReadyRead(1000);
        }
        std::string report = m_pDriver->readLine().toStdString();
        return report;
    }

    void Stop()
    {
        if (!m_pDriver)
            return;
        m_pDriver->closeWriteChannel();
        if (!m_pDriver->waitForFinished(10000)) {
            m_pDriver->kill();
            m_pDriver->waitForFinished(5000);
        }
        m_pDriver.reset();
    }

    static constexpr int kAnswerMs = 240000;
    std::unique_ptr<QProcess> m_pDriver;
};

} // namespace qxtest
