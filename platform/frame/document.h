#pragma once

#include <string>
#include <string_view>

namespace platform {

// How reading a document's bytes ended. EndOfFile: the bytes ended before
// the document was complete; Failed: any other read error.
enum class LoadStatus { Ok, EndOfFile, Failed };

// The program's document as the document frame sees it: something that can
// reset itself and turn itself into bytes and back. Title, path and the
// modified flag are the frame's.
class DocumentContent {
 public:
  virtual ~DocumentContent() = default;
  // Resets the contents to those of a new document; false refuses the reset.
  virtual bool OnNewDocument() = 0;
  virtual std::string Store() const = 0;
  virtual LoadStatus Load(std::string_view bytes) = 0;
};

}  // namespace platform
