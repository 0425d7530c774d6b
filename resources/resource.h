#pragma once

// Command, control and resource numbers of the program. Every user action is
// one of these command ids; the command surface, the accelerators, the context
// menu and the tests all issue the same numbers.
//
// Each feature owns blocks of numbers, written beside its ids below and
// checked at the end of this file, so that two features built side by side
// cannot take the same numbers:
//
//   feature                 dialogs   commands      controls
//   the year, its tools and 100-320   32771-32795   1000-1039
//   years side by side
//   bill forecast           321-329   32796-32799   1040-1099
//   exports                 -         32810-32819   -
//   Zählerbuch              335-345   32830-32839   1100-1219 (import 1220-1239)
//   bill by days            346-349   -             1470-1519
//   Solarbilanz             350-359   32840-32849   1520-1559
//   Lastgang                360-364   32850-32854   1560-1619
//   Lastgang-Bilder         365-369   -             1620-1679
//   Dynamischer Tarif       370-379   32860-32869   1680-1759
//   Haushaltsvergleich      380-384   32870-32874   1760-1799
//   free for what comes     385-      32875-        1800-
//
// The window looks keep 205-219 and the standard commands 57600-58116.
// Controls are numbered per dialog, so dialogs of one feature may share them.

// Resources named by number.
inline constexpr int IDR_MAINFRAME = 128;  // document template, icon, accelerators
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_ZAEHLERDATEN = 310;
inline constexpr int IDD_EINZELN_VERBRAUCH = 311;
inline constexpr int IDB_SPLASH = 312;
inline constexpr int IDB_WEBLINK = 314;
inline constexpr int IDD_KOSTEN_VERGLEICH = 315;
inline constexpr int IDD_VERBRAUCHERLISTE = 316;
inline constexpr int IDB_MAILLINK = 317;
inline constexpr int IDC_HAND = 318;
inline constexpr int IDD_STROMPREIS = 319;
inline constexpr int IDR_CHART_CONTEXT = 320;
inline constexpr int IDD_ABRECHNUNG = 321;
inline constexpr int IDD_READING_IMPORT = 335;  // Zählerbuch: "Zählerstände importieren"

// Standard commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
inline constexpr int ID_FILE_MRU_FILE4 = 57619;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
inline constexpr int AFX_ID_PREVIEW_CLOSE = 58112;
inline constexpr int AFX_ID_PREVIEW_PRINT = 58116;

// The program's own commands (32771-32795 with the month deletion).
inline constexpr int ID_METER_DATA_ENTRY = 32771;      // "Zähler - Daten eingeben"
inline constexpr int ID_APPLIANCE_CALCULATOR = 32772;  // "Verbrauch einzelner Geräte ermitteln"
inline constexpr int ID_DEMO_DISPLAY = 32775;          // "Demo - Anzeige"
inline constexpr int ID_PRINT_REPORT = 32777;          // "Drucken"
inline constexpr int ID_PROVIDER_COMPARISON = 32778;   // "Kosten - Vergleich Anbieter"
inline constexpr int ID_CONSUMER_LIST = 32780;         // "Verbraucherliste"
inline constexpr int ID_COMPARE_YEARS = 32781;         // "Jahre vergleichen..."
inline constexpr int ID_END_COMPARISON = 32782;        // "Vergleich beenden"
inline constexpr int ID_EXPORT = 32810;                // "Exportieren..."

// Month deletion, context menu 320. 32787 is not used: May is 32788.
inline constexpr int ID_DELETE_JANUARY = 32783;
inline constexpr int ID_DELETE_FEBRUARY = 32784;
inline constexpr int ID_DELETE_MARCH = 32785;
inline constexpr int ID_DELETE_APRIL = 32786;
inline constexpr int ID_DELETE_MAY = 32788;
inline constexpr int ID_DELETE_JUNE = 32789;
inline constexpr int ID_DELETE_JULY = 32790;
inline constexpr int ID_DELETE_AUGUST = 32791;
inline constexpr int ID_DELETE_SEPTEMBER = 32792;
inline constexpr int ID_DELETE_OCTOBER = 32793;
inline constexpr int ID_DELETE_NOVEMBER = 32794;
inline constexpr int ID_DELETE_DECEMBER = 32795;
inline constexpr int kDeleteMonthCommands[12] = {
    ID_DELETE_JANUARY,   ID_DELETE_FEBRUARY, ID_DELETE_MARCH,    ID_DELETE_APRIL,
    ID_DELETE_MAY,       ID_DELETE_JUNE,     ID_DELETE_JULY,     ID_DELETE_AUGUST,
    ID_DELETE_SEPTEMBER, ID_DELETE_OCTOBER,  ID_DELETE_NOVEMBER, ID_DELETE_DECEMBER};

