/*
 * Tests SvgPicture as a paint device: each test paints through a QPainter, then parses Document()
 * with QXmlStreamReader into a flat list of elements and checks their names and attribute values.
 * Elements collects each start element in document order, keeping the inner text of text elements.
 * First and Value look these up and give a null result for a missing element or attribute. Each
 * painter's scope ends before Document() is read, which ends the painting.
 */
#include "platform/drawing/svg_picture.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QXmlStreamReader>
#include <vector>

namespace {

// One start element with its attributes; text is filled only for text elements.
struct Element {
  QString name;
  QXmlStreamAttributes attributes;
  QString text;
};

// Every element of the document; fails the test when it is not well-formed.
std::vector<Element> Elements(const QByteArray& document) {
  std::vector<Element> elements;
  QXmlStreamReader xml(document);
  while (!xml.atEnd()) {
    // Every token but a start element is skipped, so end tags and character data add nothing to
    // the list.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    Element element{xml.name().toString(), xml.attributes(), QString()};
    // readElementText reads on to the matching end tag, so nothing nested in a text element is
    // listed.
    if (element.name == QLatin1String("text")) element.text = xml.readElementText();
    elements.push_back(element);
  }
  // Checked after the loop because the reader stops at the first error, which leaves a short list
  // and sets hasError.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << document.toStdString();
  return elements;
}

const Element* First(const std::vector<Element>& elements, const char* name) {
  for (const Element& element : elements) {
    if (element.name == QLatin1String(name)) return &element;
  }
  return nullptr;
}

// Takes a pointer so that a failed First lookup gives an empty string instead of a null
// dereference.
QString Value(const Element* element, const char* attribute) {
  return element == nullptr ? QString()
                            : element->attributes.value(QLatin1String(attribute)).toString();
}

TEST(SvgPicture, ShapesKeepTheirPlaceColourAndPenInTheCLocalesNumbers) {
  platform::SvgPicture picture(QSize(200, 100));
  {
    QPainter painter(&picture);
    // A fractional x of 10.5 shows whether numbers are written with a decimal point.
    painter.fillRect(QRectF(10.5, 20, 30, 40), QColor(255, 120, 0));
    painter.setPen(QPen(QColor(0, 0, 255), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, 0), QPointF(50.25, 60));
  }
  const std::vector<Element> elements = Elements(picture.Document());
  ASSERT_FALSE(elements.empty());
  EXPECT_EQ(elements[0].name, QStringLiteral("svg"));
  EXPECT_EQ(Value(&elements[0], "width"), QStringLiteral("200"));
  EXPECT_EQ(Value(&elements[0], "height"), QStringLiteral("100"));

  const Element* rect = First(elements, "rect");
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(Value(rect, "x"), QStringLiteral("10.5")) << "a decimal point under any locale";
  EXPECT_EQ(Value(rect, "width"), QStringLiteral("30"));
  EXPECT_EQ(Value(rect, "fill"), QStringLiteral("#ff7800"));
  EXPECT_TRUE(Value(rect, "stroke").isEmpty()) << "a filled rectangle has no outline";

  const Element* line = First(elements, "line");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Value(line, "x2"), QStringLiteral("50.25"));
  EXPECT_EQ(Value(line, "stroke"), QStringLiteral("#0000ff"));
  EXPECT_EQ(Value(line, "stroke-width"), QStringLiteral("4"));
  EXPECT_EQ(Value(line, "stroke-linecap"), QStringLiteral("round"));
}

TEST(SvgPicture, TextStaysTextAndWhatXmlCannotHoldIsLeftOut) {
  platform::SvgPicture picture(QSize(200, 100));
  {
    QPainter painter(&picture);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(25);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    painter.setPen(QColor(0, 10, 0));
    // The \x01 control character cannot stand in XML 1.0 text, so the expected text lacks it; the
    // two blanks before the euro sign check that runs of spaces are kept.
    painter.drawText(QPointF(5, 30), QString::fromUtf8("März & <Mai> \x01\"Juni\"  €"));
  }
  const std::vector<Element> elements = Elements(picture.Document());
  const Element* text = First(elements, "text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, QString::fromUtf8("März & <Mai> \"Juni\"  €")) << "blanks kept";
  EXPECT_EQ(Value(text, "x"), QStringLiteral("5"));
  EXPECT_EQ(Value(text, "y"), QStringLiteral("30")) << "on its base line";
  EXPECT_EQ(Value(text, "font-size"), QStringLiteral("25"));
  // QFont::Black is written as the weight 900.
  EXPECT_EQ(Value(text, "font-weight"), QStringLiteral("900"));
  EXPECT_EQ(Value(text, "fill"), QStringLiteral("#000a00"));
  EXPECT_TRUE(Value(text, "font-family").contains(QStringLiteral("Liberation Serif")));
}

TEST(SvgPicture, AMovedOrScaledPainterGroupsWhatItDraws) {
  platform::SvgPicture picture(QSize(200, 100));
  {
    QPainter painter(&picture);
    painter.translate(100, 50);
    // Translate followed by scale maps a point to x' = 2x + 100 and y' = -y + 50, which is the
    // matrix 2 0 0 -1 100 50.
    painter.scale(2, -1);
    painter.fillRect(QRectF(0, 0, 10, 10), Qt::red);
    painter.resetTransform();
    painter.fillRect(QRectF(0, 0, 10, 10), Qt::green);
  }
  const QByteArray document = picture.Document();
  // Called only for its well-formedness check; the order checks below work on the raw text.
  Elements(document);
  const qsizetype group = document.indexOf("<g transform=\"matrix(2 0 0 -1 100 50)\">");
  const qsizetype red = document.indexOf("#ff0000");
  // indexOf finds the first group end, so red must lie before it and green after it.
  const qsizetype end = document.indexOf("</g>");
  const qsizetype green = document.indexOf("#00ff00");
  ASSERT_GE(group, 0) << document.toStdString();
  EXPECT_LT(group, red);
  EXPECT_LT(red, end);
  EXPECT_LT(end, green) << "the unmoved rectangle stands outside the group";
}

}  // namespace
