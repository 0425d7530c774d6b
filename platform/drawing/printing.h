#pragma once

// Printing through Qt: the print dialog, the page setup, one page drawn
// through a Canvas on a printer, and the printer that the standard print,
// its preview and the printer setup share for the whole run.

#include <QSize>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace platform {

class Canvas;

enum class PrintDialogKind {
  Print,  // Qt's print dialog: printer, pages, copies; "Drucken" confirms
  Setup,  // Qt's page setup of the printer: paper, orientation, margins
};

// Shows the dialog modally for printer, which takes the user's choices when
// the dialog is confirmed. False when it was cancelled or closed.
bool DoPrintDialog(QWidget* owner, QPrinter& printer, PrintDialogKind kind);

// Tests answer print dialogs without showing them: the responder gets the
// printer as the dialog would show it, may change it (another printer, an
// output file) and returns whether the dialog was confirmed. An empty
// responder brings the real dialogs back.
using PrintDialogResponder = std::function<bool(QPrinter& printer, PrintDialogKind kind)>;
void SetPrintDialogResponder(PrintDialogResponder responder);

// Draws one page. dc starts as a fresh canvas on the page's printable area;
// printableArea is its size in device units.
using PageDrawer = std::function<void(Canvas& dc, QSize printableArea)>;

// Prints exactly one page in a job called docName. False when the job could
// not be started: then nothing is printed. Nothing is ever reported to the
// user; a printer that refuses the job later is the print system's business.
bool PrintOnePage(QPrinter& printer, const QString& docName, const PageDrawer& draw);

// Draws one page with a painter that is already active on printer (a page of
// the print preview).
void DrawPrinterPage(QPainter& painter, const QPrinter& printer, const PageDrawer& draw);

// The shared printer: the system's default printer at high resolution until
// a dialog chooses otherwise. A printout to a file chosen in the print
// dialog goes to that file once; the next job goes to the printer again.
QPrinter& ApplicationPrinter();
// Forgets every choice made so far (a fresh run, or a test).
void ResetApplicationPrinter();

}  // namespace platform
