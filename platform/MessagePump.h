// Letting waiting window messages through during a long operation on the
// user-interface thread.
#pragma once

#include "platform/WinTypes.h"

// Handles the messages (events) that are waiting now, without waiting for
// more. FALSE when the application is quitting (nothing is handled then).
BOOL QxPumpWaitingMessages();