// The bill forecast (dialog 321-329, commands 32796-32799, controls 1040-1099).
inline constexpr int ID_BILL_FORECAST = 32796;      // "Abrechnung und Prognose..."
inline constexpr int ID_FORECAST_IN_CHART = 32797;  // "Prognose im Diagramm", checked

// The solar balance: its dialog, its command and the chart's extension
// (dialogs 350-359, commands 32840-32849, controls 1520-1559).
inline constexpr int IDD_SOLARBILANZ = 350;
inline constexpr int ID_SOLAR_BALANCE = 32840;               // "Solarbilanz..."
inline constexpr int ID_HOUSE_CONSUMPTION_IN_CHART = 32841;  // "Hausverbrauch im Diagramm", checked
inline constexpr int IDC_SOLAR_CALCULATE = 1520;             // "Berechnen"
inline constexpr int IDC_SOLAR_PRINT = 1521;                 // "Drucken"
inline constexpr int IDC_SOLAR_EXPORT = 1522;                // "Exportieren..."
inline constexpr int IDC_SOLAR_DEVICE_PRICE = 1523;          // the device's price in €
inline constexpr int IDC_SOLAR_YEAR = 1524;                  // the year shown
inline constexpr int IDC_SOLAR_MONTHS = 1525;                // the table of the months and the year
inline constexpr int IDC_SOLAR_CHART = 1526;                 // the chart of the months
inline constexpr int IDC_SOLAR_SUMMARY = 1527;               // amortisation, or what to enter
inline constexpr int IDC_SOLAR_NOTES = 1528;                 // why figures are "—"
// The Zählerbuch: dated meter readings, "Zählerstände..." and the dialogs it
// opens (a reading, a meter exchange, the months taken into the year)
// (dialogs 335-345, commands 32830-32839, controls 1100-1239).
inline constexpr int ID_READINGS = 32830;  // "Zählerstände..."
inline constexpr int IDD_ZAEHLERBUCH = 340;
inline constexpr int IDD_ZAEHLERSTAND = 341;
inline constexpr int IDD_ZAEHLERWECHSEL = 342;
inline constexpr int IDD_JAHR_UEBERNAHME = 343;
// Controls of the Zählerbuch dialog 340.
inline constexpr int IDC_ZB_TABLE = 1100;     // the readings
inline constexpr int IDC_ZB_NEW = 1101;       // "Neu..."
inline constexpr int IDC_ZB_EDIT = 1102;      // "Bearbeiten..."
inline constexpr int IDC_ZB_DELETE = 1103;    // "Löschen"
inline constexpr int IDC_ZB_EXCHANGE = 1104;  // "Zählerwechsel..."
inline constexpr int IDC_ZB_IMPORT = 1105;    // "Importieren..."
inline constexpr int IDC_ZB_TRANSFER = 1106;  // "In das Jahr übernehmen..."
inline constexpr int IDC_ZB_NOTES = 1107;     // what the book says of itself: damaged lines, doubts
// Controls of the reading dialog 341.
inline constexpr int IDC_ZB_DATE = 1110;      // the day read
inline constexpr int IDC_ZB_METER = 1111;     // the meter's number, the known ones offered
inline constexpr int IDC_ZB_REGISTER = 1112;  // Bezug, Bezug HT, ...
inline constexpr int IDC_ZB_VALUE = 1113;     // the reading
inline constexpr int IDC_ZB_KIND = 1114;      // Ablesung, Abrechnung, Einbau, Ausbau
inline constexpr int IDC_ZB_NOTE = 1115;      // a note
// Controls of the meter exchange dialog 342.
inline constexpr int IDC_ZB_EXCHANGE_DATE = 1120;
inline constexpr int IDC_ZB_OLD_METER = 1121;
inline constexpr int IDC_ZB_EXCHANGE_REGISTER = 1122;
inline constexpr int IDC_ZB_OLD_VALUE = 1123;  // the old meter's last reading
inline constexpr int IDC_ZB_NEW_METER = 1124;
inline constexpr int IDC_ZB_NEW_VALUE = 1125;  // the new meter's first reading
// Controls of the transfer dialog 343: the year, the spread, and per month a
// tick (named by the month) with three texts beside it.
inline constexpr int IDC_ZB_YEAR = 1130;
inline constexpr int IDC_ZB_SHOW_YEAR = 1131;  // "Anzeigen"
inline constexpr int IDC_ZB_SPREAD = 1132;     // gleichmäßig / nach Standardlastprofil
inline constexpr int IDC_ZB_TRANSFER_SUM = 1133;
inline constexpr int IDC_ZB_TICK_JANUARY = 1140;         // ... up to 1151 for December
inline constexpr int IDC_ZB_MONTH_KWH_JANUARY = 1160;    // ... 1171
inline constexpr int IDC_ZB_MONTH_STATE_JANUARY = 1180;  // ... 1191
inline constexpr int IDC_ZB_MONTH_HELD_JANUARY = 1200;   // ... 1211

