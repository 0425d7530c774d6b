#pragma once

// A document as the bytes of a .kwh file, and back.

#include <string>
#include <string_view>

#include "record/pelmo1_doc.h"

std::string StoreDocument(const CPelmo1Doc& doc);

enum class LoadResult {
  Ok,
  UnexpectedFormat,  // the file ends before the last item is complete
  ReadError,         // any other fault of the bytes
};

// Loads the bytes of a .kwh file into the document. After a failure the
// document is reset, so that no half-loaded year survives; an empty file
// gives a reset document too. Bytes after the last item are ignored.
LoadResult LoadDocument(CPelmo1Doc& doc, std::string_view bytes);
