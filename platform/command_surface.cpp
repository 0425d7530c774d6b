/*
 * Builds a command bar from a definition: an application button opening a menu-like popup (a list
 * of entries, split entries with sub-menus, a recent-files column, an exit entry), quick-access
 * and about buttons, and a style button with a QMenu of checkable actions. Every button and action
 * goes through Private::issue, which asks the state provider again, closes the menus and emits
 * commandIssued with the entry's id. Enabled and checked states come only from the provider,
 * pulled by refreshStates, when a menu opens and when the bar is shown. PopupPanel gives the
 * popups keyboard handling over columns of buttons, key tips and mnemonics.
 */
#include "platform/command_surface.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/qt_text.h"

namespace platform {
namespace {

constexpr int kEntryMargin = 4;  // between an entry's border and its contents
constexpr int kEntryGap = 8;     // between an entry's icon column and its text
constexpr int kLargeIcon = 32;   // entries of the application menu
constexpr int kSmallIcon = 16;   // buttons on the bar
// Wrap width for a shown description, in pixels; sizeHint lays the description out at this width.
constexpr int kDescriptionWidth = 240;

// The highlight of a button under the mouse or the focus, on the bar and in
// the menus alike.
const char kButtonHighlight[] = R"(
QToolButton:hover, QToolButton:focus {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff8dc, stop:1 #ffdf8e);
  border-color: #e0b45a;
}
QToolButton:pressed {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffd58c, stop:1 #fbb14f);
  border-color: #c2913b;
}
)";

// Set on the bar itself after kButtonHighlight; the object-name selectors match the names given to
// the buttons in buildBar.
const char kBarStyleSheet[] = R"(
#commandSurface {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f3f7fc, stop:1 #d6e4f5);
  border-bottom: 1px solid #9fbcdf;
}
QToolButton {
  color: #15428b;
  background: transparent;
  border: 1px solid transparent;
  border-radius: 3px;
  padding: 2px 3px;
}
QToolButton:disabled { color: #8d9bb0; }
QToolButton#styleButton { padding-right: 14px; }
QToolButton#styleButton::menu-indicator {
  subcontrol-origin: padding;
  subcontrol-position: right center;
}
QToolButton#applicationButton {
  color: white;
  font-weight: bold;
  padding: 3px 16px;
  border: 1px solid #1a4c8c;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5d9be2, stop:1 #1f5eb2);
}
QToolButton#applicationButton:hover, QToolButton#applicationButton:focus {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7db2ee, stop:1 #2c70c8);
}
QToolButton#applicationButton:pressed {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2c70c8, stop:1 #17498c);
}
)";

// Set on every PopupPanel; the frame names match those given in buildApplicationMenu and
// buildSubMenu.
const char kPopupStyleSheet[] = R"(
QFrame#applicationMenu, QFrame#subMenu {
  background: #dbe6f4;
  border: 1px solid #86a9d6;
}
QFrame#menuList, QFrame#recentPanel, QFrame#subMenuList {
  background: white;
  border: 1px solid #b7cae3;
}
QFrame#recentPanel { background: #f7f9fd; }
QLabel#menuLabel {
  color: #15428b;
  font-weight: bold;
  background: #e6edf7;
  border: none;
  border-bottom: 1px solid #c5d5ea;
  padding: 4px 6px;
}
QToolButton {
  color: #1b1b1b;
  background: transparent;
  border: 1px solid transparent;
  border-radius: 2px;
}
QToolButton:disabled { color: #9a9a9a; }
QToolButton#exitButton {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #dfe8f4);
  border-color: #9fb6d6;
  padding: 2px 10px;
}
QToolButton#exitButton:hover, QToolButton#exitButton:focus {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff8dc, stop:1 #ffdf8e);
  border-color: #e0b45a;
}
)";

