#pragma once

#include <QStringList>
#include <memory>

#include "chart/pelmo1_doc_content.h"
#include "platform/frame/application.h"

class CMainFrame;
class CRecovery;
class CPelmo1View;

// The application: starts the program, owns the one document, the main
// frame and its view, and ends the program.
class CPelmo1App : public platform::Application {
 public:
  CPelmo1App();
  ~CPelmo1App() override;

  // Start-up; arguments are the program's command line without the program
  // name. False means the program ends at once.
  bool InitInstance(const QStringList& arguments);
  int ExitInstance();
  // Command 57664: the About box, modal over the main window.
  void OnShowAbout();
  // "Exportieren...": the year as CSV, the report as PDF, the chart as PNG
  // or SVG, in a file the user picks.
  void OnExport();

  CMainFrame* MainFrame() const { return m_frame.get(); }
  CPelmo1View* View() const { return m_view; }
  CRecovery* Recovery() const { return m_recovery.get(); }
  CPelmo1DocContent& Document() { return m_document; }
  // True once the start has done what waits for the main window's first
  // paint: the data folders and the question about recovery copies.
  bool IsStartFinished() const { return m_startFinished; }

  // The current window look: the command id of its "Stil" entry.
  unsigned m_nLookId = 0;

 private:
  // The rest of the start, once the main window has been painted.
  void FinishStart();

  CPelmo1DocContent m_document;
  std::unique_ptr<CMainFrame> m_frame;
  CPelmo1View* m_view = nullptr;
  // Watches the frame's document; goes before the frame.
  std::unique_ptr<CRecovery> m_recovery;
  bool m_startFinished = false;
};
