/*
 * Adapts the year document to the document frame. Each call forwards to CPelmo1Doc or the archive
 * functions, and Load turns an unexpected format into EndOfFile and a read error into Failed.
 */
#include "chart/pelmo1_doc_content.h"

#include "record/kwh_archive.h"

bool CPelmo1DocContent::OnNewDocument() {
  return m_doc.OnNewDocument();
}

std::string CPelmo1DocContent::Store() const {
  return StoreDocument(m_doc);
}

platform::LoadStatus CPelmo1DocContent::Load(std::string_view bytes) {
  switch (LoadDocument(m_doc, bytes)) {
    case LoadResult::Ok:
      return platform::LoadStatus::Ok;
    case LoadResult::UnexpectedFormat:
      return platform::LoadStatus::EndOfFile;
    case LoadResult::ReadError:
      break;
  }
  return platform::LoadStatus::Failed;
}
