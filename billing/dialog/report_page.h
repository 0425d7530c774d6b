#pragma once

// What the printed bill pages share: the head of the page (the title in
// blue, then the date and the time of printing) and the way to the printer
// (the print dialog, then one page stamped with the local time of now).

#include <QWidget>
#include <ctime>
#include <functional>
#include <string>

#include "platform/drawing/canvas.h"

// The body text of a printed bill page; the head leaves it selected.
extern const platform::FontSpec kReportBodyFont;

// Sets the 0.1 mm mapping and draws the title and the date and time of
// localTime at the top left of the printable area. Leaves the body font,
// black text on a transparent background and baseline alignment selected.
void DrawReportHead(platform::Canvas& dc, const std::string& title, const std::tm& localTime);

// Shows the print dialog for parent and, when it is confirmed, prints one
// page drawn by draw with the local time of now. Nothing is printed when
// the dialog is cancelled.
using ReportPageDrawer = std::function<void(platform::Canvas& dc, const std::tm& localTime)>;
void PrintReportPage(QWidget* parent, const ReportPageDrawer& draw);
