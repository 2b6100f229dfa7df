// The command ids of the framework's document commands: the File menu's
// New, Open, Close, Save and Save As, the recent-file entries and Exit.
// The application object handles New, Open, the recent files and Exit; the
// document handles Close, Save and Save As (see WinApp.h and Document.h).
#pragma once

#include "platform/WinTypes.h"

constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
// The recent-file entries, first (most recent) to sixteenth.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;
constexpr UINT ID_APP_EXIT = 57665;
