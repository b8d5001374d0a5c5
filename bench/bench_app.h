// The real application the widget benchmarks play in: its main window, its view's widget, and the
// play runner's quiet surroundings (timers by hand, sounds recorded, dialogs answered from a queue).
#pragma once

#include "shell/pamuri_app.h"

namespace pamuri::bench {

CPamuriApp& benchApp();

// Delivers what the last event asked for: posted events, the paint, the flush to the screen.
inline void flushScreen() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace pamuri::bench