// The text a reader sees: "Öff&nen..." shows "Öffnen...", "&&" shows '&'.
QString StripMnemonic(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  // A lone '&' is dropped, a trailing one as well; '&&' keeps one '&' and skips the second.
  // Example: "A&&B" gives "A&B", "&Datei" gives "Datei".
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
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

// Takes the character after the first single '&', upper-cased, skipping '&&' pairs. Example:
// "&&x&y" gives 'Y'; a trailing '&' or no '&' gives a null QChar, which chooseByKey is never asked
// to match.
QChar MnemonicOf(const QString& text) {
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

// Only the first character of the tip counts, upper-cased; an empty tip gives a null QChar,
// meaning no key tip.
QChar KeyTipOf(const std::string& tip) {
  const QString text = ToQString(tip);
  return text.isEmpty() ? QChar() : text[0].toUpper();
}

// The character a key press stands for, with or without Alt.
QChar KeyCharOf(const QKeyEvent* event) {
  const QString text = event->text();
  // The event's text is tried first; when it gives no letter or digit, the key code is used if it
  // lies within 0..0xff.
  if (!text.isEmpty() && text[0].isLetterOrNumber()) return text[0].toUpper();
  const int key = event->key();
  if (key > 0 && key <= 0xff && QChar(key).isLetterOrNumber()) return QChar(key).toUpper();
  return {};
}

// A tooltip says what an entry does: its text as title, its description below.
// Without a description there is nothing to add to a visible text.
QString ToolTipFor(const QString& title, const QString& description) {
  // Empty description: no tooltip. Empty title: the description alone. Otherwise the escaped title
  // in bold, a line break and the escaped description.
  if (description.isEmpty()) return {};
  if (title.isEmpty()) return description;
  QString tip = QStringLiteral("<b>") + title.toHtmlEscaped() + QStringLiteral("</b>");
  if (!description.isEmpty()) tip += QStringLiteral("<br>") + description.toHtmlEscaped();
  return tip;
}

// Qt's tool buttons are pressed with Space only; Return and Enter press them
// here as well, as in a menu.
class KeyButton : public QToolButton {
 public:
  explicit KeyButton(QWidget* parent) : QToolButton(parent) {}

  // Takes the entry's face: text, names for assistive technology, tooltip.
  void setEntryText(const QString& text, const QString& description) {
    setText(text);
    // Qt would turn the mnemonic into an Alt shortcut of the whole window;
    // keys are the surface's business (key tips), so drop it.
    setShortcut(QKeySequence());
    const QString shown = StripMnemonic(text);
    // A button without text, such as an arrow or icon-only button, takes the description as its
    // accessible name.
    setAccessibleName(shown.isEmpty() ? description : shown);
    setAccessibleDescription(description);
    setToolTip(ToolTipFor(shown, description));
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // The keypad modifier is masked out, so the keypad's Enter counts as a plain key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
      // A disabled button still accepts the key, so Return does not travel on to the parent.
      if (isEnabled()) click();
      event->accept();
      return;
    }
    QToolButton::keyPressEvent(event);
  }
};

// A button that opens its popup itself, without the nested event loop that
// QToolButton's own menu handling runs; the menu is only set so that the
// style draws the drop-down mark.
class MenuButton : public KeyButton {
 public:
  // open gets true when a key opened the popup, so the caller can put the focus on its first item.
  MenuButton(QWidget* parent, std::function<void(bool byKeyboard)> open)
      : KeyButton(parent), m_open(std::move(open)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // A left press opens the popup at once and is accepted, so QToolButton never starts its own
    // menu loop; other buttons take the normal path.
    if (event->button() != Qt::LeftButton) {
      KeyButton::mousePressEvent(event);
      return;
    }
    event->accept();
    m_open(false);
  }
  // The button opens a popup and issues nothing; its release is not a click.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      event->accept();
      return;
    }
    KeyButton::mouseReleaseEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Space, Return, Enter and Down open with byKeyboard true; any other key goes to KeyButton.
    switch (event->key()) {
      case Qt::Key_Space:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Down:
        event->accept();
        m_open(true);
        return;
      default:
        KeyButton::keyPressEvent(event);
    }
  }

 private:
  std::function<void(bool)> m_open;
};

