/*
 * The base widget for a frame's document view. It paints OnDraw over a white background, and it
 * prints or previews one page drawn by OnPrint, which draws OnDraw by default. OnFilePrint returns
 * when the print dialog is cancelled and otherwise goes on as OnFilePrintDirect.
 */
#include "platform/frame/view.h"

#include <QPainter>
#include <QPrinter>

#include "platform/drawing/canvas.h"
#include "platform/drawing/printing.h"
#include "platform/frame/frame_window.h"

namespace platform {

View::View(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole rect white, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void View::OnInitialUpdate() {
  update();
}

void View::InvalidateAndUpdate() {
  repaint();
}

void View::EnableStandardPrintCommands(int printId, int printDirectId) {
  OnCommand(printId, [this] { OnFilePrint(); });
  OnCommand(printDirectId, [this] { OnFilePrintDirect(); });
}

void View::OnFilePrint() {
  if (!DoPrintDialog(this, ApplicationPrinter(), PrintDialogKind::Print)) return;
  OnFilePrintDirect();
}

void View::OnFilePrintDirect() {
  // Without a parent frame, the print job gets an empty document name.
  const QString docName = m_frame != nullptr ? m_frame->GetTitle() : QString();
  PrintOnePage(ApplicationPrinter(), docName,
               [this](Canvas& dc, QSize printableArea) { OnPrint(dc, printableArea); });
}

void View::OnFilePrintPreview() {
  // The preview lives in the frame, so there is no preview without a parent frame.
  if (m_frame == nullptr) return;
  // Qt's own print button in the preview prints under this name too.
  ApplicationPrinter().setDocName(m_frame->GetTitle());
  m_frame->ShowPrintPreview(ApplicationPrinter(), [this](Canvas& dc, QSize printableArea) {
    OnPrint(dc, printableArea);
  });
}

void View::OnPrint(Canvas& dc, QSize) {
  OnDraw(dc);
}

void View::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PainterCanvas canvas(painter);
  OnDraw(canvas);
}

}  // namespace platform
