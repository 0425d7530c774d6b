#pragma once

// Where the start spends its time, for the start-up benchmark: with the
// environment variable WATTIMO_STARTUP_TRACE naming a file ("-" for the
// error output), every step of the start appends one line
//   MONOTONIC_MS STEP
// (the clock the benchmark measures the launch with, in milliseconds).
// Without the variable a mark costs one test of a flag.

class QWidget;

namespace startup_trace {

// Reads the variable once; main calls it first thing.
void Begin();
bool Enabled();
void Mark(const char* step);
// Marks `step` when the widget receives its first paint event.
void MarkFirstPaint(QWidget* widget, const char* step);

}  // namespace startup_trace
