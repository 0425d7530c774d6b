#include "record/pelmo1_doc.h"

#include <utility>

#include "record/archive.h"

namespace {

// The file's item order, written once for both directions. It differs from
// the order of the fields: the price follows the totals, and the last
// entry's kWh and cost texts come before its month name and readings.
template <typename Doc, typename Visitor>
void VisitFileItems(Doc& doc, Visitor&& visit) {
  for (auto& text : doc.m_strEuro) visit.Text(text);
  for (auto& text : doc.m_strKwh) visit.Text(text);
  visit.Text(doc.m_strTotalKwh);
  visit.Text(doc.m_strTotalEuro);
  visit.Number(doc.m_dPrice);
  visit.Text(doc.m_strLastKwh);
  visit.Text(doc.m_strLastEuro);
  visit.Text(doc.m_strLastMonth);
  visit.Text(doc.m_strLastStart);
  visit.Text(doc.m_strLastEnd);
  for (auto& value : doc.m_dKwh) visit.Number(value);
  visit.Text(doc.m_strScale);
}

struct Storer {
  Archive& archive;
  void Text(const std::string& text) { WriteArchiveString(archive, text); }
  void Number(double value) { archive.WriteDouble(value); }
};

struct Loader {
  Archive& archive;
  void Text(std::string& text) { text = ReadArchiveString(archive); }
  void Number(double& value) { value = archive.ReadDouble(); }
};

}  // namespace

bool CPelmo1Doc::OnNewDocument() {
  for (auto& text : m_strEuro) text.clear();
  for (auto& text : m_strKwh) text.clear();
  m_dKwh.fill(0.0);
  m_strLastKwh.clear();
  m_strLastEuro.clear();
  m_strLastMonth.clear();
  m_strLastStart.clear();
  m_strLastEnd.clear();
  m_strTotalKwh.clear();
  m_strTotalEuro.clear();
  m_strScale.clear();
  m_dPrice = kNewPrice;
  return true;
}

void CPelmo1Doc::Serialize(Archive& archive) {
  if (archive.IsStoring()) {
    Store(archive);
  } else {
    VisitFileItems(*this, Loader{archive});
  }
}

void CPelmo1Doc::Store(Archive& archive) const {
  VisitFileItems(*this, Storer{archive});
}
