#pragma once

// Every message box of the program goes through ShowMessageBox, so that a test
// can answer them all in one place.

#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace platform {

// The answers, numbered as the program's texts and callers know them.
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

enum class MessageIcon { None, Information, Question, Warning };
enum class MessageButtons { Ok, YesNo, YesNoCancel };

struct MessageBoxRequest {
  std::string text;     // UTF-8, exactly as given
  std::string caption;  // UTF-8
  MessageIcon icon;
  MessageButtons buttons;
  QWidget* owner;
};

// Shows a modal message box owned by `owner` with German buttons ("OK",
// "&Ja", "&Nein", "Abbrechen") and the text as plain text, blanks and line
// feeds kept. Returns IDOK, IDYES, IDNO or IDCANCEL. Escape and the close box
// answer IDCANCEL, or IDNO where there is no cancel button.
int ShowMessageBox(QWidget* owner, std::string_view utf8Text, std::string_view utf8Caption,
                   MessageIcon icon, MessageButtons buttons);

// While a responder is set, no box is shown: the responder gets the request
// and its return value is the answer. An empty responder brings the boxes back.
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxResponder(MessageBoxResponder responder);

}  // namespace platform
