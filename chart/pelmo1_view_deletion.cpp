// Deleting one month from the chart and the document.

#include "chart/pelmo1_view.h"
#include "platform/dialogs/message_box.h"
#include "record/months.h"

namespace {

// Builds the delete question for one month; kMonthNames is indexed directly, so the month must lie
// in 0 to 11, which OnDeleteMonth checks first.
std::string DeleteQuestion(int month) {
  return "Wollen Sie wirklich die Daten für " + std::string(kMonthNames[month]) +
         "  \naus dem Diagramm löschen?                 \n";
}

}  // namespace

void CPelmo1View::OnDeleteMonth(int m) {
  CPelmo1Doc* d = GetDocument();
  // With no document or a month outside 0 to 11, nothing is asked and nothing changes.
  if (d == nullptr || m < 0 || m >= 12) return;
  const int answer =
      platform::ShowMessageBox(this, DeleteQuestion(m), "Daten löschen...",
                               platform::MessageIcon::Question, platform::MessageButtons::YesNo);
  if (answer != platform::IDYES) return;
  // A running demo display is ended before the deletion.
  EndDemoDisplay();
  DeleteMonth(m);
  InvalidateAndUpdate();
}
