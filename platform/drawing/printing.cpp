/*
 * Shows the print and page setup dialogs, prints a single page through a PainterCanvas, and owns
 * one printer shared by the whole process. A responder set by a test answers both kinds of dialog
 * in place of the real ones. The shared printer is created on first use at high resolution and
 * deleted by a Qt post routine, so it goes before the application object.
 */
#include "platform/drawing/printing.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>
#include <utility>

#include "platform/base/modal_driver.h"
#include "platform/drawing/canvas.h"

namespace platform {

namespace {

// Empty until SetPrintDialogResponder is called; an empty std::function tests false, so
// DoPrintDialog then shows the real dialogs.
PrintDialogResponder& Responder() {
  static PrintDialogResponder responder;
  return responder;
}

QPrinter*& SharedPrinter() {
  static QPrinter* printer = nullptr;
  return printer;
}

// The printer must go before the application object: Qt's print support
// plugin lives no longer than that.
void DeleteSharedPrinter() {
  delete SharedPrinter();
  SharedPrinter() = nullptr;
}

}  // namespace

void SetPrintDialogResponder(PrintDialogResponder responder) {
  Responder() = std::move(responder);
}

bool DoPrintDialog(QWidget* owner, QPrinter& printer, PrintDialogKind kind) {
  if (Responder()) return Responder()(printer, kind);
  if (kind == PrintDialogKind::Setup) {
    QPageSetupDialog dialog(&printer, owner);
    return ExecModal(dialog) == QDialog::Accepted;
  }
  QPrintDialog dialog(&printer, owner);
  return ExecModal(dialog) == QDialog::Accepted;
}

void DrawPrinterPage(QPainter& painter, const QPrinter& printer, const PageDrawer& draw) {
  const QSize printableArea(printer.width(), printer.height());
  // The canvas is destroyed when this function returns, so the painter's saved state is restored
  // before PrintOnePage calls painter.end().
  PainterCanvas canvas(painter);
  draw(canvas, printableArea);
}

bool PrintOnePage(QPrinter& printer, const QString& docName, const PageDrawer& draw) {
  printer.setDocName(docName);
  // One page, whatever range the dialog offered.
  printer.setPrintRange(QPrinter::AllPages);
  QPainter painter;
  // If begin fails, nothing is drawn and false is returned, but the output file name below is
  // still cleared.
  const bool started = painter.begin(&printer);
  if (started) {
    DrawPrinterPage(painter, printer, draw);
    painter.end();
  }
  // A file chosen in the dialog is for this one job.
  if (&printer == SharedPrinter() && !printer.outputFileName().isEmpty()) {
    printer.setOutputFileName(QString());
  }
  return started;
}

QPrinter& ApplicationPrinter() {
  QPrinter*& printer = SharedPrinter();
  if (printer == nullptr) {
    printer = new QPrinter(QPrinter::HighResolution);
    // Registered only once; ResetApplicationPrinter swaps the object behind the same pointer, so
    // the post routine deletes whichever printer is current.
    qAddPostRoutine(&DeleteSharedPrinter);
  }
  return *printer;
}

void ResetApplicationPrinter() {
  QPrinter*& printer = SharedPrinter();
  // Before first use there is nothing to forget; the next ApplicationPrinter call creates the
  // printer.
  if (printer == nullptr) return;
  delete printer;
  printer = new QPrinter(QPrinter::HighResolution);
}

}  // namespace platform
