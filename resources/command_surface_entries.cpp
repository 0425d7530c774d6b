/*
 * Describes the main window's command surface and the status prompts of its commands.
 * BuildMainCommandSurface fills a CommandSurfaceDefinition with the application menu, the exit
 * entry, the recent documents, the quick access buttons, the style menu and the About button.
 * Entry gives each of these entries its description from the kPrompts table through CommandPrompt.
 * The icons are not image files but lists of shapes on a 32 x 32 grid, which DrawnIconEngine
 * scales to whatever size is asked for. MainCommandSurface builds the definition on its first call
 * and returns that same object on every later call.
 */
#include "resources/command_surface_entries.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <utility>
#include <vector>

#include "resources/resource.h"

namespace {

struct Prompt {
  int id;
  const char* text;
};

// CommandPrompt scans this table from the front. A command that is missing here gets an empty
// description. If an id appeared twice, only its first row would ever be found.
const Prompt kPrompts[] = {
    {ID_FILE_NEW, "Erstellt ein neues Dokument."},
    {ID_FILE_OPEN, "Öffnet ein vorhandenes Dokument."},
    {ID_FILE_SAVE, "Speichert das aktive Dokument."},
    {ID_FILE_SAVE_AS, "Speichert das aktive Dokument unter einem neuen Namen."},
    {ID_FILE_PRINT_SETUP, "Ändert die Druckeroptionen und die Druckeinstellungen."},
    {ID_FILE_PRINT, "Druckt das aktive Dokument."},
    {ID_FILE_PRINT_DIRECT, "Druckt das aktive Dokument mit den aktuellen Einstellungen."},
    {ID_APP_EXIT, "Beendet die Anwendung; fordert zum Speichern der Dokumente auf."},
    {ID_APP_ABOUT, "Zeigt Programminformationen, Versionsnummer und Copyright an."},
    {ID_METER_DATA_ENTRY, "Dialog: Zählerdaten eingeben öffnen"},
    {ID_APPLIANCE_CALCULATOR, "Dialog: Geräteverbrauch öffnen"},
    {ID_DEMO_DISPLAY, "Demo mit Daten"},
    {ID_PROVIDER_COMPARISON, "Dialog: Kosten - Vergleich Anbieter"},
    {ID_CONSUMER_LIST, "Liste Ihrer Verbraucher erstellen"},
    {ID_BILL_FORECAST, "Reicht mein Abschlag? Jahresabrechnung vorausberechnen"},
    {ID_READINGS, "Abgelesene Zählerstände mit Datum eintragen und in das Jahr übernehmen"},
    {ID_FORECAST_IN_CHART, "Geschätzte Monate im Diagramm zeigen"},
    {ID_SOLAR_BALANCE, "Was bringt mir die Solaranlage? Erzeugung, Eigenverbrauch und Ersparnis"},
    {ID_HOUSE_CONSUMPTION_IN_CHART, "Den selbst verbrauchten Solarstrom an die Balken anfügen"},
    {ID_HOUSEHOLD_COMPARISON, "Wie viel ist viel? Klasse im Stromspiegel und CO2 des Haushalts"},
    {ID_DYNAMIC_TARIFF,
     "Lohnt sich ein dynamischer Tarif? Börsenpreise und Verbrauch je Viertelstunde"},
    {ID_COMPARE_YEARS, "Bis zu drei andere Jahre im Diagramm zeigen"},
    {ID_END_COMPARISON, "Wieder nur das geöffnete Jahr zeigen"},
    {ID_LASTGANG, "Viertelstundenwerte aus dem Portal des Netzbetreibers einlesen und prüfen"},
    {ID_EXPORT, "Das Jahr als CSV, PDF, PNG oder SVG speichern"},
};

// The images are small drawings on a 32 x 32 grid, kept as shapes so that
// they stay sharp at the bar's 16 pixels and the menu's 32.
struct Shape {
  // Polygon closes its outline and fills it. Polyline draws an open line that drawPolyline never
  // fills. Ellipse draws the ellipse inside the box spanned by its two points.
  enum Kind { Polygon, Polyline, Ellipse } kind;
  std::vector<QPointF> points;  // an ellipse: two corners of its box
  QRgb fill;                    // 0 = none
  QRgb pen;                     // 0 = none
  double penWidth;
};
using Drawing = std::vector<Shape>;

// Shapes are painted in list order, so later ones cover earlier ones: the star, which comes last,
// is drawn over the page's top left corner.
const Drawing kNewDrawing = {
    {Shape::Polygon, {{8, 3}, {20, 3}, {26, 9}, {26, 29}, {8, 29}}, 0xffffffff, 0xff5b7fa8, 1.2},
    {Shape::Polygon, {{20, 3}, {20, 9}, {26, 9}}, 0xffdbe7f5, 0xff5b7fa8, 1.0},
    {Shape::Polyline, {{11, 14}, {23, 14}}, 0, 0xff9bb3cf, 1.5},
    {Shape::Polyline, {{11, 18}, {23, 18}}, 0, 0xff9bb3cf, 1.5},
    {Shape::Polyline, {{11, 22}, {20, 22}}, 0, 0xff9bb3cf, 1.5},
    {Shape::Polygon,
     {{7, 1}, {8.5, 5.5}, {13, 7}, {8.5, 8.5}, {7, 13}, {5.5, 8.5}, {1, 7}, {5.5, 5.5}},
     0xfff7c437,
     0xffc8901c,
     0.8},
};

const Drawing kOpenDrawing = {
    {Shape::Polygon,
     {{3, 8}, {12, 8}, {14, 11}, {27, 11}, {27, 27}, {3, 27}},
     0xffe8b54a,
     0xffa77716,
     1.2},
    {Shape::Polygon, {{8, 5}, {22, 5}, {22, 16}, {8, 16}}, 0xffffffff, 0xff8a8a8a, 1.0},
    {Shape::Polygon, {{3, 27}, {8, 15}, {31, 15}, {27, 27}}, 0xfff8d77a, 0xffa77716, 1.2},
};

const Drawing kSaveDrawing = {
    {Shape::Polygon, {{4, 4}, {25, 4}, {28, 7}, {28, 28}, {4, 28}}, 0xff3f6fb5, 0xff1f447d, 1.2},
    {Shape::Polygon, {{8, 4}, {24, 4}, {24, 14}, {8, 14}}, 0xffffffff, 0xff1f447d, 1.0},
    {Shape::Polygon, {{10, 19}, {22, 19}, {22, 28}, {10, 28}}, 0xffc9d3df, 0xff1f447d, 1.0},
    {Shape::Polygon, {{18, 21}, {20, 21}, {20, 26}, {18, 26}}, 0xff3f6fb5, 0, 0},
};

const Drawing kSaveAsDrawing = {
    {Shape::Polygon, {{2, 6}, {21, 6}, {24, 9}, {24, 30}, {2, 30}}, 0xff3f6fb5, 0xff1f447d, 1.2},
    {Shape::Polygon, {{6, 6}, {20, 6}, {20, 15}, {6, 15}}, 0xffffffff, 0xff1f447d, 1.0},
    {Shape::Polygon, {{7, 21}, {18, 21}, {18, 30}, {7, 30}}, 0xffc9d3df, 0xff1f447d, 1.0},
    {Shape::Polygon, {{26, 6}, {31, 11}, {19, 23}, {14, 18}}, 0xfff2b233, 0xff8a5a00, 1.0},
    {Shape::Polygon, {{14, 18}, {19, 23}, {12, 25}}, 0xfff5deb3, 0xff8a5a00, 1.0},
};

const Drawing kPrintDrawing = {
    {Shape::Polygon, {{9, 3}, {23, 3}, {23, 12}, {9, 12}}, 0xffffffff, 0xff666666, 1.0},
    {Shape::Polygon, {{3, 11}, {29, 11}, {29, 23}, {3, 23}}, 0xff8c9bab, 0xff48525e, 1.2},
    {Shape::Polygon, {{8, 19}, {24, 19}, {24, 29}, {8, 29}}, 0xffffffff, 0xff666666, 1.0},
    {Shape::Polyline, {{11, 23}, {21, 23}}, 0, 0xff9bb3cf, 1.5},
    {Shape::Polyline, {{11, 26}, {19, 26}}, 0, 0xff9bb3cf, 1.5},
    {Shape::Ellipse, {{24, 14}, {27, 17}}, 0xff4cc44c, 0, 0},
};

// Shares its first two shapes with kPrintDrawing. Instead of the paper lines and the round dot, it
// puts a triangle over the printer's lower right corner.
const Drawing kPrintDirectDrawing = {
    {Shape::Polygon, {{9, 3}, {23, 3}, {23, 12}, {9, 12}}, 0xffffffff, 0xff666666, 1.0},
    {Shape::Polygon, {{3, 11}, {29, 11}, {29, 23}, {3, 23}}, 0xff8c9bab, 0xff48525e, 1.2},
    {Shape::Polygon, {{8, 19}, {22, 19}, {22, 29}, {8, 29}}, 0xffffffff, 0xff666666, 1.0},
    {Shape::Polygon, {{21, 18}, {31, 24.5}, {21, 31}}, 0xff3da13d, 0xff1e6b1e, 1.0},
};

// A shape with pen 0 and penWidth 0 is filled only. All three inner shapes here are of that kind.
const Drawing kAboutDrawing = {
    {Shape::Ellipse, {{2, 2}, {30, 30}}, 0xff3a7bd5, 0xff1f4f99, 1.5},
    {Shape::Ellipse, {{13.5, 6.5}, {18.5, 11.5}}, 0xffffffff, 0, 0},
    {Shape::Polygon, {{13.5, 14}, {18.5, 14}, {18.5, 24}, {13.5, 24}}, 0xffffffff, 0, 0},
    {Shape::Polygon, {{11, 23}, {21, 23}, {21, 26}, {11, 26}}, 0xffffffff, 0, 0},
};

// Paints a drawing at any size; a disabled entry shows it faded.
class DrawnIconEngine : public QIconEngine {
 public:
  explicit DrawnIconEngine(const Drawing& drawing) : m_drawing(drawing) {}

