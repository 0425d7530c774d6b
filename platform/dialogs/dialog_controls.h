#pragma once

// How the dialog base turns a template's controls into widgets: the widget of
// each control kind, its colours, its text and its name for screen readers.
// Used by platform/dialogs/dialog.cpp only.

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs/dialog.h"
#include "platform/dialogs/dialog_template.h"

class QWidget;

namespace platform {

// Dialog units to pixels, from the average character width and the height of
// the dialog's font, as the templates were laid out.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseX = std::max(1, (width / 26 + 1) / 2);
    m_baseY = std::max(1, metrics.height());
  }
  int X(int units) const { return Scale(units, m_baseX, 4); }
  int Y(int units) const { return Scale(units, m_baseY, 8); }

 private:
  static int Scale(int units, int base, int divisor) {
    return static_cast<int>(std::lround(static_cast<double>(units) * base / divisor));
  }
  int m_baseX;
  int m_baseY;
};

QFont DialogFont(const DialogTemplate& dialogTemplate);

// What a person reads on a control: mnemonics removed, line breaks as blanks.
QString VisibleName(const std::string& text);
// A combo box reports its text as its name on some platforms; the edit part,
// which holds the focus, carries the name as well.
void SetAccessibleName(QWidget* widget, const QString& name);

// The widget for one control of a template; `closedUp` is called whenever a
// drop-down combo's list closes.
QWidget* CreateWidget(const ControlTemplate& control, QWidget* parent,
                      std::function<void()> closedUp);
void ApplyColors(QWidget* widget, ControlKind kind, const std::optional<ControlColors>& colors);

// The text a control shows, and setting it, whatever kind of control it is.
QString ControlText(const QWidget* widget);
void SetControlText(QWidget* widget, const QString& text);

}  // namespace platform
