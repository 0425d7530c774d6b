// The splash window's reading of a version resource.
#include <QFile>
#include <cstdio>
#include <sstream>

#include "app/splash_wnd.h"

namespace {

// "1.0.0.9" as the two halves of a fixed version record.
void ParseVersion(const std::string& text, std::uint32_t& high, std::uint32_t& low) {
  unsigned parts[4] = {0, 0, 0, 0};
  std::sscanf(text.c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]);
  high = (parts[0] & 0xFFFF) << 16 | (parts[1] & 0xFFFF);
  low = (parts[2] & 0xFFFF) << 16 | (parts[3] & 0xFFFF);
}

}  // namespace

bool CSplashWnd::CModuleVersion::ReadVersionInfo(const std::string& modulePath) {
  // Both the fixed record and the values are cleared first, so a failed read leaves nothing from
  // an earlier read, and GetVersionValue then returns empty.
  static_cast<FixedFileInfo&>(*this) = FixedFileInfo{};
  m_pVersionInfo.reset();

  QFile file(QString::fromStdString(modulePath));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) return false;

  // One "path<TAB>value" a line; '#' starts a comment line.
  auto values = std::make_unique<std::map<std::string, std::string>>();
  std::istringstream lines(bytes.toStdString());
  std::string line;
  // When a path appears twice, its later line wins.
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    (*values)[line.substr(0, tab)] = line.substr(tab + 1);
  }

  // The root entry holds the signature in hex, then the file version, then the product version.
  // Only the signature must parse; a missing version leaves an empty buffer, which ParseVersion
  // turns into zeros.
  const auto root = values->find("\\");
  if (root == values->end()) return false;
  char version[2][64] = {{0}, {0}};
  unsigned signature = 0;
  if (std::sscanf(root->second.c_str(), "%x %63s %63s", &signature, version[0], version[1]) < 1) {
    return false;
  }
  dwSignature = signature;
  ParseVersion(version[0], dwFileVersionMS, dwFileVersionLS);
  ParseVersion(version[1], dwProductVersionMS, dwProductVersionLS);

  const auto translation = values->find("\\VarFileInfo\\Translation");
  unsigned language = 0;
  unsigned codePage = 0;
  // Language and code page keep their defaults unless both hex fields parse.
  if (translation != values->end() &&
      std::sscanf(translation->second.c_str(), "%x %x", &language, &codePage) == 2) {
    m_wLanguage = static_cast<std::uint16_t>(language);
    m_wCodePage = static_cast<std::uint16_t>(codePage);
  }
  // The values are kept even when the signature does not match, so GetVersionValue still answers
  // although this returns false.
  m_pVersionInfo = std::move(values);
  return dwSignature == kSignature;
}

std::string CSplashWnd::CModuleVersion::GetVersionValue(const std::string& name) const {
  if (!m_pVersionInfo) return {};
  char block[32];
  // The block key has language and code page as four hex digits each: 0x0407 and 1252 give
  // "\StringFileInfo\040704e4\".
  std::snprintf(block, sizeof block, "\\StringFileInfo\\%04x%04x\\", m_wLanguage, m_wCodePage);
  const auto it = m_pVersionInfo->find(block + name);
  return it != m_pVersionInfo->end() ? it->second : std::string();
}

void CSplashWnd::CModuleVersion::Release() {
  m_pVersionInfo.reset();
}
