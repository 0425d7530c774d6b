#pragma once

// Work that the first picture of a window does not need waits until that
// picture is on the screen: the start shows its window as early as it can.

#include <functional>

class QWidget;

// Runs `work` once, as soon as control returns to the event loop after the
// widget's first paint (the painted picture has then been handed to the
// screen). Should the widget not be painted within `latestMs` (a window
// entirely covered by another one), the work runs then all the same.
void AfterFirstPaint(QWidget* widget, std::function<void()> work, int latestMs = 1000);
