#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/message_box.h"

namespace testsupport {

// Answers every message box while it lives and keeps what was asked. The
// answers come from a queue; when it is empty the answer is IDOK.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  void QueueAnswer(int answer) { m_answers.push_back(answer); }
  // Runs while a request is being answered, before the answer is given (a
  // test can act while the box would be open).
  void OnRequest(std::function<void(const platform::MessageBoxRequest&)> action) {
    m_onRequest = std::move(action);
  }

  const std::vector<platform::MessageBoxRequest>& requests() const { return m_requests; }
  std::vector<std::string> texts() const;
  std::vector<std::string> captions() const;
  void clear() { m_requests.clear(); }

 private:
  std::vector<platform::MessageBoxRequest> m_requests;
  std::deque<int> m_answers;
  std::function<void(const platform::MessageBoxRequest&)> m_onRequest;
};

}  // namespace testsupport