  // Maps the grid onto rect: after moving to the rect's corner, it scales by the rect's size over
  // 32. At 16 pixels, grid point (24, 14) lands 12 and 7 pixels into the rect. Pen widths shrink
  // the same way, so 1.2 becomes 0.6. A rect that is not square stretches the drawing.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    // save and restore hand the painter back unchanged, since this method changes the pen, brush,
    // transform and opacity.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / 32.0, rect.height() / 32.0);
    // A disabled entry gets no other colours; every shape is simply painted at 35 % opacity.
    if (mode == QIcon::Disabled) painter->setOpacity(0.35);
    for (const Shape& shape : m_drawing) {
      painter->setPen(shape.pen == 0 ? QPen(Qt::NoPen) : QPen(QColor(shape.pen), shape.penWidth));
      painter->setBrush(shape.fill == 0 ? QBrush(Qt::NoBrush) : QBrush(QColor(shape.fill)));
      switch (shape.kind) {
        case Shape::Polygon:
          painter->drawPolygon(shape.points.data(), int(shape.points.size()));
          break;
        case Shape::Polyline:
          painter->drawPolyline(shape.points.data(), int(shape.points.size()));
          break;
        case Shape::Ellipse:
          // at() throws std::out_of_range if an ellipse has fewer than two points. Every ellipse
          // in these drawings has exactly two.
          painter->drawEllipse(QRectF(shape.points.at(0), shape.points.at(1)));
          break;
      }
    }
    painter->restore();
  }

