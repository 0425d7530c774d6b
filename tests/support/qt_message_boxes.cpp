/*
 * Routes every message box to a responder while the recorder lives: each request is logged, the
 * hook runs, then the next queued answer is popped, or IDOK once the queue is empty. The
 * destructor installs an empty responder.
 */
#include "tests/support/qt_message_boxes.h"

namespace testsupport {

MessageBoxRecorder::MessageBoxRecorder() {
  platform::SetMessageBoxResponder([this](const platform::MessageBoxRequest& request) {
    m_requests.push_back(request);
    // The hook runs before the queue is read, so an answer it queues is used for this same
    // request.
    if (m_onRequest) m_onRequest(request);
    if (m_answers.empty()) return static_cast<int>(platform::IDOK);
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  });
}

MessageBoxRecorder::~MessageBoxRecorder() {
  platform::SetMessageBoxResponder({});
}

std::vector<std::string> MessageBoxRecorder::texts() const {
  std::vector<std::string> result;
  for (const auto& request : m_requests) result.push_back(request.text);
  return result;
}

std::vector<std::string> MessageBoxRecorder::captions() const {
  std::vector<std::string> result;
  for (const auto& request : m_requests) result.push_back(request.caption);
  return result;
}

}  // namespace testsupport