// One entry inside a popup: icon column, text, and the description under the
// text when the entry asks for it. A real tool button, so focus, clicks and
// accessibility behave as Qt's; only its face is laid out here because a tool
// button has no room for a second line in another font.
class EntryButton : public KeyButton {
 public:
  // iconColumn is both the square icon size and the width reserved for it; 0 leaves no icon
  // column, and then an entry's icon is not drawn.
  EntryButton(const CommandEntry& entry, int iconColumn, QWidget* parent)
      : KeyButton(parent),
        m_id(entry.id),
        m_iconColumn(iconColumn),
        m_keyTip(KeyTipOf(entry.keyTip)),
        m_menuKeyTip(KeyTipOf(entry.menuKeyTip)) {
    setObjectName(QStringLiteral("entry"));
    setEntryText(ToQString(entry.text), ToQString(entry.description));
    setIcon(entry.icon);
    setIconSize(QSize(iconColumn, iconColumn));
    // Only entries asking for it show the description under the title; the tooltip built by
    // setEntryText carries it in any case.
    if (entry.alwaysShowDescription) m_shownDescription = ToQString(entry.description);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

  int id() const { return m_id; }
  void setId(int id) { m_id = id; }
  QChar keyTip() const { return m_keyTip; }
  QChar menuKeyTip() const { return m_menuKeyTip; }
  QChar mnemonic() const { return MnemonicOf(text()); }
  const QString& shownDescription() const { return m_shownDescription; }
  // Split entries: what opens their sub-menu (menu key tip, Right arrow).
  std::function<void()> openSubMenu;

  // Margins on both sides, one pixel of border each side, the icon column with its gap, and 12
  // spare pixels after the text. Example: icon column 32, text 100×16 gives width 10+40+100+12 =
  // 162 and height 10+max(32,16) = 42.
  QSize sizeHint() const override {
    const QSize text = textSize(kDescriptionWidth);
    const int iconPart = m_iconColumn > 0 ? m_iconColumn + kEntryGap : 0;
    return {2 * kEntryMargin + 2 + iconPart + text.width() + 12,
            2 * kEntryMargin + 2 + std::max(m_iconColumn, text.height())};
  }
  // Layouts never squeeze an entry below its natural size.
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style draws the panel (hover, focus, pressed); the face follows.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    // The margin plus one pixel of border each side, matching the 2*kEntryMargin+2 of sizeHint.
    const QRect inner =
        rect().adjusted(kEntryMargin + 1, kEntryMargin + 1, -kEntryMargin - 1, -kEntryMargin - 1);
    int x = inner.left();
    if (m_iconColumn > 0) {
      if (!icon().isNull()) {
        const QRect iconRect(x, inner.top() + (inner.height() - m_iconColumn) / 2, m_iconColumn,
                             m_iconColumn);
        icon().paint(&painter, iconRect, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
      }
      // The text starts after the icon column even when this entry has no icon, so the texts of
      // one list line up.
      x += m_iconColumn + kEntryGap;
    }
    // At least 1 so a very narrow entry still lays out; the description is re-wrapped to the width
    // the entry really has.
    const int textWidth = std::max(1, inner.right() - x);
    const QSize block = textSize(textWidth);
    // The title-and-description block is centred vertically in the inner rect.
    int y = inner.top() + (inner.height() - block.height()) / 2;

    // The style decides whether the mnemonic is underlined; the title keeps its '&' for that.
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
      y += titleHeight + 1;
      style()->drawItemText(&painter, QRect(x, y, textWidth, block.height() - titleHeight - 1),
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, option.palette,
                            isEnabled(), m_shownDescription, QPalette::ButtonText);
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
        // Return and Enter click through KeyButton; Space takes QToolButton's own press handling.
        KeyButton::keyPressEvent(event);
        return;
      default:
        // Arrows, letters and Escape belong to the popup around the entry.
        event->ignore();
    }
  }

 private:
  // The title is bold only when a description is shown below it.
  QFont titleFont() const {
    QFont bold = font();
    if (!m_shownDescription.isEmpty()) bold.setBold(true);
    return bold;
  }

  // Width is the wider of the stripped title and the wrapped description; height adds one pixel
  // between them. The 10000-pixel height only bounds the wrap measurement.
  QSize textSize(int wrapWidth) const {
    const QFontMetrics titleMetrics(titleFont());
    int width = titleMetrics.horizontalAdvance(StripMnemonic(text()));
    int height = titleMetrics.height();
    if (!m_shownDescription.isEmpty()) {
      const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, wrapWidth, 10000),
                                                      Qt::TextWordWrap, m_shownDescription);
      width = std::max(width, bounds.width());
      height += 1 + bounds.height();
    }
    return {width, height};
  }

  // Clicks issue whatever id this holds at click time, so setId takes effect for later clicks.
  int m_id;
  int m_iconColumn;
  QChar m_keyTip;
  QChar m_menuKeyTip;
  QString m_shownDescription;
};

// A popup window that behaves like a menu: arrows walk its columns of entries,
// Escape closes it, a key tip or mnemonic letter chooses an entry.
class PopupPanel : public QFrame {
 public:
  // Qt::Popup closes the panel on a click outside; WA_NoMouseReplay keeps that closing press from
  // being delivered again to the widget under it.
  PopupPanel(QWidget* parent, const QString& name) : QFrame(parent, Qt::Popup) {
    setObjectName(name);
    setAttribute(Qt::WA_NoMouseReplay);
    setStyleSheet(QString::fromLatin1(kButtonHighlight) + QString::fromLatin1(kPopupStyleSheet));
  }

  // Focus order for the arrow keys: each inner vector is one column, top to bottom. Labels and
  // sub-menu arrows belong to no column.
  std::vector<std::vector<QAbstractButton*>> columns;
  std::vector<EntryButton*> entries;  // every entry of this popup, for key tips and mnemonics
  // Set for sub-menus: Left closes them instead of moving to a column further left.
  bool closesOnLeft = false;
  // Called after every hide, whether by Escape, an outside click or closeMenus.
  std::function<void()> onHide;

  // The first enabled, visible button in column order; with none, the panel itself takes the focus
  // so it still gets keys.
  void focusFirst() {
    for (const auto& column : columns) {
      for (QAbstractButton* button : column) {
        if (usable(button)) {
          button->setFocus(Qt::PopupFocusReason);
          return;
        }
      }
    }
    setFocus(Qt::PopupFocusReason);
  }

 protected:
  void hideEvent(QHideEvent* event) override {
    QFrame::hideEvent(event);
    if (onHide) onHide();
  }

