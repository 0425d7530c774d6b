/*
 * Converts labels that carry '&' access markers into the text a reader sees and into their access
 * letter. It also turns key tips and key presses into upper-case characters so they can be
 * compared with that letter, and builds tooltips. Each function stands alone and keeps no state.
 */
#include "platform/command_surface/surface_text.h"

#include <QKeyEvent>

#include "platform/base/qt_text.h"

namespace platform {

QString StripMnemonic(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      // A doubled '&' is a literal ampersand: one is kept and the second skipped, so "A&&B" shows
      // "A&B"; a lone trailing '&' is dropped.
      if (i + 1 < text.size() && text[i + 1] == u'&') {
        shown += u'&';
        ++i;
      }
      continue;
    }
    shown += text[i];
  }
  return shown;
}

QChar MnemonicOf(const QString& text) {
  // Stopping one short of the end means a trailing '&' gives no letter; "&&" pairs are skipped, so
  // "A&&B&c" gives 'C'.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    return text[i + 1].toUpper();
  }
  return {};
}

QChar KeyTipOf(const std::string& tip) {
  const QString text = ToQString(tip);
  return text.isEmpty() ? QChar() : text[0].toUpper();
}

QChar KeyCharOf(const QKeyEvent* event) {
  const QString text = event->text();
  if (!text.isEmpty() && text[0].isLetterOrNumber()) return text[0].toUpper();
  const int key = event->key();
  // Without usable text, as with some Alt presses, key codes in the Latin-1 range are read as
  // characters.
  if (key > 0 && key <= 0xff && QChar(key).isLetterOrNumber()) return QChar(key).toUpper();
  return {};
}

QString ToolTipFor(const QString& title, const QString& description) {
  if (description.isEmpty()) return {};
  if (title.isEmpty()) return description;
  // Both parts are HTML-escaped, so a title such as "A<B" shows literally inside the bold markup.
  QString tip = QStringLiteral("<b>") + title.toHtmlEscaped() + QStringLiteral("</b>");
  if (!description.isEmpty()) tip += QStringLiteral("<br>") + description.toHtmlEscaped();
  return tip;
}

}  // namespace platform