// Window looks ("Stil" menu).
inline constexpr int ID_VIEW_APPLOOK_WIN_2000 = 205;
inline constexpr int ID_VIEW_APPLOOK_OFF_XP = 206;
inline constexpr int ID_VIEW_APPLOOK_WIN_XP = 207;
inline constexpr int ID_VIEW_APPLOOK_OFF_2003 = 208;
inline constexpr int ID_VIEW_APPLOOK_VS_2005 = 209;
inline constexpr int ID_VIEW_APPLOOK_VS_2008 = 210;
inline constexpr int ID_VIEW_APPLOOK_OFF_2007_BLUE = 215;
inline constexpr int ID_VIEW_APPLOOK_OFF_2007_BLACK = 216;
inline constexpr int ID_VIEW_APPLOOK_OFF_2007_SILVER = 217;
inline constexpr int ID_VIEW_APPLOOK_OFF_2007_AQUA = 218;
inline constexpr int ID_VIEW_APPLOOK_WINDOWS_7 = 219;

// Controls of the meter reading dialog 310.
inline constexpr int IDC_METER_NEW_MONTH = 1000;    // "Neuen Monat Eingeben"
inline constexpr int IDC_METER_MONTH = 1001;        // month combo box
inline constexpr int IDC_METER_START = 1002;        // reading at month start
inline constexpr int IDC_METER_END = 1003;          // reading at month end
inline constexpr int IDC_METER_PRICE = 1004;        // price per kWh
inline constexpr int IDC_METER_WRONG_MONTH = 1005;  // hidden "Falsche Monatseingabe löschen"
inline constexpr int IDC_METER_CALCULATE = 1006;    // "Berechnen"
inline constexpr int IDC_METER_MONTH_KWH = 1007;    // result: the month's kWh
inline constexpr int IDC_METER_MONTH_EURO = 1008;   // result: the month's cost
inline constexpr int IDC_METER_GROUP = 1009;        // "Daten - Eingabe"
inline constexpr int IDC_METER_START_LABEL = 1010;  // "Zählerstand Monatsanfang"
inline constexpr int IDC_METER_END_LABEL = 1011;    // "Zählerstand Monatsende"
inline constexpr int IDC_METER_PRICE_LABEL = 1012;  // "Preis pro kWh (€)"
inline constexpr int IDC_METER_KWH_LABEL = 1013;    // "Verbrauchte kWh"
inline constexpr int IDC_METER_EURO_LABEL = 1014;   // "Kosten kWh + Monatliche Grundgebühr (€) "
inline constexpr int IDC_METER_BASE_FEE = 1015;     // monthly base fee
inline constexpr int IDC_METER_BASE_FEE_LABEL = 1028;  // "Monatliche Grundgebühr (€)"

// Buttons that the appliance calculator 311 and the provider comparison 315
// share, each served by one handler for both.
inline constexpr int IDC_TOOL_CALCULATE = 1000;         // "Berechnen", "Preisunterschied berechnen"
inline constexpr int IDC_TOOL_START_CALCULATOR = 1005;  // "Rechner"