  void keyPressEvent(QKeyEvent* event) override {
    auto* current = qobject_cast<QAbstractButton*>(focusWidget());
    // Both stay -1 when the focus is on nothing listed in columns, such as the panel itself or a
    // sub-menu arrow.
    int column = -1;
    int row = -1;
    locate(current, column, row);
    switch (event->key()) {
      case Qt::Key_Escape:
        close();
        return;
      case Qt::Key_Up:
      case Qt::Key_Down:
        if (column < 0) {
          focusFirst();
        } else {
          step(column, row, event->key() == Qt::Key_Down ? 1 : -1);
        }
        return;
      case Qt::Key_Left:
        if (closesOnLeft) {
          close();
        } else if (column > 0) {
          focusColumn(column - 1);
        }
        return;
      case Qt::Key_Right:
        // On a split entry, Right opens its sub-menu before any move between columns.
        if (auto* entry = dynamic_cast<EntryButton*>(current); entry && entry->openSubMenu) {
          entry->openSubMenu();
        } else if (column >= 0 && column + 1 < int(columns.size())) {
          focusColumn(column + 1);
        }
        return;
      default:
        break;
    }
    const QChar key = KeyCharOf(event);
    // Keys that choose nothing go to QFrame's handler.
    if (key.isNull() || !chooseByKey(key, current)) QFrame::keyPressEvent(event);
  }

 private:
  static bool usable(const QAbstractButton* button) {
    return button->isEnabled() && !button->isHidden();
  }

  void locate(const QAbstractButton* button, int& column, int& row) const {
    for (int c = 0; c < int(columns.size()); ++c) {
      for (int r = 0; r < int(columns[c].size()); ++r) {
        if (columns[c][r] == button) {
          column = c;
          row = r;
          return;
        }
      }
    }
  }

