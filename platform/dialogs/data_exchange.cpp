// The data exchange between a dialog's members and its controls' texts.
#include <QCheckBox>
#include <QComboBox>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/base/qt_text.h"
#include "platform/dialogs/dialog.h"

namespace platform {

namespace {

ControlTextFilter& TextFilter() {
  static ControlTextFilter filter;
  return filter;
}

// "%.*g" with 15 significant digits, whatever the process locale says.
std::string FormatNumber(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

// The leading number of a text, as a "%lf" scan reads it; nullopt without one.
std::optional<double> ScanNumber(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n' ||
                                 text[start] == '\r')) {
    ++start;
  }
  // from_chars takes a minus sign but no plus sign.
  if (start + 1 < text.size() && text[start] == '+' && text[start + 1] != '-') ++start;
  double value = 0;
  const char* first = text.data() + start;
  const auto result = std::from_chars(first, text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr == first) return std::nullopt;
  return value;
}

}  // namespace

const ControlTextFilter& CurrentControlTextFilter() {
  return TextFilter();
}

void SetControlTextFilter(ControlTextFilter filter) {
  TextFilter() = std::move(filter);
}

void DDX_Text(DataExchange& dx, int id, std::string& utf8) {
  Dialog& dialog = dx.dialog();
  if (dialog.GetDlgItem(id) == nullptr) return;
  if (dx.saveAndValidate()) {
    utf8 = dialog.GetDlgItemText(id);
  } else {
    dialog.SetDlgItemText(id, utf8);
  }
}

void DDX_Text(DataExchange& dx, int id, double& value) {
  Dialog& dialog = dx.dialog();
  if (dialog.GetDlgItem(id) == nullptr) return;
  if (dx.saveAndValidate()) {
    if (const std::optional<double> number = ScanNumber(dialog.GetDlgItemText(id))) value = *number;
  } else {
    dialog.SetDlgItemText(id, FormatNumber(value));
  }
}

void DDX_Check(DataExchange& dx, int id, bool& ticked) {
  auto* box = qobject_cast<QCheckBox*>(dx.dialog().GetDlgItem(id));
  if (box == nullptr) return;
  if (dx.saveAndValidate()) {
    ticked = box->isChecked();
  } else {
    box->setChecked(ticked);
  }
}

void DDX_CBString(DataExchange& dx, int id, std::string& utf8) {
  Dialog& dialog = dx.dialog();
  auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(id));
  if (combo == nullptr) {
    DDX_Text(dx, id, utf8);
    return;
  }
  if (dx.saveAndValidate()) {
    utf8 = dialog.GetDlgItemText(id);
    return;
  }
  const QString text = ToQString(utf8);
  // An empty text would begin every entry; it selects none.
  const int index = text.isEmpty() ? -1 : combo->findText(text, Qt::MatchStartsWith);
  combo->setCurrentIndex(index);
  combo->setEditText(index >= 0 ? combo->itemText(index) : text);
}

}  // namespace platform