// Controls of the appliance calculator 311.
inline constexpr int IDC_APPLIANCE_WATT = 1002;   // power of the appliance in watts
inline constexpr int IDC_APPLIANCE_HOURS = 1003;  // running time in hours
inline constexpr int IDC_APPLIANCE_KWH = 1004;    // result: consumed kWh
inline constexpr int IDC_APPLIANCE_COST = 1007;   // result: cost in euros
inline constexpr int IDC_APPLIANCE_PRICE = 1008;  // price per kWh

// Controls of the provider comparison 315.
inline constexpr int IDC_COMPARISON_KWH = 1002;          // consumed kWh
inline constexpr int IDC_COMPARISON_COST = 1003;         // result: cost at the current price
inline constexpr int IDC_COMPARISON_PRICE = 1004;        // current price per kWh
inline constexpr int IDC_COMPARISON_TOTAL_LABEL = 1007;  // hidden: the chart's total label
inline constexpr int IDC_COMPARISON_OTHER_COST = 1008;   // result: cost at the other price
inline constexpr int IDC_COMPARISON_OTHER_PRICE = 1015;  // the other provider's price per kWh
inline constexpr int IDC_COMPARISON_DIFFERENCE = 1016;   // result: sentence on the difference

// Controls of the price entry dialog 319.
inline constexpr int IDC_PRICE_ENTRY_PRICE = 1002;  // the price per kWh
// Controls of the About box 100.
inline constexpr int IDC_ABOUT_MAIL_LINK = 1024;  // picture: a new mail to the maker
inline constexpr int IDC_ABOUT_WEB_LINK = 1025;   // picture: the maker's web page

// Controls of the consumer list dialog 316.
inline constexpr int IDC_LIST_ADD = 1000;     // "Verbraucher in die Liste einfügen"
inline constexpr int IDC_LIST_EDIT = 1001;    // "Ausgewählten Verbraucher bearbeiten"
inline constexpr int IDC_LIST_DELETE = 1002;  // "Ausgewählten Verbraucher aus Liste löschen"
inline constexpr int IDC_LIST_NAME = 1003;    // input: name of the appliance
inline constexpr int IDC_LIST_WATT = 1004;    // input: power in watts
inline constexpr int IDC_LIST_CLEAR_INPUTS = 1005;  // "Eingaben \n löschen"
inline constexpr int IDC_LIST_CALCULATOR = 1006;    // "Rechner"
inline constexpr int IDC_LIST_HOURS = 1007;         // input: hours per day
inline constexpr int IDC_LIST_TOTAL_MONTH_KWH = 1008;
inline constexpr int IDC_LIST_TOTAL_YEAR_KWH = 1009;
inline constexpr int IDC_LIST_TOTAL_MONTH_COST = 1010;
inline constexpr int IDC_LIST_TOTAL_YEAR_COST = 1011;
inline constexpr int IDC_LIST_CONSUMERS = 1017;   // the table
inline constexpr int IDC_LIST_CLEAR_LIST = 1021;  // "Verbraucherliste komplett löschen"
inline constexpr int IDC_LIST_SHOW_2 = 1022;      // "Liste 2"
inline constexpr int IDC_LIST_SHOW_1 = 1023;      // "Liste 1"

// Controls of the bill forecast dialog 321.
inline constexpr int IDC_BILL_CALCULATE = 1040;        // "Berechnen"
inline constexpr int IDC_BILL_PRINT = 1041;            // "Drucken"
inline constexpr int IDC_BILL_ADVANCE = 1042;          // monthly advance
inline constexpr int IDC_BILL_COUNT = 1043;            // number of advances, 11 or 12
inline constexpr int IDC_BILL_FIRST_MONTH = 1044;      // first month of the billing year
inline constexpr int IDC_BILL_CHANGE_MONTH = 1045;     // month of a price change, or "keine"
inline constexpr int IDC_BILL_NEW_PRICE = 1046;        // price per kWh from the change on
inline constexpr int IDC_BILL_NEW_BASE_FEE = 1047;     // base fee from the change on
inline constexpr int IDC_BILL_PREVIOUS_YEAR = 1048;    // the previous year's .kwh file
inline constexpr int IDC_BILL_CHOOSE_PREVIOUS = 1049;  // "Vorjahr wählen..."
inline constexpr int IDC_BILL_MONTHS = 1050;           // the table of the twelve months
inline constexpr int IDC_BILL_YEAR_KWH = 1051;         // result: the year's kWh
inline constexpr int IDC_BILL_YEAR_EURO = 1052;        // result: the year's cost
inline constexpr int IDC_BILL_ADVANCES = 1053;         // result: the advances of the year
inline constexpr int IDC_BILL_DIFFERENCE = 1054;       // result: Nachzahlung or Guthaben
inline constexpr int IDC_BILL_SUGGESTED = 1055;        // result: a suitable advance
inline constexpr int IDC_BILL_BASIS = 1056;            // result: what the estimate rests on

