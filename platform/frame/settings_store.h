#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The per-user settings store of the program (organisation and application
// name decide the file, ~/.config/<organisation>/<application>.conf).
class SettingsStore {
 public:
  SettingsStore(QString organisation, QString application);

  int GetInt(const QString& section, const QString& key, int defaultValue) const;
  void WriteInt(const QString& section, const QString& key, int value);

  // The recent-file list, most recent first.
  QStringList ReadRecentFiles(int maxCount) const;
  void WriteRecentFiles(const QStringList& paths);

 private:
  QString m_organisation;
  QString m_application;
};

}  // namespace platform
