#pragma once

// Screen readers cannot read a drawing: the chart view tells them what it
// shows, as a text of the totals and of every month with data.

#include <QString>

class CPelmo1View;

// The text a screen reader gets as the chart's description.
QString ChartDescription(const CPelmo1View& view);

// Makes the chart view known to Qt's accessibility (once per process).
void InstallChartAccessibility();
