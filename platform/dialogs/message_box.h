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
// Choice: two buttons with the caller's own texts (ShowChoiceBox).
// YesNoKeep: "Ja" and "Nein" with "Nein" the default, for a question whose
// "Ja" replaces or removes what is stored: one Enter keeps it.
enum class MessageButtons { Ok, YesNo, YesNoCancel, Choice, YesNoKeep };

struct MessageBoxRequest {
  std::string text;     // UTF-8, exactly as given
  std::string caption;  // UTF-8
  MessageIcon icon;
  MessageButtons buttons;
  QWidget* owner;
  // The two button texts of a Choice box; empty otherwise.
  std::string yesText;
  std::string noText;
};

// Shows a modal message box owned by `owner` with German buttons ("OK",
// "&Ja", "&Nein", "Abbrechen") and the text as plain text, blanks and line
// feeds kept. Returns IDOK, IDYES, IDNO or IDCANCEL. Escape and the close box
// answer IDCANCEL, or IDNO where there is no cancel button.
int ShowMessageBox(QWidget* owner, std::string_view utf8Text, std::string_view utf8Caption,
                   MessageIcon icon, MessageButtons buttons);

// A box that asks for one of two choices named by the caller, the first the
// default: answers IDYES for the first, IDNO for the second. Escape and the
// close box do nothing, as neither choice is a harmless way out; a run that
// ends without a choice (a driver that gave up) answers IDCANCEL.
int ShowChoiceBox(QWidget* owner, std::string_view utf8Text, std::string_view utf8Caption,
                  MessageIcon icon, std::string_view utf8YesText, std::string_view utf8NoText);

// While a responder is set, no box is shown: the responder gets the request
// and its return value is the answer. An empty responder brings the boxes back.
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxResponder(MessageBoxResponder responder);

}  // namespace platform
