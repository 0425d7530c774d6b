#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

// SIGTERM and SIGHUP (the session ends, the machine shuts down) arrive as a
// Qt signal in the event loop. The signal handler itself only writes one
// byte into a socket pair, which is all that is safe inside a handler; the
// event loop reads it and does the real work. One instance at a time; it
// puts the previous handlers back when it goes.
class CTerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit CTerminationSignals(QObject* parent = nullptr);
  ~CTerminationSignals() override;

  // False when the handlers could not be installed (the program then simply
  // ends as it always did on these signals).
  bool IsActive() const { return m_notifier != nullptr; }

 signals:
  void terminationRequested();

 private:
  void OnReadable();

  QSocketNotifier* m_notifier = nullptr;
  struct sigaction m_previousTerm {};
  struct sigaction m_previousHangUp {};
};
