#include "record/kwh_archive.h"

#include <new>

#include "record/archive.h"

std::string StoreDocument(const CPelmo1Doc& doc) {
  Archive archive;
  doc.Store(archive);
  return archive.TakeStoredBytes();
}

LoadResult LoadDocument(CPelmo1Doc& doc, std::string_view bytes) {
  // An empty file holds no year; keeping the previous document's figures
  // under the new file's name would pass them off as that file's contents.
  if (bytes.empty()) {
    doc.OnNewDocument();
    return LoadResult::Ok;
  }
  Archive archive(bytes);
  try {
    doc.Serialize(archive);
    return LoadResult::Ok;
  } catch (const ArchiveException& error) {
    doc.OnNewDocument();
    return error.cause() == ArchiveException::EndOfFile ? LoadResult::UnexpectedFormat
                                                        : LoadResult::ReadError;
  } catch (const std::bad_alloc&) {
    doc.OnNewDocument();
    return LoadResult::ReadError;
  }
}
