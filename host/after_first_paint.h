#pragma once

#include <QWidget>
#include <functional>

// Runs `action` once, from the event loop, after the first paint of anything
// inside `window`: for start-up work the first frame need not wait for. Not
// run when the window goes before it paints. Main thread only.
void afterFirstPaint(QWidget& window, std::function<void()> action);
