#include "app/recovery.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "app/recovery_testing.h"
#include "platform/dialogs/message_box.h"
#include "platform/frame/document.h"
#include "platform/frame/frame_window.h"
#include "record/recovery_copy.h"
#include "record/safe_file.h"

namespace fs = std::filesystem;

namespace {

const char kCaption[] = "Wiederherstellung...";
const char kOfferForFile[] =
    "Wattimo wurde nicht ordnungsgemäß beendet.\n"
    "\n"
    "Für die Datei\n"
    "%1\n"
    "gibt es eine Wiederherstellungskopie vom %2 um %3 Uhr.\n"
    "\n"
    "Soll das Jahr wiederhergestellt werden?";
const char kOfferUntitled[] =
    "Wattimo wurde nicht ordnungsgemäß beendet.\n"
    "\n"
    "Für das unbenannte Jahr gibt es eine Wiederherstellungskopie\n"
    "vom %2 um %3 Uhr.\n"
    "\n"
    "Soll das Jahr wiederhergestellt werden?";
const char kRestore[] = "Wiederherstellen";
const char kDiscard[] = "Verwerfen";

// A damaged copy is reported as a damaged file is, under the program's title.
const char kAppTitle[] = "Pelmo1";
const char kUnexpectedFormat[] = "Unerwartetes Dateiformat.";
const char kOpenFailed[] = "Fehler beim Öffnen des Dokuments.";

// Tests shorten the interval so that a copy exists before they kill the program.
const char kIntervalVariable[] = "WATTIMO_RECOVERY_INTERVAL_MS";

bool g_timerOnDemandOnly = false;
std::function<void()>& TerminationQuit() {
  static std::function<void()> quit;
  return quit;
}

QDateTime LocalTimeOf(fs::file_time_type written) {
  const auto system = std::chrono::file_clock::to_sys(written);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
  return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms));
}

QString OfferText(const std::string& documentPath, fs::file_time_type written) {
  const QDateTime time = LocalTimeOf(written);
  QString text = QString::fromUtf8(documentPath.empty() ? kOfferUntitled : kOfferForFile);
  if (!documentPath.empty()) {
    text = text.arg(QDir::toNativeSeparators(QFile::decodeName(documentPath.c_str())));
  }
  // Numbers only: the same in every locale.
  return text.arg(time.toString(QStringLiteral("dd.MM.yyyy")),
                  time.toString(QStringLiteral("HH:mm")));
}

int RecoveryInterval() {
  bool ok = false;
  const int interval = qEnvironmentVariableIntValue(kIntervalVariable, &ok);
  return ok && interval > 0 ? interval : CRecovery::kIntervalMs;
}

}  // namespace

CRecovery::CRecovery(platform::FrameWindow& frame, platform::DocumentContent& document,
                     QObject* parent)
    : QObject(parent),
      m_frame(frame),
      m_document(document),
      m_folder(RecoveryFolderFromEnvironment()),
      m_copyPath(RecoveryCopyPath(m_folder, static_cast<long>(::getpid()))) {
  m_timer.setInterval(RecoveryInterval());
  connect(&m_timer, &QTimer::timeout, this, [this] { WriteCopy(); });
  connect(&m_frame, &platform::FrameWindow::modifiedChanged, this,
          [this](bool modified) { OnModifiedChanged(modified); });
  connect(&m_frame, &platform::FrameWindow::changesDiscarded, this, [this] { RemoveCopy(); });
  connect(&m_signals, &CTerminationSignals::terminationRequested, this,
          [this] { OnTerminationRequested(); });
  if (m_frame.IsModified()) OnModifiedChanged(true);
}

CRecovery::~CRecovery() = default;

void CRecovery::OnModifiedChanged(bool modified) {
  m_timerRunning = modified;
  if (modified) {
    if (!g_timerOnDemandOnly) m_timer.start();
    return;
  }
  m_timer.stop();
  RemoveCopy();
}

bool CRecovery::WriteCopy() {
  const std::string bytes = m_document.Store();
  return WriteRecoveryCopy(m_copyPath, QFile::encodeName(m_frame.GetPathName()).toStdString(),
                           bytes);
}

void CRecovery::RemoveCopy() {
  std::error_code ignored;
  fs::remove(m_copyPath, ignored);
}

void CRecovery::OnCleanExit() {
  m_timer.stop();
  m_timerRunning = false;
  if (!m_keepCopy) RemoveCopy();
}

void CRecovery::OnTerminationRequested() {
  // Nobody is there to answer a save prompt: the year goes into the copy,
  // which the next start offers.
  if (m_frame.IsModified()) m_keepCopy = WriteCopy();
  if (TerminationQuit()) {
    TerminationQuit()();
  } else {
    // Leaves every event loop, modal ones included, without closing the
    // window: closing would ask about saving.
    QCoreApplication::exit(0);
  }
}

void CRecovery::OfferLeftoverCopies() {
  // Nothing has been written yet, so a copy under this program's own id is
  // an earlier program's: after a power cut the same ids come round again.
  const long ownPid = static_cast<long>(::getpid());
  const auto running = [ownPid](long pid) {
    return pid != ownPid && IsRunningInstanceOfThisProgram(pid);
  };
  for (const LeftoverCopy& leftover : FindLeftoverCopies(m_folder, running)) {
    const std::optional<std::string> bytes = ReadWholeFile(leftover.path);
    if (!bytes) continue;  // unreadable now; perhaps at the next start
    RecoveryCopy copy;
    const LoadResult read = ReadRecoveryCopy(*bytes, copy);
    std::error_code error;
    if (read != LoadResult::Ok) {
      // Never loaded half: the copy is reported like a damaged file and goes.
      platform::ShowMessageBox(
          &m_frame, read == LoadResult::UnexpectedFormat ? kUnexpectedFormat : kOpenFailed,
          kAppTitle, platform::MessageIcon::Warning, platform::MessageButtons::Ok);
      fs::remove(leftover.path, error);
      continue;
    }
    const int answer = platform::ShowChoiceBox(
        &m_frame, OfferText(copy.documentPath, leftover.written).toStdString(), kCaption,
        platform::MessageIcon::Question, kRestore, kDiscard);
    if (answer == platform::IDNO) {
      fs::remove(leftover.path, error);
      continue;
    }
    if (answer != platform::IDYES) return;  // no choice made: asked again next time
    if (!m_frame.OpenRecoveredDocument(copy.kwhBytes,
                                       QFile::decodeName(copy.documentPath.c_str()))) {
      return;
    }
    // The restored year is this program's unsaved year now: the copy becomes
    // its own, so that it is never without one.
    fs::rename(leftover.path, m_copyPath, error);
    if (error) {
      WriteCopy();
      fs::remove(leftover.path, error);
    }
    return;
  }
}

bool FireRecoveryTimerForTesting(CRecovery& recovery) {
  if (!recovery.m_timerRunning) return false;
  recovery.WriteCopy();
  return true;
}

void SetRecoveryTimerOnDemandOnlyForTesting(bool onDemandOnly) {
  g_timerOnDemandOnly = onDemandOnly;
}

void SetTerminationQuitForTesting(std::function<void()> quit) {
  TerminationQuit() = std::move(quit);
}
