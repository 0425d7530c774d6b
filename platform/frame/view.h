#pragma once

#include <QSize>
#include <QWidget>

#include "platform/frame/command_target.h"

namespace platform {

class Canvas;
class FrameWindow;

// The one view of a frame: a widget that draws through a Canvas and serves
// the commands that reach it first.
class View : public QWidget, public CommandTarget {
  Q_OBJECT

 public:
  explicit View(QWidget* parent = nullptr);

  // Called after every new document and every successful open.
  virtual void OnInitialUpdate();
  // Draws the contents; the background has been erased to white.
  virtual void OnDraw(Canvas& dc) = 0;

  FrameWindow* GetParentFrame() const { return m_frame; }
  void SetParentFrame(FrameWindow* frame) { m_frame = frame; }

  // Invalidates the whole view and repaints it before returning.
  void InvalidateAndUpdate();

  // The standard print of the view: one page drawn by OnPrint, in a job
  // named after the document. With the print dialog, without it on the
  // shared printer, or as a print preview in the frame.
  void OnFilePrint();
  void OnFilePrintDirect();
  void OnFilePrintPreview();
  // Draws a printed or previewed page; printableArea is the page's printable
  // area in device units. Draws OnDraw unless a view knows better.
  virtual void OnPrint(Canvas& dc, QSize printableArea);

 protected:
  // The print commands with and without the dialog reach OnFilePrint and
  // OnFilePrintDirect.
  void EnableStandardPrintCommands(int printId, int printDirectId);
  void paintEvent(QPaintEvent* event) override;

 private:
  FrameWindow* m_frame = nullptr;
};

}  // namespace platform
