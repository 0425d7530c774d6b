/*
 * Keeps one process-wide queue of test drivers and hands each modal run the front one. ExecModal
 * posts a zero-delay callback on the dialog before entering exec, so the driver runs inside the
 * modal loop. When no driver was queued, or the driver left the dialog visible, the callback
 * reports and cancels the dialog. With an empty queue and drivers not required, exec runs
 * untouched for a person.
 */
#include "platform/base/modal_driver.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <deque>
#include <utility>

namespace platform {

namespace {

struct DriverState {
  std::deque<ModalDriver> queue;
  ModalDriverFailureReporter reporter;
  bool required = false;
};

// A function-local static, so the queue, reporter and flag are shared by every call in the
// process.
DriverState& State() {
  static DriverState state;
  return state;
}

void Report(const std::string& message) {
  if (State().reporter) {
    State().reporter(message);
  } else {
    qWarning("%s", message.c_str());
  }
}

std::string Describe(const QDialog& dialog) {
  return QStringLiteral("\"%1\"").arg(dialog.windowTitle()).toStdString();
}

}  // namespace

void PushModalDriver(ModalDriver driver) {
  State().queue.push_back(std::move(driver));
}

std::size_t PendingModalDrivers() {
  return State().queue.size();
}

void ClearModalDrivers() {
  State().queue.clear();
}

void SetModalDriverFailureReporter(ModalDriverFailureReporter reporter) {
  State().reporter = std::move(reporter);
}

void SetModalDriversRequired(bool required) {
  State().required = required;
}

int ExecModal(QDialog& dialog) {
  DriverState& state = State();
  if (state.queue.empty() && !state.required) return dialog.exec();

  // An empty driver here means drivers are required but none is queued; the callback then reports
  // and cancels.
  ModalDriver driver;
  if (!state.queue.empty()) {
    driver = std::move(state.queue.front());
    state.queue.pop_front();
  }
  // The QPointer turns null if the dialog is deleted during processEvents or the driver, so each
  // later step checks it before use.
  QPointer<QDialog> guard(&dialog);
  // Posted now, delivered by the modal loop once the window is shown.
  QTimer::singleShot(0, &dialog, [guard, driver = std::move(driver)]() {
    if (!driver) {
      Report("modal dialog " + Describe(*guard) + " opened without a driver; cancelled");
    } else {
      // A person sees the dialog in front, with the keyboard focus in it.
      guard->activateWindow();
      QCoreApplication::processEvents();
      if (!guard) return;
      driver(*guard);
      if (!guard || !guard->isVisible()) return;
      Report("the driver left modal dialog " + Describe(*guard) + " open; cancelled");
    }
    // Reached only on failure: a driver that closed or deleted the dialog has returned already.
    if (guard) guard->done(QDialog::Rejected);
  });
  return dialog.exec();
}

}  // namespace platform
