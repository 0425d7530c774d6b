#pragma once

// Small text rules shared by the command surface's buttons and popups.

#include <QChar>
#include <QString>
#include <string>

class QKeyEvent;

namespace platform {

// The text a reader sees: "Öff&nen..." shows "Öffnen...", "&&" shows '&'.
QString StripMnemonic(const QString& text);
// The upper-case letter after the first single '&'; null when there is none.
QChar MnemonicOf(const QString& text);
// The first character of a key tip, upper case; null for an empty tip.
QChar KeyTipOf(const std::string& tip);
// The character a key press stands for, with or without Alt.
QChar KeyCharOf(const QKeyEvent* event);
// A tooltip says what an entry does: its title in bold, its description below.
// Without a description there is nothing to add to a visible text.
QString ToolTipFor(const QString& title, const QString& description);

}  // namespace platform
