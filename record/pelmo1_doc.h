#pragma once

// One year of consumption data: what a .kwh file holds. The document only
// keeps what the chart's parts write into it; it computes nothing.

#include <array>
#include <string>
#include <string_view>

class Archive;

// The scale marker's one meaningful text: exactly "OK" (case and blanks
// count) selects the 0 to 1600 kWh scale, any other text the 0 to 800 kWh one.
inline constexpr std::string_view kLargeScaleMarker = "OK";
inline bool IsLargeScale(std::string_view scaleMarker) {
  return scaleMarker == kLargeScaleMarker;
}

class CPelmo1Doc {
 public:
  CPelmo1Doc() = default;

  // Resets every field to the state of a new document; always succeeds.
  bool OnNewDocument();

  // Stores or loads every field, as the archive says. A load assigns each
  // field as soon as it has been read, so a failed load leaves a mix: the
  // caller resets the document then.
  void Serialize(Archive& archive);

  // Storing without touching the document.
  void Store(Archive& archive) const;

  // All texts are UTF-8; index 0 is January.
  std::array<std::string, 12> m_strEuro;  // "%.2f €" or empty
  std::array<std::string, 12> m_strKwh;   // "%.2f kWh" or empty
  std::array<double, 12> m_dKwh{};        // 0 while a month has no entry
  std::string m_strTotalKwh;              // "Gesamt: %.2f kWh"
  std::string m_strTotalEuro;             // "Gesamt: %.2f €"
  std::string m_strLastMonth;             // the most recent meter entry ...
  std::string m_strLastStart;
  std::string m_strLastEnd;
  std::string m_strLastKwh;
  std::string m_strLastEuro;
  std::string m_strScale;  // exactly "OK" selects the 0 to 1600 kWh scale
  bool LargeScale() const { return IsLargeScale(m_strScale); }
  double m_dPrice = kNewPrice;

  static constexpr double kNewPrice = 0.16;
};
