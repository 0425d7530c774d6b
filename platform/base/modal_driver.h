#pragma once

// Modal runs that a test can drive. Every modal dialog of the program (the
// dialogs, the message boxes that are really shown) runs through ExecModal.
// A test queues one driver per expected modal run; the run calls it once its
// window is shown, inside the modal loop, so the driver can type into the real
// widgets and press a button. Nested runs take the next driver in the queue.

#include <QDialog>
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

using ModalDriver = std::function<void(QDialog&)>;

// Queues a driver for the next modal run that has none yet.
void PushModalDriver(ModalDriver driver);
std::size_t PendingModalDrivers();
void ClearModalDrivers();

// A driver that returns while its dialog is still open has failed: the run
// closes the dialog as cancelled and reports it here (by default a warning).
// The same report comes for a modal run without a driver while drivers are
// required, instead of waiting for a person who never comes.
using ModalDriverFailureReporter = std::function<void(const std::string& message)>;
void SetModalDriverFailureReporter(ModalDriverFailureReporter reporter);
void SetModalDriversRequired(bool required);

// Runs the dialog modally, handing it to the next queued driver if there is
// one. Returns what QDialog::exec returns.
int ExecModal(QDialog& dialog);

}  // namespace platform