// Zählerbuch: controls of the readings import dialog 335 (1220-1239).
inline constexpr int IDC_IMPORT_FILE = 1220;           // the file read, shown
inline constexpr int IDC_IMPORT_DECIMAL = 1221;        // decimal separator, asked when open
inline constexpr int IDC_IMPORT_READINGS = 1222;       // table: the readings recognised
inline constexpr int IDC_IMPORT_REFUSED = 1223;        // table: the lines refused
inline constexpr int IDC_IMPORT_EXCHANGES = 1224;      // table: the proposed meter exchanges
inline constexpr int IDC_IMPORT_OLD_LAST = 1225;       // the old meter's last reading
inline constexpr int IDC_IMPORT_NEW_METER = 1226;      // the new meter's number
inline constexpr int IDC_IMPORT_TAKE_EXCHANGE = 1227;  // "Zählerwechsel eintragen"
inline constexpr int IDC_IMPORT_SUMMARY = 1228;        // result: what importing adds
// ... the question the decimal choice answers, and the exchange's day and
// the new meter's first reading, asked as "Zählerwechsel..." asks them.
inline constexpr int IDC_IMPORT_DECIMAL_QUESTION = 1229;
inline constexpr int IDC_IMPORT_EXCHANGE_DATE = 1230;
inline constexpr int IDC_IMPORT_NEW_FIRST = 1231;
// The bill by days: the tariffs on dates (dialog 347 "Tarife...") and the
// billing period of "Abrechnung und Prognose..." when the Zählerbuch has
// readings (dialog 348) (dialogs 346-349, controls 1470-1519).
inline constexpr int IDD_TARIFE = 347;
inline constexpr int IDD_ABRECHNUNG_TAGE = 348;
inline constexpr int IDC_TARIFF_LIST = 1470;            // the table of the tariff rows
inline constexpr int IDC_TARIFF_VALID_FROM = 1471;      // "Gültig ab"
inline constexpr int IDC_TARIFF_PRICE = 1472;           // Arbeitspreis (HT)
inline constexpr int IDC_TARIFF_PRICE_NT = 1473;        // Arbeitspreis NT
inline constexpr int IDC_TARIFF_FEE_MONTH = 1474;       // Grundpreis pro Monat
inline constexpr int IDC_TARIFF_FEE_YEAR = 1475;        // Grundpreis pro Jahr
inline constexpr int IDC_TARIFF_FEED_IN = 1476;         // Einspeisevergütung
inline constexpr int IDC_TARIFF_CREDIT = 1477;          // Gutschrift pro Jahr
inline constexpr int IDC_TARIFF_ADD = 1478;             // "Hinzufügen"
inline constexpr int IDC_TARIFF_EDIT = 1479;            // "Bearbeiten": the row into the fields
inline constexpr int IDC_TARIFF_CHANGE = 1480;          // "Ändern": the fields over the row
inline constexpr int IDC_TARIFF_DELETE = 1481;          // "Löschen"
inline constexpr int IDC_BILL_DAYS_CALCULATE = 1485;    // "Berechnen"
inline constexpr int IDC_BILL_DAYS_PRINT = 1486;        // "Drucken"
inline constexpr int IDC_BILL_DAYS_TARIFFS = 1487;      // "Tarife..."
inline constexpr int IDC_BILL_DAYS_FROM = 1488;         // Abrechnungszeitraum von
inline constexpr int IDC_BILL_DAYS_TO = 1489;           // ... bis
inline constexpr int IDC_BILL_DAYS_ADVANCE = 1490;      // monthly advance
inline constexpr int IDC_BILL_DAYS_COUNT = 1491;        // 11 or 12 advances
inline constexpr int IDC_BILL_DAYS_DUE_DAY = 1492;      // due day of the month, 1 to 28
inline constexpr int IDC_BILL_DAYS_CHANGE_FROM = 1493;  // the advance changes on this day
inline constexpr int IDC_BILL_DAYS_NEW_ADVANCE = 1494;  // ... to this amount
inline constexpr int IDC_BILL_DAYS_LINES = 1495;        // the bill's lines
inline constexpr int IDC_BILL_DAYS_KWH = 1496;          // result: measured kWh
inline constexpr int IDC_BILL_DAYS_COST = 1497;         // result: the cost
inline constexpr int IDC_BILL_DAYS_ADVANCES = 1498;     // result: the advances
inline constexpr int IDC_BILL_DAYS_DIFFERENCE = 1499;   // result: Nachzahlung or Guthaben
inline constexpr int IDC_BILL_DAYS_SUGGESTED = 1500;    // result: a suitable advance
inline constexpr int IDC_BILL_DAYS_MEASURED = 1501;     // result: "Gemessene Tage"
inline constexpr int IDC_BILL_DAYS_BASIS = 1502;        // result: what the estimate rests on
inline constexpr int IDC_BILL_DAYS_COST_LINE = 1503;    // "Kostenverlauf", drawn
inline constexpr int IDC_BILL_DAYS_ESTIMATED = 1504;    // result: estimated kWh

