// The command line as a script or a person uses it: help, version, exports
// and what goes wrong, with exit codes and messages. The real program
// without a display is run by the end-to-end export test.
#include "app/command_line.h"

#include <QFileInfo>
#include <QImage>
#include <QTextStream>

#include "platform/base/qt_translations.h"
#include "record/kwh_archive.h"
#include "tests/app/app_fixture.h"

namespace {

struct Outcome {
  int exitCode;
  QString out;
  QString err;
};

class CommandLineTest : public AppTest {
 protected:
  CommandLineTest() { platform::InstallGermanQtTranslations(); }

  Outcome Run(QStringList arguments) {
    arguments.prepend(QStringLiteral("wattimo"));
    Outcome outcome;
    QTextStream out(&outcome.out);
    QTextStream err(&outcome.err);
    outcome.exitCode = RunCommandLine(arguments, out, err);
    return outcome;
  }

  QString HomeFile(const char* name) const {
    return QString::fromStdString((home.root() / name).string());
  }
};

TEST_F(CommandLineTest, VersionIsNameAndVersionOnOneLine) {
  for (const char* option : {"--version", "-v"}) {
    const Outcome outcome = Run({QString::fromLatin1(option)});
    EXPECT_EQ(outcome.exitCode, 0) << option;
    EXPECT_EQ(outcome.out, QStringLiteral("Wattimo 1.0.0.9\n")) << option;
    EXPECT_TRUE(outcome.err.isEmpty()) << option;
  }
}

TEST_F(CommandLineTest, HelpIsGerman) {
  const Outcome outcome = Run({QStringLiteral("--help")});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(outcome.err.isEmpty());
  for (const char* text : {"Aufruf:", "Optionen:", "Argumente:", "--export <FORMAT>",
                           "Zeigt diese Hilfe an.", "Zeigt den Programmnamen und die Version an.",
                           "csv", "pdf", "png", "svg", "DATEI.kwh", "ZIEL"}) {
    EXPECT_TRUE(outcome.out.contains(QString::fromUtf8(text))) << text << "\n"
                                                               << outcome.out.toStdString();
  }
  EXPECT_FALSE(outcome.out.contains(QStringLiteral("Usage"))) << outcome.out.toStdString();
}

TEST_F(CommandLineTest, WrongArgumentsEndWithTwoAndAGermanMessage) {
  const QString year = WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}}));
  const QString target = HomeFile("ziel.csv");
  struct Case {
    QStringList arguments;
    const char* message;
  };
  const Case cases[] = {
      {{QStringLiteral("--export"), QStringLiteral("xls"), year, target},
       "Unbekanntes Exportformat „xls“. Möglich sind csv, pdf, png und svg."},
      {{QStringLiteral("--export"), QStringLiteral("csv"), year},
       "--export braucht genau zwei Dateien: wattimo --export FORMAT DATEI.kwh ZIEL"},
      {{QStringLiteral("--export"), QStringLiteral("csv"), year, target, target},
       "--export braucht genau zwei Dateien: wattimo --export FORMAT DATEI.kwh ZIEL"},
      {{QStringLiteral("--export")}, "Nach '--export' fehlt der Wert."},
      {{QStringLiteral("--exportieren"), year}, "Unbekannte Option 'exportieren'."},
      {{QStringLiteral("--"), year}, "Unbekannter Aufruf."},
  };
  for (const Case& c : cases) {
    const Outcome outcome = Run(c.arguments);
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err,
              QString::fromUtf8(c.message) + QStringLiteral("\nHilfe: wattimo --help\n"));
    EXPECT_TRUE(outcome.out.isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(CommandLineTest, EachFormatIsWrittenFromTheYearFile) {
  const QString year = WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}, {11, 45.5, 20}}));
  for (const char* format : {"csv", "pdf", "png", "svg", "PNG"}) {
    const QString target = HomeFile("ziel.") + QString::fromLatin1(format);
    const Outcome outcome =
        Run({QStringLiteral("--export"), QString::fromLatin1(format), year, target});
    EXPECT_EQ(outcome.exitCode, 0) << format << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.isEmpty() && outcome.err.isEmpty()) << format;
  }
  EXPECT_EQ(ReadBytes(HomeFile("ziel.csv")).substr(3, 37),
            "Monat;kWh;Euro\r\nJanuar;300,00;90,20\r\n");
  EXPECT_EQ(ReadBytes(HomeFile("ziel.pdf")).substr(0, 5), "%PDF-");
  EXPECT_EQ(QImage(HomeFile("ziel.png")).size(), QSize(1600, 1200));
  EXPECT_EQ(ReadBytes(HomeFile("ziel.svg")).substr(0, 5), "<?xml");
  // The chart of a freshly opened year: no marker, January's bar red.
  const QImage png(HomeFile("ziel.PNG"));
  EXPECT_EQ(png.pixelColor(500 + 180, 600 - 420), QColor(255, 0, 0));
  // Between the grid lines at 600 and 700 kWh, where "Demo" would stand.
  int marked = 0;
  for (int y = 310; y < 410; ++y) {
    for (int x = 1224; x < 1336; ++x) marked += png.pixelColor(x, y) != QColor(Qt::white);
  }
  EXPECT_EQ(marked, 0) << "no \"Demo\" in the right half";
}

TEST_F(CommandLineTest, AYearThatCannotBeReadEndsWithOneAndTheWindowsMessage) {
  const std::string good = StoreDocument(SampleYear({{2, 100, 30}}));
  // The first text's length in 64 bits, far beyond what a text may have.
  const std::string tooLong(15, '\xFF');
  struct Case {
    QString year;
    QString message;
  };
  const QString missing = HomeFile("fehlt.kwh");
  const Case cases[] = {
      {WriteBytes("kaputt.kwh", good.substr(0, 40)), QStringLiteral("Unerwartetes Dateiformat.")},
      {WriteBytes("riesig.kwh", tooLong), QStringLiteral("Fehler beim Öffnen des Dokuments.")},
      {missing, QStringLiteral("%1\nDie Datei kann nicht gefunden werden.\nÜberprüfen Sie, ob der "
                               "korrekte Pfad und Dateiname angegeben wurde.")
                    .arg(missing)},
  };
  const QString target = HomeFile("ziel.csv");
  for (const Case& c : cases) {
    const Outcome outcome =
        Run({QStringLiteral("--export"), QStringLiteral("csv"), c.year, target});
    EXPECT_EQ(outcome.exitCode, 1) << c.year.toStdString();
    EXPECT_EQ(outcome.err, c.message + QLatin1Char('\n'));
  }
  EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(CommandLineTest, AnUnwritableTargetEndsWithOne) {
  const QString year = WriteKwh("jahr.kwh", SampleYear({{0, 300, 90.2}}));
  const QString target = HomeFile("fehlt/ziel.svg");
  const Outcome outcome = Run({QStringLiteral("--export"), QStringLiteral("svg"), year, target});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, QStringLiteral("%1\nDie Datei kann nicht geschrieben werden.\nÜberprüfen "
                                        "Sie, ob der Ordner existiert und Sie darin schreiben "
                                        "dürfen.\n")
                             .arg(target));
  EXPECT_FALSE(QFileInfo::exists(HomeFile("fehlt")));
}

}  // namespace
