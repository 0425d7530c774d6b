#pragma once

// Files are replaced whole or not at all: the new contents go to a temporary
// file beside the target, which replaces the target only once every byte is
// written and flushed. A failed save leaves the old file as it was.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// The writer gets a binary stream and returns false to abandon the save.
// Returns true when the target now holds exactly what the writer wrote; the
// target keeps its permissions. A symbolic link is followed, not replaced.
bool ReplaceFileContents(const std::filesystem::path& target,
                         const std::function<bool(std::ostream&)>& writer);
bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