// The dynamic tariff: its dialogs and its command (dialogs 370-379,
// commands 32860-32869, controls 1680-1759).
inline constexpr int IDD_DYNAMISCHER_TARIF = 370;
inline constexpr int IDD_AUFSCHLAG = 371;         // "Aufschlag berechnen..."
inline constexpr int IDD_DYN_TAGESVERLAUF = 372;  // one day's kWh and prices
inline constexpr int ID_DYNAMIC_TARIFF = 32860;   // "Dynamischer Tarif..."
inline constexpr int IDC_DYN_IMPORT = 1680;       // "Börsenpreise importieren..."
inline constexpr int IDC_DYN_PRICES = 1681;       // what prices are stored
inline constexpr int IDC_DYN_TERMS = 1682;        // the rows of DynamischerTarif.csv
inline constexpr int IDC_DYN_VALID_FROM = 1683;   // "Gültig ab"
inline constexpr int IDC_DYN_REGION = 1684;       // "DE-LU" or "AT"
inline constexpr int IDC_DYN_ADDERS = 1685;       // net adders, ct/kWh
inline constexpr int IDC_DYN_ADDER_PARTS = 1686;  // "Aufschlag berechnen..."
inline constexpr int IDC_DYN_FACTOR = 1687;       // factor on the exchange price
inline constexpr int IDC_DYN_VAT = 1688;          // VAT in %
inline constexpr int IDC_DYN_BASE_FEE = 1689;     // € gross a month
inline constexpr int IDC_DYN_CAP = 1690;          // ct/kWh gross
inline constexpr int IDC_DYN_FLOOR = 1691;        // ct/kWh gross
inline constexpr int IDC_DYN_ADD = 1692;          // "Hinzufügen"
inline constexpr int IDC_DYN_EDIT = 1693;         // "Bearbeiten"
inline constexpr int IDC_DYN_DELETE = 1694;       // "Löschen"
inline constexpr int IDC_DYN_REGION_NOTE = 1695;  // what Tarife.csv holds in Austria
inline constexpr int IDC_DYN_PERIOD = 1696;       // "Kalenderjahr" or the billing period
inline constexpr int IDC_DYN_YEAR = 1697;         // the calendar year
inline constexpr int IDC_DYN_COMPARE = 1698;      // "Vergleichen"
inline constexpr int IDC_DYN_PRINT = 1699;        // "Drucken"
inline constexpr int IDC_DYN_YEAR_LINE = 1700;    // the year line, or why none
inline constexpr int IDC_DYN_LINES = 1701;        // months, basis, dearest intervals
inline constexpr int IDC_DYN_CHART = 1702;        // the months' bars and price, drawn
inline constexpr int IDC_DYN_DAY = 1703;          // "Tagesverlauf..."
inline constexpr int IDC_DYN_DAY_CHART = 1704;    // one day's bars and prices, drawn
inline constexpr int IDC_DYN_DAY_PRINT = 1705;    // "Drucken" of the day
inline constexpr int IDC_ADD_YEAR = 1720;         // the year of the figures
inline constexpr int IDC_ADD_MARKUP = 1721;       // the supplier's markup
inline constexpr int IDC_ADD_GRID = 1722;         // the grid fee
inline constexpr int IDC_ADD_TOWN = 1723;         // the town's size
inline constexpr int IDC_ADD_CALCULATE = 1724;    // "Berechnen"
inline constexpr int IDC_ADD_PARTS = 1725;        // the parts and their sum
inline constexpr int IDC_ADD_NOTE = 1726;         // "Werte von 2026"

