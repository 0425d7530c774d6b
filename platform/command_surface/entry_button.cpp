/*
 * Lays out and paints one popup entry itself: an optional square icon column, a title line, and,
 * when the entry asks to always show its description, a word-wrapped description under a bold
 * title. sizeHint and paintEvent both measure through textSize and titleFont, so the size asked
 * for and the text painted agree. The style still draws the panel, so hover, focus and pressed
 * looks stay the style's own. Keys other than Return, Enter and Space are ignored, so the
 * surrounding popup receives them.
 */
#include "platform/command_surface/entry_button.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

#include "platform/base/qt_text.h"
#include "platform/command_surface/surface_text.h"

namespace platform {
namespace {

constexpr int kEntryMargin = 4;  // between an entry's border and its contents
constexpr int kEntryGap = 8;     // between an entry's icon column and its text
// The wrap width used only for the size hint; paintEvent wraps to the width the button actually
// got, which may be wider.
constexpr int kDescriptionWidth = 240;

}  // namespace

EntryButton::EntryButton(const CommandEntry& entry, int iconColumn, QWidget* parent)
    : KeyButton(parent),
      m_id(entry.id),
      m_iconColumn(iconColumn),
      m_keyTip(KeyTipOf(entry.keyTip)),
      m_menuKeyTip(KeyTipOf(entry.menuKeyTip)) {
  setObjectName(QStringLiteral("entry"));
  setEntryText(ToQString(entry.text), ToQString(entry.description));
  setIcon(entry.icon);
  setIconSize(QSize(iconColumn, iconColumn));
  // Otherwise the description reaches the user only through the tooltip and accessible description
  // set by setEntryText.
  if (entry.alwaysShowDescription) m_shownDescription = ToQString(entry.description);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QChar EntryButton::mnemonic() const {
  return MnemonicOf(text());
}

QSize EntryButton::sizeHint() const {
  const QSize text = textSize(kDescriptionWidth);
  // The +2 on each axis is one pixel of border beyond the margin on each side, matching the inner
  // rect in paintEvent; 12 is extra horizontal room. Example: column 16 and text 100x14 give width
  // 10+24+100+12 = 146 and height 10+max(16,14) = 26.
  const int iconPart = m_iconColumn > 0 ? m_iconColumn + kEntryGap : 0;
  return {2 * kEntryMargin + 2 + iconPart + text.width() + 12,
          2 * kEntryMargin + 2 + std::max(m_iconColumn, text.height())};
}

void EntryButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // The style draws the panel (hover, focus, pressed); the face follows.
  option.text.clear();
  option.icon = QIcon();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);

  const QRect inner =
      rect().adjusted(kEntryMargin + 1, kEntryMargin + 1, -kEntryMargin - 1, -kEntryMargin - 1);
  int x = inner.left();
  // The text keeps its offset even when this entry has no icon, so texts line up across entries
  // that share a column width.
  if (m_iconColumn > 0) {
    if (!icon().isNull()) {
      const QRect iconRect(x, inner.top() + (inner.height() - m_iconColumn) / 2, m_iconColumn,
                           m_iconColumn);
      icon().paint(&painter, iconRect, Qt::AlignCenter,
                   isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    x += m_iconColumn + kEntryGap;
  }
  // At least 1, so the wrap width stays positive on a button narrower than its margins and icon
  // column.
  const int textWidth = std::max(1, inner.right() - x);
  const QSize block = textSize(textWidth);
  int y = inner.top() + (inner.height() - block.height()) / 2;

  // Whether the mnemonic letter is underlined is the style's choice; either way the ampersand
  // itself is not drawn.
  const int mnemonicFlag = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)
                               ? Qt::TextShowMnemonic
                               : Qt::TextHideMnemonic;
  painter.setFont(titleFont());
  const int titleHeight = QFontMetrics(titleFont()).height();
  style()->drawItemText(&painter, QRect(x, y, textWidth, titleHeight),
                        Qt::AlignLeft | Qt::AlignVCenter | mnemonicFlag, option.palette,
                        isEnabled(), text(), QPalette::ButtonText);
  if (!m_shownDescription.isEmpty()) {
    painter.setFont(font());
    // The description starts one pixel below the title line, the same gap textSize adds to the
    // height.
    y += titleHeight + 1;
    style()->drawItemText(&painter, QRect(x, y, textWidth, block.height() - titleHeight - 1),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, option.palette,
                          isEnabled(), m_shownDescription, QPalette::ButtonText);
  }
}

// Return and Enter reach KeyButton, which clicks; Space reaches QToolButton's handling through it.
void EntryButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      KeyButton::keyPressEvent(event);
      return;
    default:
      // Arrows, letters and Escape belong to the popup around the entry.
      event->ignore();
  }
}

QFont EntryButton::titleFont() const {
  QFont bold = font();
  // Bold only when a description follows, to set the title apart; a lone title keeps the widget
  // font.
  if (!m_shownDescription.isEmpty()) bold.setBold(true);
  return bold;
}

// The title is measured without its mnemonic marker in titleFont; the description is wrapped to
// wrapWidth in the widget font, with 10000 only a height tall enough for the bounding rect.
QSize EntryButton::textSize(int wrapWidth) const {
  const QFontMetrics titleMetrics(titleFont());
  int width = titleMetrics.horizontalAdvance(StripMnemonic(text()));
  int height = titleMetrics.height();
  if (!m_shownDescription.isEmpty()) {
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, wrapWidth, 10000), Qt::TextWordWrap,
                                                    m_shownDescription);
    width = std::max(width, bounds.width());
    height += 1 + bounds.height();
  }
  return {width, height};
}

}  // namespace platform
