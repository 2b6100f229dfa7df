// Plays exported movies in the independent player (tests/player/play.mjs:
// the npm web build of the SWF player in headless Chromium), all in one run.
// Each movie's pictures of the chosen frames and its trace lines go to the
// output folder as the script describes them (<name>.json, <name>-fN.png).
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>
#include <string>
#include <vector>

namespace qxtest {

// frames: the frame list of every movie ("1,3,5"); bFrameClock: the
// player's timer follows the frames (--clock frames); renderer: the
// player's renderer for every movie ("canvas"), empty for its default. The
// answer is empty when the run finished well, else what went wrong with
// what the run said.
inline std::string PlayInPlayer(const std::vector<std::string>& movies, const std::string& frames,
                                const std::string& outFolder, bool bFrameClock = false,
                                const std::string& renderer = std::string())
{
    QStringList arguments{QString::fromStdString(std::string(QX_SOURCE_DIR) + "/tests/player/play.mjs"), "--out",
                          QString::fromStdString(outFolder), "--browser", "/usr/bin/chromium"};
    if (bFrameClock)
        arguments << "--clock" << "frames";
    for (const std::string& movie : movies)
    {
        arguments << "--movie" << QString::fromStdString(movie) << "--frames" << QString::fromStdString(frames);
        if (!renderer.empty())
            arguments << "--renderer" << QString::fromStdString(renderer);
    }
    QProcess player;
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(QStandardPaths::findExecutable("node"), arguments);
    if (!player.waitForStarted(10000))
        return "node did not start";
    if (!player.waitForFinished(300000)) {
        player.kill();
        return "the player did not finish: " + player.readAll().toStdString();
    }
    const std::string said = player.readAll().toStdString();
    if (player.exitStatus() != QProcess::NormalExit || player.exitCode() != 0)
        return "the player failed: " + said;
    // A browser that went away is played again once; the test's output
    // says so.
    if (said.find("in a new browser") != std::string::npos || said.find("starting a new one") != std::string::npos)
        std::fprintf(stderr, "[player] %s", said.c_str());
    return std::string();
}

} // namespace qxtest