  // Walks round the column from row in the given direction, skipping unusable buttons and wrapping
  // at both ends; adding count*count keeps the left operand of % non-negative. Example: count 3,
  // row 0, direction -1: i=1 gives (0-1+9)%3 = 2, the last row. With no usable button the focus
  // stays.
  void step(int column, int row, int direction) {
    const auto& list = columns[column];
    const int count = int(list.size());
    for (int i = 1; i <= count; ++i) {
      QAbstractButton* next = list[(row + direction * i + count * count) % count];
      if (usable(next)) {
        next->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  }

  // The first usable button of the column, whatever row the focus left.
  void focusColumn(int column) {
    for (QAbstractButton* button : columns[column]) {
      if (usable(button)) {
        button->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  }

  // Key tips win over mnemonics; a mnemonic shared by several entries moves
  // the focus among them instead of choosing one.
  bool chooseByKey(QChar key, QAbstractButton* current) {
    // Only enabled, visible entries take part, so hidden recent-file buttons and disabled entries
    // never match.
    std::vector<EntryButton*> candidates;
    for (EntryButton* entry : entries) {
      if (usable(entry)) candidates.push_back(entry);
    }
    // Entries are tried in order, each by key tip and then by menu key tip, so the first entry
    // matching either wins.
    for (EntryButton* entry : candidates) {
      if (entry->keyTip() == key) {
        entry->click();
        return true;
      }
      if (entry->menuKeyTip() == key && entry->openSubMenu) {
        entry->openSubMenu();
        return true;
      }
    }
    std::vector<EntryButton*> matches;
    for (EntryButton* entry : candidates) {
      if (entry->mnemonic() == key) matches.push_back(entry);
    }
    if (matches.empty()) return false;
    if (matches.size() == 1) {
      matches.front()->click();
      return true;
    }
    // Several entries share the mnemonic: the focus moves to the match after the focused one,
    // wrapping to the first; with no match focused it goes to the first.
    auto it = std::find(matches.begin(), matches.end(), current);
    EntryButton* next =
        (it == matches.end() || std::next(it) == matches.end()) ? matches.front() : *std::next(it);
    next->setFocus(Qt::ShortcutFocusReason);
    return true;
  }
};

// Headings are plain text with the '&' markers removed, so they show no mnemonic and are never
// chosen by key.
QLabel* MakeLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(StripMnemonic(text), parent);
  label->setObjectName(QStringLiteral("menuLabel"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// Keeps a popup on the screen it opens on.
void ShowPopupAt(QWidget* popup, QPoint position, const QWidget* anchor) {
  // adjustSize comes first so the clamping uses the popup's real size. Example: area right edge
  // 1919, popup 300 wide, asked x 1800 gives 1619; a popup wider than the area starts at its left
  // edge.
  popup->adjustSize();
  QScreen* screen = anchor->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    position.setX(std::max(area.left(), std::min(position.x(), area.right() - popup->width())));
    position.setY(std::max(area.top(), std::min(position.y(), area.bottom() - popup->height())));
  }
  popup->move(position);
  popup->show();
}

}  // namespace

// q points back at the owning surface. Every widget made here has the surface, the application
// menu or one of their descendants as its Qt parent.
struct CommandSurface::Private {
  CommandSurface* q = nullptr;
  CommandSurfaceDefinition definition;
  // Without a provider, stateOf yields a default-constructed CommandState.
  std::function<CommandState(int)> provider;

  MenuButton* applicationButton = nullptr;
  MenuButton* styleButton = nullptr;
  QMenu* styleMenu = nullptr;
  std::map<int, QAction*> styleActions;
  std::vector<std::pair<int, QAbstractButton*>> barButtons;  // quick access, about
  QList<QAbstractButton*> quickAccess;

  PopupPanel* applicationMenu = nullptr;
  QWidget* recentPanel = nullptr;
  QList<EntryButton*> listEntries;        // the list, in order
  std::vector<EntryButton*> menuButtons;  // list, sub-menus, exit, recent files
  std::map<int, PopupPanel*> subMenus;
  std::map<int, QAbstractButton*> subMenuArrows;
  std::map<int, EntryButton*> splitEntries;
  QList<EntryButton*> recentButtons;  // recentMax of them; hidden when unused

  CommandState stateOf(int id) const { return provider ? provider(id) : CommandState{}; }

  void issue(int id) {
    // The state may have changed since the entry was shown.
    if (!stateOf(id).enabled) return;
    // The menus close before the signal, so its receivers find no popup open.
    q->closeMenus();
    emit q->commandIssued(id);
  }

  // Shows the icon alone when there is one, the text otherwise. The click goes through issue with
  // the entry's id; the pair is kept for refreshBar, clickBarButton and barButtonFor.
  KeyButton* makeBarButton(const CommandEntry& entry) {
    auto* button = new KeyButton(q);
    button->setEntryText(ToQString(entry.text), ToQString(entry.description));
    button->setIcon(entry.icon);
    button->setIconSize(QSize(kSmallIcon, kSmallIcon));
    button->setToolButtonStyle(entry.icon.isNull() ? Qt::ToolButtonTextOnly
                                                   : Qt::ToolButtonIconOnly);
    // An image alone needs its name at least.
    if (button->toolTip().isEmpty() && !entry.icon.isNull()) {
      button->setToolTip(StripMnemonic(ToQString(entry.text)));
    }
    button->setFocusPolicy(Qt::StrongFocus);
    const int id = entry.id;
    QObject::connect(button, &QAbstractButton::clicked, q, [this, id] { issue(id); });
    barButtons.emplace_back(id, button);
    return button;
  }

  // Registers the button in its popup's key-tip list and in menuButtons, which
  // refreshApplicationMenu, idOf, buttonFor and shownDescription search. The click reads
  // button->id() when it happens.
  EntryButton* makeEntry(const CommandEntry& entry, int iconColumn, QWidget* parent,
                         PopupPanel* popup) {
    auto* button = new EntryButton(entry, iconColumn, parent);
    popup->entries.push_back(button);
    QObject::connect(button, &QAbstractButton::clicked, q, [this, button] { issue(button->id()); });
    menuButtons.push_back(button);
    return button;
  }

  void buildBar() {
    q->setObjectName(QStringLiteral("commandSurface"));
    q->setAttribute(Qt::WA_StyledBackground);
    q->setStyleSheet(QString::fromLatin1(kButtonHighlight) + QString::fromLatin1(kBarStyleSheet));
    auto* row = new QHBoxLayout(q);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(2);

    // byKeyboard is ignored here: openApplicationMenu focuses the first entry in every case.
    applicationButton = new MenuButton(q, [this](bool) { q->openApplicationMenu(); });
    applicationButton->setObjectName(QStringLiteral("applicationButton"));
    applicationButton->setEntryText(ToQString(definition.applicationButtonText), QString());
    applicationButton->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(applicationButton);
    row->addSpacing(8);
    for (const CommandEntry& entry : definition.quickAccess) {
      KeyButton* button = makeBarButton(entry);
      quickAccess.append(button);
      row->addWidget(button);
    }
    row->addStretch(1);

    styleMenu = new QMenu(q);
    auto* group = new QActionGroup(styleMenu);
    // At most one style is checked, and none is allowed; refreshStyleMenu sets the checks from the
    // provider.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const CommandEntry& entry : definition.styleEntries) {
      QAction* action = styleMenu->addAction(entry.icon, ToQString(entry.text));
      action->setCheckable(true);
      action->setToolTip(
          ToolTipFor(StripMnemonic(ToQString(entry.text)), ToQString(entry.description)));
      action->setStatusTip(ToQString(entry.description));
      group->addAction(action);
      const int id = entry.id;
      QObject::connect(action, &QAction::triggered, q, [this, id] { issue(id); });
      styleActions[id] = action;
    }
    // States are pulled each time the menu is about to show; the button's pressed look is undone
    // when it hides.
    QObject::connect(styleMenu, &QMenu::aboutToShow, q, [this] { refreshStyleMenu(); });
    QObject::connect(styleMenu, &QMenu::aboutToHide, q, [this] { styleButton->setDown(false); });

    styleButton = new MenuButton(q, [this](bool byKeyboard) { openStyleMenu(byKeyboard); });
    styleButton->setObjectName(QStringLiteral("styleButton"));
    styleButton->setEntryText(ToQString(definition.styleMenuText), QString());
    styleButton->setMenu(styleMenu);
    styleButton->setPopupMode(QToolButton::InstantPopup);
    styleButton->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(styleButton);

    KeyButton* about = makeBarButton(definition.aboutButton);
    about->setObjectName(QStringLiteral("aboutButton"));
    row->addWidget(about);

    // Each key tip of the bar becomes an Alt shortcut of the window holding the surface.
    addKeyTip(definition.applicationKeyTip, [this] { q->openApplicationMenu(); });
    addKeyTip(definition.styleKeyTip, [this] { openStyleMenu(true); });
    for (const auto& entry : definition.quickAccess) {
      addKeyTip(entry.keyTip, [this, id = entry.id] { clickBarButton(id); });
    }
    addKeyTip(definition.aboutButton.keyTip,
              [this, id = definition.aboutButton.id] { clickBarButton(id); });
  }

  void addKeyTip(const std::string& tip, std::function<void()> action) {
    const QChar key = KeyTipOf(tip);
    // Only ASCII letters and digits become shortcuts, because the key code is taken straight from
    // the character; KeyTipOf has upper-cased it as Qt's letter keys are.
    if (key.isNull() || key.unicode() > 0x7f || !key.isLetterOrNumber()) return;
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(key.unicode())), q);
    QObject::connect(shortcut, &QShortcut::activated, q, std::move(action));
  }

  // The state is pulled first, since a shortcut can fire while the bar shows a stale one; a
  // disabled command then does nothing.
  void clickBarButton(int id) {
    for (auto& [buttonId, button] : barButtons) {
      if (buttonId != id) continue;
      refreshButton(button, id);
      if (button->isEnabled()) button->click();
      return;
    }
  }

  void buildApplicationMenu() {
    applicationMenu = new PopupPanel(q, QStringLiteral("applicationMenu"));
    applicationMenu->onHide = [this] { applicationButton->setDown(false); };
    auto* outer = new QVBoxLayout(applicationMenu);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);
    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    outer->addLayout(body);

    auto* list = new QFrame(applicationMenu);
    list->setObjectName(QStringLiteral("menuList"));
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(2, 2, 2, 2);
    listLayout->setSpacing(1);
    const bool anyIcon =
        std::any_of(definition.applicationMenu.begin(), definition.applicationMenu.end(),
                    [](const CommandEntry& entry) { return !entry.icon.isNull(); });
    // One icon column for the whole list: 32 if any entry has an icon, otherwise 0, so the texts
    // line up.
    const int iconColumn = anyIcon ? kLargeIcon : 0;
    std::vector<QAbstractButton*> firstColumn;
    for (const CommandEntry& entry : definition.applicationMenu) {
      // Headings take no focus and go in no column.
      if (entry.isLabel) {
        listLayout->addWidget(MakeLabel(ToQString(entry.text), list));
        continue;
      }
      if (entry.subEntries.empty()) {
        EntryButton* button = makeEntry(entry, iconColumn, list, applicationMenu);
        listLayout->addWidget(button);
        listEntries.append(button);
        firstColumn.push_back(button);
        continue;
      }
      // A split entry: the entry itself issues its id, the arrow beside it
      // opens the sub-menu.
      auto* split = new QWidget(list);
      auto* splitLayout = new QHBoxLayout(split);
      splitLayout->setContentsMargins(0, 0, 0, 0);
      splitLayout->setSpacing(0);
      EntryButton* button = makeEntry(entry, iconColumn, split, applicationMenu);
      auto* arrow = new KeyButton(split);
      arrow->setObjectName(QStringLiteral("subMenuArrow"));
      arrow->setArrowType(Qt::RightArrow);
      arrow->setEntryText(ToQString(entry.text), ToQString(entry.description));
      arrow->setFocusPolicy(Qt::StrongFocus);
      arrow->setFixedWidth(18);
      arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
      splitLayout->addWidget(button, 1);
      splitLayout->addWidget(arrow);
      listLayout->addWidget(split);
      listEntries.append(button);
      firstColumn.push_back(button);

      // The entry's Right key, its menu key tip and the arrow all open this one sub-menu, built
      // now and kept by id.
      const int id = entry.id;
      subMenus[id] = buildSubMenu(entry);
      subMenuArrows[id] = arrow;
      button->openSubMenu = [this, id] { openSubMenu(id); };
      QObject::connect(arrow, &QAbstractButton::clicked, q, [this, id] { openSubMenu(id); });
      splitEntries[id] = button;
    }
    listLayout->addStretch(1);
    body->addWidget(list, 1);

    auto* recent = new QFrame(applicationMenu);
    recent->setObjectName(QStringLiteral("recentPanel"));
    recent->setFixedWidth(definition.recentWidth);
    auto* recentLayout = new QVBoxLayout(recent);
    recentLayout->setContentsMargins(2, 2, 2, 2);
    recentLayout->setSpacing(1);
    recentLayout->addWidget(MakeLabel(ToQString(definition.recentLabel), recent));
    std::vector<QAbstractButton*> secondColumn;
    // recentMax hidden buttons with consecutive ids from recentFirstId and no icon column;
    // setRecentFiles fills and shows them.
    for (int i = 0; i < definition.recentMax; ++i) {
      CommandEntry entry;
      entry.id = definition.recentFirstId + i;
      EntryButton* button = makeEntry(entry, 0, recent, applicationMenu);
      button->hide();
      recentLayout->addWidget(button);
      recentButtons.append(button);
      secondColumn.push_back(button);
    }
    recentLayout->addStretch(1);
    body->addWidget(recent);
    recentPanel = recent;

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    EntryButton* exit = makeEntry(definition.exitEntry, 0, applicationMenu, applicationMenu);
    exit->setObjectName(QStringLiteral("exitButton"));
    exit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottom->addWidget(exit);
    outer->addLayout(bottom);
    // Exit is last in the first column, so Up on the first usable entry wraps to it.
    firstColumn.push_back(exit);

    // Two columns: list and exit on the left, recent files on the right; Left and Right move
    // between them.
    applicationMenu->columns = {firstColumn, secondColumn};
  }

