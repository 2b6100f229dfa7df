// Loads a page in headless Chromium as a visitor does (tests/html5/load_page.mjs)
// and returns its report: one JSON line with the console and script errors
// of the load and the answer of a check expression; "" when chromium or node
// is missing.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <filesystem>
#include <string>

namespace qxtest {

inline std::string LoadPageInChromium(const std::filesystem::path& page, const std::string& check)
{
    const std::string node = QStandardPaths::findExecutable("node").toStdString();
    if (!std::filesystem::exists("/usr/bin/chromium") || node.empty())
        return std::string();
    const QStringList arguments = {QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/html5/load_page.mjs"),
                                   "/usr/bin/chromium", QString::fromStdString(page.string()),
                                   QString::fromStdString(check), "-"};
    QProcess run;
    run.start(QString::fromStdString(node), arguments);
    if (!run.waitForFinished(90000))
        return "load_page.mjs did not finish";
    return run.readAllStandardOutput().toStdString() + run.readAllStandardError().toStdString();
}

} // namespace qxtest
