#pragma once

#include "platform/frame/document.h"
#include "record/pelmo1_doc.h"

// The year document as the document frame handles it: reset, store, load.
class CPelmo1DocContent final : public platform::DocumentContent {
 public:
  CPelmo1Doc& Doc() { return m_doc; }
  const CPelmo1Doc& Doc() const { return m_doc; }

  bool OnNewDocument() override;
  std::string Store() const override;
  platform::LoadStatus Load(std::string_view bytes) override;

 private:
  CPelmo1Doc m_doc;
};