  PopupPanel* buildSubMenu(const CommandEntry& split) {
    // A popup of its own with a single column; its entries join this popup's key-tip list, not the
    // application menu's.
    auto* popup = new PopupPanel(applicationMenu, QStringLiteral("subMenu"));
    popup->closesOnLeft = true;
    auto* outer = new QVBoxLayout(popup);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* list = new QFrame(popup);
    list->setObjectName(QStringLiteral("subMenuList"));
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(1);
    const bool anyIcon =
        std::any_of(split.subEntries.begin(), split.subEntries.end(),
                    [](const CommandEntry& entry) { return !entry.icon.isNull(); });
    std::vector<QAbstractButton*> column;
    for (const CommandEntry& entry : split.subEntries) {
      if (entry.isLabel) {
        layout->addWidget(MakeLabel(ToQString(entry.text), list));
        continue;
      }
      EntryButton* button = makeEntry(entry, anyIcon ? kLargeIcon : 0, list, popup);
      layout->addWidget(button);
      column.push_back(button);
    }
    layout->addStretch(1);
    outer->addWidget(list);
    popup->columns = {column};
    return popup;
  }

  void openSubMenu(int id) {
    PopupPanel* popup = subMenus.at(id);
    // Opening again while it is shown would move the focus back to the entry; it is left as it is.
    if (popup->isVisible()) return;
    // Closing the sub-menu comes back to its entry, as in any menu.
    QAbstractButton* origin = splitEntries.at(id);
    // A disabled entry cannot hold the focus, so the arrow takes it.
    if (!origin->isEnabled()) origin = subMenuArrows.at(id);
    origin->setFocus(Qt::PopupFocusReason);
    // Only this sub-menu's entries are refreshed, each id found through menuButtons.
    for (auto* button : popup->columns.front()) refreshButton(button, idOf(button));
    // Where the recent-document list stands, as wide as it.
    popup->setFixedWidth(recentPanel->width());
    popup->setMinimumHeight(recentPanel->height());
    ShowPopupAt(popup, recentPanel->mapToGlobal(QPoint(0, 0)), applicationMenu);
    // The sub-menu takes the focus from the entry just focused, which gets it back when the
    // sub-menu closes.
    popup->focusFirst();
  }

