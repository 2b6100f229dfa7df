// The application publishes its preferences to the process-wide settings
// (a cleared store starts at the basic skill level, whose menus lack many
// commands): a test that changes them keeps one of these, and the tests
// after it get back the settings they had.
#pragma once

#include "common/Globals.h"

namespace qxtest {

class KeepAppSettings
{
public:
    KeepAppSettings() : m_saved(QxApp()) {}
    ~KeepAppSettings() { QxApp() = m_saved; }
    KeepAppSettings(const KeepAppSettings&) = delete;
    KeepAppSettings& operator=(const KeepAppSettings&) = delete;

private:
    QxAppSettings m_saved;
};

} // namespace qxtest
