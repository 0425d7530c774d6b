/*
 * Turns SIGTERM and SIGHUP into the Qt signal terminationRequested. The handler writes a byte into
 * one end of a socket pair shared by the process, and a QSocketNotifier on the other end wakes the
 * event loop, which drains the bytes and emits. Because the pair is global, only the first
 * instance installs handlers; later ones stay inactive.
 */
#include "app/termination_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace {

// [0] is written by the handler, [1] read by the event loop.
int g_socketPair[2] = {-1, -1};

void OnTerminationSignal(int) {
  // errno is saved and restored because write may change it in the middle of the code that the
  // signal interrupted.
  const int savedErrno = errno;
  const char byte = 1;
  // A full socket already holds a request; nothing more to say.
  [[maybe_unused]] const ssize_t written = ::write(g_socketPair[0], &byte, 1);
  errno = savedErrno;
}

}  // namespace

CTerminationSignals::CTerminationSignals(QObject* parent) : QObject(parent) {
  if (g_socketPair[0] != -1) return;  // another instance has them
  // Nonblocking ends keep the handler from blocking on a full socket and let the read loop stop
  // once the socket is drained.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_socketPair) != 0) {
    g_socketPair[0] = g_socketPair[1] = -1;
    return;
  }
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // If the second install fails, the first one is undone, so that no handler is left writing into
  // closed sockets.
  if (::sigaction(SIGTERM, &action, &m_previousTerm) != 0 ||
      ::sigaction(SIGHUP, &action, &m_previousHangUp) != 0) {
    ::sigaction(SIGTERM, &m_previousTerm, nullptr);
    ::close(g_socketPair[0]);
    ::close(g_socketPair[1]);
    g_socketPair[0] = g_socketPair[1] = -1;
    return;
  }
  m_notifier = new QSocketNotifier(g_socketPair[1], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, [this] { OnReadable(); });
}

CTerminationSignals::~CTerminationSignals() {
  if (m_notifier == nullptr) return;
  ::sigaction(SIGTERM, &m_previousTerm, nullptr);
  ::sigaction(SIGHUP, &m_previousHangUp, nullptr);
  delete m_notifier;
  ::close(g_socketPair[0]);
  ::close(g_socketPair[1]);
  g_socketPair[0] = g_socketPair[1] = -1;
}

void CTerminationSignals::OnReadable() {
  char bytes[16];
  bool requested = false;
  while (::read(g_socketPair[1], bytes, sizeof bytes) > 0) requested = true;
  if (requested) emit terminationRequested();
}