// The household comparison: its dialog and its command (dialogs 380-384,
// commands 32870-32874, controls 1760-1799).
inline constexpr int IDD_HAUSHALTSVERGLEICH = 380;
inline constexpr int ID_HOUSEHOLD_COMPARISON = 32870;  // "Haushaltsvergleich..."
inline constexpr int IDC_HH_PERSONS = 1760;            // persons in the household
inline constexpr int IDC_HH_DWELLING = 1761;           // "Haus" or "Wohnung"
inline constexpr int IDC_HH_HOT_WATER = 1762;          // "Warmwasser mit Strom", ticked
inline constexpr int IDC_HH_DEDUCTION = 1763;          // kWh the Stromspiegel leaves out
inline constexpr int IDC_HH_YEAR = 1764;               // the calendar year compared
inline constexpr int IDC_HH_CO2 = 1765;         // the year's g/kWh, the supplier's when typed
inline constexpr int IDC_HH_CO2_SOURCE = 1766;  // where the figure comes from
inline constexpr int IDC_HH_CALCULATE = 1767;   // "Vergleichen"
inline constexpr int IDC_HH_PRINT = 1768;       // "Drucken"
inline constexpr int IDC_HH_PICTURE = 1769;     // the classes, the mark and the figures, drawn
inline constexpr int IDC_HH_BASIS = 1770;       // where the kWh come from, or why none

// The Lastgang: the dialog of its months, the import preview and the
// removal (dialogs 360-364, commands 32850-32854, controls 1560-1619).
inline constexpr int IDD_LASTGANG = 360;
inline constexpr int IDD_LASTGANG_IMPORT = 361;
inline constexpr int IDD_LASTGANG_ENTFERNEN = 362;
inline constexpr int ID_LASTGANG = 32850;         // "Lastgang..."
inline constexpr int IDC_LG_MONTHS = 1560;        // the months of the stored Lastgang
inline constexpr int IDC_LG_IMPORT = 1561;        // "Importieren..."
inline constexpr int IDC_LG_REMOVE = 1562;        // "Entfernen..."
inline constexpr int IDC_LG_NOTES = 1563;         // the Zählpunkt, damaged lines, or why none
inline constexpr int IDC_LG_DAY_CURVE = 1564;     // "Tagesverlauf..."
inline constexpr int IDC_LG_YEAR_PICTURE = 1565;  // "Jahresbild..."
inline constexpr int IDC_LG_BASE_LOAD = 1566;     // "Grundlast..."
inline constexpr int IDC_LG_FILE = 1570;          // the file read, shown
inline constexpr int IDC_LG_FORMAT = 1571;        // the layout recognised
inline constexpr int IDC_LG_MAP_TIME = 1572;      // mapping: the date (and time) column
inline constexpr int IDC_LG_MAP_CLOCK = 1573;     // mapping: the time column beside a date
inline constexpr int IDC_LG_MAP_VALUE = 1574;     // mapping: the value column
inline constexpr int IDC_LG_MAP_UNIT = 1575;      // mapping: kWh, kW, W, Zählerstand
inline constexpr int IDC_LG_MAP_STAMP = 1576;     // mapping: start or end of the interval
inline constexpr int IDC_LG_MAP_DECIMAL = 1577;   // mapping: decimal separator
inline constexpr int IDC_LG_MAP_OBIS = 1578;      // mapping: the OBIS column, if any
inline constexpr int IDC_LG_PREVIEW = 1579;       // what the file gives, line by line
inline constexpr int IDC_LG_MAP_HINT = 1580;      // why the columns are asked for
inline constexpr int IDC_LG_REMOVE_WHAT = 1590;   // one file's rows, or a period
inline constexpr int IDC_LG_REMOVE_FROM = 1591;   // the period's first day
inline constexpr int IDC_LG_REMOVE_TO = 1592;     // ... and its last
// The Lastgang's pictures: one dialog each (dialogs 365-369, controls
// 1620-1679).
inline constexpr int IDD_LG_TAGESVERLAUF = 365;    // "Tagesverlauf"
inline constexpr int IDD_LG_JAHRESBILD = 366;      // "Jahresbild"
inline constexpr int IDD_LG_GRUNDLAST = 367;       // "Grundlast"
inline constexpr int IDC_LG_PICTURE = 1620;        // the picture, drawn
inline constexpr int IDC_LG_PICTURE_PRINT = 1621;  // "Drucken"
inline constexpr int IDC_LG_PICTURE_KW = 1622;     // the day's bars in kW, ticked