  // Cleared to transparent first, so whatever the shapes leave uncovered stays see-through. The
  // drawing is then painted over the whole pixmap.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap image(size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return image;
  }

  // The copy paints through the same reference, so cloning copies no shapes.
  QIconEngine* clone() const override { return new DrawnIconEngine(m_drawing); }

 private:
  // A reference, not a copy. Every engine here is made from one of the namespace-scope drawings
  // above, which outlive the surface that holds the icons.
  const Drawing& m_drawing;
};

// QIcon takes ownership of the engine. Each call makes a new engine, so New, Open and Save get one
// engine in the menu and another in quick access.
QIcon Icon(const Drawing& drawing) {
  return QIcon(new DrawnIconEngine(drawing));
}

// The description always comes from the prompt table by id, so a prompt shows wherever its id is
// used. Entries without an image keep a null QIcon.
platform::CommandEntry Entry(int id, const char* text, QIcon icon = QIcon()) {
  platform::CommandEntry entry;
  entry.id = id;
  entry.text = text;
  entry.description = CommandPrompt(id);
  entry.icon = std::move(icon);
  return entry;
}

// Used for the program's own dialog commands in the application menu. The file commands and the
// style entries use plain Entry.
platform::CommandEntry DescribedEntry(int id, const char* text) {
  platform::CommandEntry entry = Entry(id, text);
  entry.alwaysShowDescription = true;
  return entry;
}

// Sets only text and isLabel; the id keeps its default, unlike every other entry built here.
platform::CommandEntry Label(const char* text) {
  platform::CommandEntry entry;
  entry.text = text;
  entry.isLabel = true;
  return entry;
}

