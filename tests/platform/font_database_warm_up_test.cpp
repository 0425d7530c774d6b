#include "platform/base/font_database_warm_up.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {

// Each test runs in a process of its own, so the database is empty when the
// warm-up starts: the text below is measured while the other thread fills
// it, and the warm-up that goes at once must still wait for its thread.
TEST(FontDatabaseWarmUpTest, TextMeasuredWhileTheDatabaseFillsComesOutAsWithoutIt) {
  const QString text = QStringLiteral("Wattimo Strompreis");
  QFont serif(QStringLiteral("Liberation Serif"));
  serif.setPixelSize(50);
  serif.setWeight(QFont::Black);
  serif.setItalic(true);
  int during = 0;
  {
    const platform::FontDatabaseWarmUp warmUp;
    during = QFontMetrics(serif).horizontalAdvance(text);
  }
  { const platform::FontDatabaseWarmUp gone; }

  const QStringList families = QFontDatabase::families();
  EXPECT_TRUE(families.contains(QStringLiteral("Liberation Serif")));
  EXPECT_TRUE(families.contains(QStringLiteral("Liberation Sans")));
  // A font of another size is measured afresh, from the filled database.
  QFont other = serif;
  other.setPixelSize(100);
  const int twice = QFontMetrics(other).horizontalAdvance(text);
  EXPECT_GT(during, 0);
  EXPECT_NEAR(twice, 2 * during, 4);
}

}  // namespace