  void openStyleMenu(bool byKeyboard) {
    if (styleMenu->isVisible()) return;
    q->closeMenus();
    styleButton->setDown(true);
    // The menu's right edge is aligned with the button's right edge, just below it.
    const QSize size = styleMenu->sizeHint();
    styleMenu->popup(styleButton->mapToGlobal(
        QPoint(styleButton->width() - size.width(), styleButton->height())));
    // Opened by key, the first enabled, visible action is made active so the arrows and Return
    // work at once.
    if (byKeyboard) {
      for (QAction* action : styleMenu->actions()) {
        if (action->isEnabled() && action->isVisible()) {
          styleMenu->setActiveAction(action);
          break;
        }
      }
    }
  }

  // 0 for a button that is not a menu entry.
  int idOf(const QAbstractButton* button) const {
    for (const EntryButton* entry : menuButtons) {
      if (entry == button) return entry->id();
    }
    return 0;
  }

  void refreshButton(QAbstractButton* button, int id) { button->setEnabled(stateOf(id).enabled); }

  void refreshStyleMenu() {
    for (auto& [id, action] : styleActions) {
      const CommandState state = stateOf(id);
      action->setEnabled(state.enabled);
      action->setChecked(state.checked);
    }
  }

  void refreshBar() {
    for (auto& [id, button] : barButtons) refreshButton(button, id);
  }

  void refreshApplicationMenu() {
    for (EntryButton* button : menuButtons) refreshButton(button, button->id());
  }
};