// Labels, lines and other controls that nobody addresses.
inline constexpr int IDC_STATIC = -1;

// Each feature's numbers stay in its blocks (see the table at the top).
namespace resource_blocks {
constexpr bool In(int id, int first, int last) {
  return id >= first && id <= last;
}
static_assert(In(IDD_ABRECHNUNG, 321, 329) && In(ID_BILL_FORECAST, 32796, 32799) &&
              In(ID_FORECAST_IN_CHART, 32796, 32799) && In(IDC_BILL_CALCULATE, 1040, 1099) &&
              In(IDC_BILL_BASIS, 1040, 1099));
static_assert(In(ID_EXPORT, 32810, 32819));
static_assert(In(IDD_READING_IMPORT, 335, 345) && In(IDD_ZAEHLERBUCH, 335, 345) &&
              In(IDD_JAHR_UEBERNAHME, 335, 345) && In(ID_READINGS, 32830, 32839) &&
              In(IDC_ZB_TABLE, 1100, 1219) && In(IDC_ZB_MONTH_HELD_JANUARY + 11, 1100, 1219) &&
              In(IDC_IMPORT_FILE, 1220, 1239) && In(IDC_IMPORT_NEW_FIRST, 1220, 1239));
static_assert(In(IDD_TARIFE, 346, 349) && In(IDD_ABRECHNUNG_TAGE, 346, 349) &&
              In(IDC_TARIFF_LIST, 1470, 1519) && In(IDC_BILL_DAYS_ESTIMATED, 1470, 1519));
static_assert(In(IDD_SOLARBILANZ, 350, 359) && In(ID_SOLAR_BALANCE, 32840, 32849) &&
              In(ID_HOUSE_CONSUMPTION_IN_CHART, 32840, 32849) &&
              In(IDC_SOLAR_CALCULATE, 1520, 1559) && In(IDC_SOLAR_NOTES, 1520, 1559));
static_assert(In(IDD_LASTGANG, 360, 364) && In(IDD_LASTGANG_ENTFERNEN, 360, 364) &&
              In(ID_LASTGANG, 32850, 32854) && In(IDC_LG_MONTHS, 1560, 1619) &&
              In(IDC_LG_REMOVE_TO, 1560, 1619));
static_assert(In(IDD_DYNAMISCHER_TARIF, 370, 379) && In(IDD_AUFSCHLAG, 370, 379) &&
              In(IDD_DYN_TAGESVERLAUF, 370, 379) && In(IDC_DYN_DAY_PRINT, 1680, 1759) &&
              In(ID_DYNAMIC_TARIFF, 32860, 32869) && In(IDC_DYN_IMPORT, 1680, 1759) &&
              In(IDC_DYN_CHART, 1680, 1759) && In(IDC_ADD_YEAR, 1680, 1759) &&
              In(IDC_ADD_NOTE, 1680, 1759));
static_assert(In(IDD_HAUSHALTSVERGLEICH, 380, 384) && In(ID_HOUSEHOLD_COMPARISON, 32870, 32874) &&
              In(IDC_HH_PERSONS, 1760, 1799) && In(IDC_HH_BASIS, 1760, 1799));
static_assert(In(IDD_LG_TAGESVERLAUF, 365, 369) && In(IDD_LG_GRUNDLAST, 365, 369) &&
              In(IDC_LG_PICTURE, 1620, 1679) && In(IDC_LG_PICTURE_KW, 1620, 1679));
}  // namespace resource_blocks
