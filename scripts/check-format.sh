#!/usr/bin/env bash
# Fails when a C++ file of the repository is not laid out as .clang-format
# says (Debian's clang-format 14, the version everyone formats with).
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run --Werror
echo "format: $(git ls-files '*.cpp' '*.h' | wc -l) files as .clang-format says"