// The one-letter key tips are assigned as strings: GCC 12 at -O3 takes the
// copy of a one-letter literal for an overlapping one (-Wrestrict).
platform::CommandSurfaceDefinition BuildMainCommandSurface() {
  platform::CommandSurfaceDefinition surface;
  surface.applicationButtonText = "Datei";
  surface.applicationKeyTip = std::string("F");

  // The print entry appears only in the application menu. It has two key tips and a sub-list made
  // of a label line followed by the printer setup command.
  platform::CommandEntry print = Entry(ID_PRINT_REPORT, "Drucken", Icon(kPrintDrawing));
  print.keyTip = std::string("P");
  print.menuKeyTip = std::string("W");
  print.subEntries = {Label("Dokument in der Vorschau anzeigen und drucken"),
                      DescribedEntry(ID_FILE_PRINT_SETUP, "Dr&uckeinrichtung")};

  // print goes in by value, together with its sub-entries, so changes made to the local afterwards
  // would not reach the menu.
  surface.applicationMenu = {
      Entry(ID_FILE_NEW, "&Neu", Icon(kNewDrawing)),
      Entry(ID_FILE_OPEN, "Öff&nen...", Icon(kOpenDrawing)),
      Entry(ID_FILE_SAVE, "&Speichern", Icon(kSaveDrawing)),
      Entry(ID_FILE_SAVE_AS, "Speichern &unter...", Icon(kSaveAsDrawing)),
      print,
      DescribedEntry(ID_DEMO_DISPLAY, "Demo - Anzeige"),
      DescribedEntry(ID_METER_DATA_ENTRY, "Zähler - Daten eingeben"),
      DescribedEntry(ID_APPLIANCE_CALCULATOR, "Verbrauch einzelner Geräte ermitteln"),
      DescribedEntry(ID_PROVIDER_COMPARISON, "Kosten - Vergleich Anbieter"),
      DescribedEntry(ID_CONSUMER_LIST, "Verbraucherliste"),
      DescribedEntry(ID_BILL_FORECAST, "Abrechnung und Prognose..."),
      DescribedEntry(ID_READINGS, "Zählerstände..."),
      DescribedEntry(ID_FORECAST_IN_CHART, "Prognose im Diagramm"),
      DescribedEntry(ID_COMPARE_YEARS, "Jahre vergleichen..."),
      DescribedEntry(ID_END_COMPARISON, "Vergleich beenden"),
      DescribedEntry(ID_SOLAR_BALANCE, "Solarbilanz..."),
      DescribedEntry(ID_HOUSE_CONSUMPTION_IN_CHART, "Hausverbrauch im Diagramm"),
      DescribedEntry(ID_HOUSEHOLD_COMPARISON, "Haushaltsvergleich..."),
      DescribedEntry(ID_LASTGANG, "Lastgang..."),
      DescribedEntry(ID_DYNAMIC_TARIFF, "Dynamischer Tarif..."),
      DescribedEntry(ID_EXPORT, "Exportieren..."),
  };
  surface.exitEntry = Entry(ID_APP_EXIT, "&Beenden");

  surface.recentLabel = "Zuletzt verwendete Dokumente";
  // At most four recent documents. recentFirstId gives the command id of the first one.
  surface.recentMax = 4;
  surface.recentWidth = 300;
  surface.recentFirstId = ID_FILE_MRU_FILE1;

  // Repeats New, Open and Save with the menu's texts and drawings, and adds a direct print that
  // uses kPrintDirectDrawing.
  surface.quickAccess = {
      Entry(ID_FILE_NEW, "&Neu", Icon(kNewDrawing)),
      Entry(ID_FILE_OPEN, "Öff&nen...", Icon(kOpenDrawing)),
      Entry(ID_FILE_SAVE, "&Speichern", Icon(kSaveDrawing)),
      Entry(ID_FILE_PRINT_DIRECT, "Schnelldruck", Icon(kPrintDirectDrawing)),
  };

  surface.styleMenuText = "Stil";
  surface.styleKeyTip = std::string("S");
  surface.styleEntries = {
      Entry(ID_VIEW_APPLOOK_OFF_2007_BLUE, "Office 2007 (Stil '&Blau')"),
      Entry(ID_VIEW_APPLOOK_OFF_2007_BLACK, "Office 2007 (Stil 'S&chwarz')"),
      Entry(ID_VIEW_APPLOOK_OFF_2007_SILVER, "Office 2007 (Stil '&Silber')"),
      Entry(ID_VIEW_APPLOOK_OFF_2007_AQUA, "Office 2007 (Stil '&Aqua')"),
      Entry(ID_VIEW_APPLOOK_WINDOWS_7, "Win&dows 7"),
  };

  // An image without text; its description names it.
  surface.aboutButton = Entry(ID_APP_ABOUT, "", Icon(kAboutDrawing));
  // Set on the member after Entry returns, because Entry fills only id, text, description and
  // icon.
  surface.aboutButton.toolTipTitle = "Info";
  surface.aboutButton.keyTip = std::string("A");
  return surface;
}

}  // namespace

// The returned pointers refer to string literals, so they stay valid for the whole run. An unknown
// id yields an empty string rather than nullptr, so callers can use the result without a check.
const char* CommandPrompt(int id) {
  for (const Prompt& prompt : kPrompts) {
    if (prompt.id == id) return prompt.text;
  }
  return "";
}

const platform::CommandSurfaceDefinition& MainCommandSurface() {
  // A function-local static. The language guards its first construction against concurrent
  // callers, and it is built only once.
  static const platform::CommandSurfaceDefinition surface = BuildMainCommandSurface();
  return surface;
}