CommandSurface::CommandSurface(const CommandSurfaceDefinition& definition, QWidget* parent)
    : QWidget(parent), d(std::make_unique<Private>()) {
  // recentMax below 0 is taken as 0, so no recent buttons are built.
  d->q = this;
  d->definition = definition;
  d->definition.recentMax = std::max(0, d->definition.recentMax);
  d->buildBar();
  d->buildApplicationMenu();
}

CommandSurface::~CommandSurface() = default;

void CommandSurface::setCommandStateProvider(std::function<CommandState(int id)> provider) {
  d->provider = std::move(provider);
  refreshStates();
}

void CommandSurface::refreshStates() {
  d->refreshBar();
  d->refreshApplicationMenu();
  d->refreshStyleMenu();
}

// Paths beyond the buttons are dropped; buttons beyond the list, and empty paths, are hidden.
// Example: third path "/x/A&B.txt" gives "&3 A&&B.txt", shown as "3 A&B.txt" with mnemonic 3; the
// tenth gets "10 …" without one.
void CommandSurface::setRecentFiles(const QStringList& paths) {
  for (int i = 0; i < d->recentButtons.size(); ++i) {
    EntryButton* button = d->recentButtons[i];
    const QString path = i < paths.size() ? paths[i] : QString();
    if (path.isEmpty()) {
      button->hide();
      continue;
    }
    QString name = QFileInfo(path).fileName();
    name.replace(u'&', QStringLiteral("&&"));
    const QString number = QString::number(i + 1);
    // The number is the mnemonic while it is one digit.
    button->setEntryText((i < 9 ? QStringLiteral("&") : QString()) + number + u' ' + name, path);
    // The full path replaces the tooltip that setEntryText built from it.
    button->setToolTip(path);
    button->show();
  }
}

void CommandSurface::openApplicationMenu() {
  if (d->applicationMenu->isVisible()) return;
  closeMenus();
  // Every state is pulled before showing, so the menu opens with current enabled states; the
  // button stays down until onHide.
  refreshStates();
  d->applicationButton->setDown(true);
  ShowPopupAt(d->applicationMenu,
              d->applicationButton->mapToGlobal(QPoint(0, d->applicationButton->height())),
              d->applicationButton);
  d->applicationMenu->focusFirst();
}

void CommandSurface::openStyleMenu() {
  d->openStyleMenu(false);
}

void CommandSurface::closeMenus() {
  // Sub-menus first; hiding the application menu raises its button through onHide.
  for (auto& [id, popup] : d->subMenus) popup->hide();
  d->applicationMenu->hide();
  d->styleMenu->hide();
}

QAbstractButton* CommandSurface::applicationButton() const {
  return d->applicationButton;
}
QAbstractButton* CommandSurface::styleButton() const {
  return d->styleButton;
}
QWidget* CommandSurface::applicationMenu() const {
  return d->applicationMenu;
}
QMenu* CommandSurface::styleMenu() const {
  return d->styleMenu;
}

// A visible menu entry wins over a bar button with the same id; hidden recent-file buttons are
// skipped.
QAbstractButton* CommandSurface::buttonFor(int id) const {
  for (EntryButton* button : d->menuButtons) {
    if (button->id() == id && !button->isHidden()) return button;
  }
  return barButtonFor(id);
}

QAbstractButton* CommandSurface::barButtonFor(int id) const {
  for (const auto& [buttonId, button] : d->barButtons) {
    if (buttonId == id) return button;
  }
  return nullptr;
}

QAbstractButton* CommandSurface::subMenuButtonFor(int id) const {
  const auto it = d->subMenuArrows.find(id);
  return it == d->subMenuArrows.end() ? nullptr : it->second;
}

QWidget* CommandSurface::subMenuFor(int id) const {
  const auto it = d->subMenus.find(id);
  return it == d->subMenus.end() ? nullptr : it->second;
}

QAction* CommandSurface::actionFor(int id) const {
  const auto it = d->styleActions.find(id);
  return it == d->styleActions.end() ? nullptr : it->second;
}

// Empty when the id's first menu entry shows no description, or when no menu entry has the id.
QString CommandSurface::shownDescription(int id) const {
  for (const EntryButton* button : d->menuButtons) {
    if (button->id() == id) return button->shownDescription();
  }
  return {};
}

QList<QAbstractButton*> CommandSurface::applicationMenuButtons() const {
  QList<QAbstractButton*> buttons;
  for (EntryButton* button : d->listEntries) buttons.append(button);
  return buttons;
}

QList<QAbstractButton*> CommandSurface::quickAccessButtons() const {
  return d->quickAccess;
}

QList<QAbstractButton*> CommandSurface::recentFileButtons() const {
  QList<QAbstractButton*> buttons;
  for (EntryButton* button : d->recentButtons) {
    if (!button->isHidden()) buttons.append(button);
  }
  return buttons;
}

void CommandSurface::showEvent(QShowEvent* event) {
  // Only the bar is refreshed on show; the menus refresh when they open.
  QWidget::showEvent(event);
  d->refreshBar();
}

}  // namespace platform
