#include "app/pelmo1_app.h"

#include <QScreen>

#include "app/about_dlg.h"
#include "app/after_first_paint.h"
#include "app/main_frame.h"
#include "app/recovery.h"
#include "app/splash_wnd.h"
#include "app/startup_trace.h"
#include "chart/pelmo1_view.h"
#include "platform/dialogs/dialog.h"
#include "record/codec1252.h"
#include "resources/dialog_templates.h"
#include "resources/resource.h"

CPelmo1App::CPelmo1App()
    : platform::Application(QStringLiteral("PelmoKWHNEU"), QStringLiteral("Pelmo1")) {
  EnableStandardFileCommands(ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_MRU_FILE1, ID_APP_EXIT);
  EnablePrintSetupCommand(ID_FILE_PRINT_SETUP);
  OnCommand(ID_APP_ABOUT, [this] { OnShowAbout(); });
  OnCommand(ID_EXPORT, [this] { OnExport(); });
}

CPelmo1App::~CPelmo1App() = default;

bool CPelmo1App::InitInstance(const QStringList& arguments) {
  resources::InstallDialogTemplates();
  // Every text typed into a dialog must fit the files' code page.
  platform::SetControlTextFilter(&KeepCp1252);
  startup_trace::Mark("dialog templates");

  // The view's first initial update greets with the splash window.
  CPelmo1View::s_showSplash = [](QWidget* owner) {
    startup_trace::Mark("initial update");
    if (CSplashWnd::ShowSplash(owner)) startup_trace::MarkFirstPaint(g_pSplash, "splash painted");
    startup_trace::Mark("splash shown");
  };

  // The single document template: document, frame and view.
  m_frame = std::make_unique<CMainFrame>(m_document, Settings(), m_nLookId);
  startup_trace::Mark("main frame");
  m_view = new CPelmo1View(&m_document.Doc());
  m_frame->SetView(m_view);
  m_frame->SetApplicationTarget(this);
  SetMainFrame(m_frame.get());
  startup_trace::Mark("view");
  startup_trace::MarkFirstPaint(m_view, "chart painted");

  // The shell command: a new document, or the one named on the command line.
  const bool ready = arguments.isEmpty() ? m_frame->OnFileNew()
                                         : m_frame->OpenDocumentFile(arguments.constFirst());
  if (!ready) return false;
  startup_trace::Mark("document");

  // Without a window manager "maximized" means nothing; the frame then
  // covers the screen's available area itself.
  if (const QScreen* screen = m_frame->screen()) m_frame->setGeometry(screen->availableGeometry());
  m_frame->showMaximized();
  startup_trace::Mark("main window shown");

  // Nothing that the first picture does not need comes before it: the data
  // folders, the recovery copies' watch and the question about a year that
  // an abnormal end left behind follow right after it, the question modal
  // over the painted window, before anything can be typed into the year.
  AfterFirstPaint(m_view, [this] { FinishStart(); });
  return true;
}

void CPelmo1App::FinishStart() {
  startup_trace::Mark("first paint done");
  m_view->PrepareFolders();
  startup_trace::Mark("data folders");
  m_recovery = std::make_unique<CRecovery>(*m_frame, m_document);
  startup_trace::Mark("recovery watch");
  m_recovery->OfferLeftoverCopies();
  startup_trace::Mark("recovery scan");
  m_startFinished = true;
}

void CPelmo1App::OnShowAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal(m_frame.get());
}

int CPelmo1App::ExitInstance() {
  if (m_recovery) m_recovery->OnCleanExit();
  m_recovery.reset();
  m_frame.reset();
  return 0;
}
