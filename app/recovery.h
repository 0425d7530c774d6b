#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>

#include "app/termination_signals.h"

namespace platform {
class DocumentContent;
class FrameWindow;
}  // namespace platform

class CRecovery;
bool FireRecoveryTimerForTesting(CRecovery& recovery);

// Keeps a recovery copy of the modified year, so that an abnormal end (a
// crash, a power cut, a killed program) does not lose it: every two minutes
// while the document is modified, and when the session ends the program by
// SIGTERM or SIGHUP. Saving the year, "Nein" at the save prompt, a new or
// opened document and a clean end remove the copy. At the next start the
// copies of programs that ended abnormally are offered for restoring.
class CRecovery : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 2 * 60 * 1000;

  CRecovery(platform::FrameWindow& frame, platform::DocumentContent& document,
            QObject* parent = nullptr);
  ~CRecovery() override;

  // Asks about each copy left by a program that ended abnormally, newest
  // first, until one is restored or the question goes unanswered. With no
  // copies this is one look into a folder.
  void OfferLeftoverCopies();
  // The program ends cleanly: its copy goes, unless a termination signal
  // asked to keep it for the next start.
  void OnCleanExit();

  // This program's own copy (it exists only while there is something to keep).
  const std::filesystem::path& CopyPath() const { return m_copyPath; }
  bool IsTimerRunning() const { return m_timerRunning; }

 private:
  friend bool FireRecoveryTimerForTesting(CRecovery& recovery);

  void OnModifiedChanged(bool modified);
  void OnTerminationRequested();
  bool WriteCopy();
  void RemoveCopy();

  platform::FrameWindow& m_frame;
  platform::DocumentContent& m_document;
  std::filesystem::path m_folder;
  std::filesystem::path m_copyPath;
  QTimer m_timer;
  bool m_timerRunning = false;
  bool m_keepCopy = false;
  CTerminationSignals m_signals;
};
