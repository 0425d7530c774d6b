/*
 * Reads and writes integers under "section/key" and the recent-file list, which is kept as File1,
 * File2 and so on in one group. Each call opens its own QSettings for the organisation and
 * application names, so no state is held between calls.
 */
#include "platform/frame/settings_store.h"

#include <QSettings>
#include <utility>

namespace platform {

namespace {
const char kRecentSection[] = "Recent File List";
}

SettingsStore::SettingsStore(QString organisation, QString application)
    : m_organisation(std::move(organisation)), m_application(std::move(application)) {}

int SettingsStore::GetInt(const QString& section, const QString& key, int defaultValue) const {
  QSettings settings(m_organisation, m_application);
  bool ok = false;
  // A missing or non-numeric value fails toInt and gives defaultValue.
  const int value = settings.value(section + '/' + key).toInt(&ok);
  return ok ? value : defaultValue;
}

void SettingsStore::WriteInt(const QString& section, const QString& key, int value) {
  QSettings settings(m_organisation, m_application);
  const QString path = section + '/' + key;
  // The value it already holds would only write the file again, unchanged
  // (the window look is written so at every start).
  if (settings.value(path).toString() == QString::number(value)) return;
  settings.setValue(path, value);
}

QStringList SettingsStore::ReadRecentFiles(int maxCount) const {
  QSettings settings(m_organisation, m_application);
  settings.beginGroup(kRecentSection);
  QStringList paths;
  // Keys File1 to File<maxCount> are read in order, and empty or missing entries are skipped, so
  // the list can be shorter than maxCount.
  for (int i = 1; i <= maxCount; ++i) {
    const QString path = settings.value(QStringLiteral("File%1").arg(i)).toString();
    if (!path.isEmpty()) paths.append(path);
  }
  return paths;
}

void SettingsStore::WriteRecentFiles(const QStringList& paths) {
  QSettings settings(m_organisation, m_application);
  // The whole group is removed first, so entries beyond the new list's length do not survive.
  settings.remove(kRecentSection);
  settings.beginGroup(kRecentSection);
  for (int i = 0; i < paths.size(); ++i)
    settings.setValue(QStringLiteral("File%1").arg(i + 1), paths[i]);
}

}  // namespace platform
