// Editing the rows of a list through the real dialog: adding with the row's
// figures, the input messages, taking a row out to change it, deleting,
// clearing, and totals that always match the cells shown.
#include <QTableView>
#include <random>

#include "record/number_text.h"
#include "resources/resource.h"
#include "tests/consumers/consumer_list_fixture.h"

namespace {

using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using platform::MessageButtons;
using platform::MessageIcon;
using testsupport::Click;
using testsupport::TypeOver;

// The cells of 100 W for 4 h a day at 0.25 per kWh.
const QStringList kFernseher = {"Fernseher", "100 W",      "4",      "12.00 kWh",
                                "3.00 €",    "146.00 kWh", "36.50 €"};
// The same row as the file holds it: seven cells, each on its own CRLF-ended line, in the file's
// single-byte encoding. Files with several rows are these blocks concatenated, top row first.
const std::string kFernseherBytes =
    "Fernseher\r\n100 W\r\n4\r\n12.00 kWh\r\n3.00 \x80\r\n146.00 kWh\r\n36.50 \x80\r\n";
const std::string kLampeBytes =
    "Lampe\r\n60 W\r\n5\r\n9.00 kWh\r\n2.25 \x80\r\n109.50 kWh\r\n27.38 \x80\r\n";
// 60 W for 5 h is 0.3 kWh a day: 9.00 kWh and 2.25 € a month, and 109.50 kWh and 27.375 € a year,
// shown as 27.38 €.
const QStringList kLampe = {"Lampe", "60 W", "5", "9.00 kWh", "2.25 €", "109.50 kWh", "27.38 €"};

// One flag for each of the seven buttons that ListButtonsEnabled reads.
const std::vector<bool> kAllEnabled(7, true);
const std::vector<bool> kAllDisabled(7, false);

TEST_F(ConsumerListTest, ANewRowGoesOnTopWithItsFiguresAndTheFileGetsItOnTheWayOut) {
  WriteListBytes(1, kLampeBytes);
  // The price must be set on the dialog before Open so that the row added below is costed at 0.25.
  m_dialog.m_dPrice = 0.25;
  m_dialog.m_strIniPrice = "0.25";
  const int result = Open([&] {
    // At open, the totals are those of the seeded Lampe row alone.
    EXPECT_EQ(Totals(), (QStringList{"9.00 kWh", "109.50 kWh", "2.25 €", "27.38 €"}));
    Add("Fernseher", "100", "4");
    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(Row(0), kFernseher);
    EXPECT_EQ(Row(1), kLampe);
    // Each total is the sum of the shown cells, e.g. 27.38 + 36.50 = 63.88 € a year rather than
    // 27.375 + 36.50.
    EXPECT_EQ(Totals(), (QStringList{"21.00 kWh", "255.50 kWh", "5.25 €", "63.88 €"}));
    // The inputs are emptied for the next appliance.
    EXPECT_EQ(Text(IDC_LIST_NAME), "");
    EXPECT_EQ(Text(IDC_LIST_WATT), "");
    EXPECT_EQ(Text(IDC_LIST_HOURS), "");
    EXPECT_EQ(ListBytes(1), kLampeBytes) << "nothing is written while the list is open";
    Click(Item(IDOK));  // "Zurück"
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(boxes.requests().empty());
  // The file keeps the table's order, so the new top row comes first.
  EXPECT_EQ(ListBytes(1), kFernseherBytes + kLampeBytes);
}

TEST_F(ConsumerListTest, MissingInputsAreNamedInTheOrderNamePowerHours) {
  Open([&] {
    // Each click names only the first missing input, so the three clicks give three different
    // messages.
    Click(Item(IDC_LIST_ADD));
    TypeOver(Item(IDC_LIST_NAME), "Radio");
    Click(Item(IDC_LIST_ADD));
    TypeOver(Item(IDC_LIST_WATT), "5");
    Click(Item(IDC_LIST_ADD));
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(Text(IDC_LIST_NAME), "Radio") << "the inputs stay for the user to complete";
    // A blank is not empty.
    TypeOver(Item(IDC_LIST_HOURS), " ");
    Click(Item(IDC_LIST_ADD));
    // A blank in the hours box is enough for the row to be added.
    EXPECT_EQ(RowCount(), 1);
    Click(Item(IDOK));
  });
  EXPECT_EQ(boxes.texts(),
            (std::vector<std::string>{"Bitte geben Sie die Bezeichnung des Verbrauchers ein.\n",
                                      "Bitte geben Sie die Leistung des Verbrauchers ein.\n",
                                      "Bitte geben Sie die Stunden ein, die das Gerät    \n"
                                      "täglich eingeschalten ist.                         \n"}));
  // All three messages share the same caption, icon and buttons.
  for (const auto& request : boxes.requests()) {
    EXPECT_EQ(request.caption, "Eingabe fehlt...");
    EXPECT_EQ(request.icon, MessageIcon::Information);
    EXPECT_EQ(request.buttons, MessageButtons::Ok);
  }
}

TEST_F(ConsumerListTest, TypedNumbersAreStoredWithAPointAndTextWithoutANumberCountsZero) {
  struct Case {
    QString watt, hours;
    QStringList cells;  // power and hours cells, then month kWh and year cost
  };
  // A comma typed as the decimal sign is stored with a point, and text without a number is kept in
  // the cell but counts as 0.
  const Case cases[] = {
      {"2,5", "0,5", {"2.5 W", "0.5", "0.04 kWh", "0.00 €"}},
      {"abc", "4", {"abc W", "4", "0.00 kWh", "0.00 €"}},
      {"1000", "1", {"1000 W", "1", "30.00 kWh", "0.00 €"}},  // no price known: costs are 0
  };
  Open([&] {
    for (const Case& c : cases) {
      Add("Gerät", c.watt, c.hours);
      // Row 0 is checked because each added row goes on top.
      const QStringList row = Row(0);
      // Cells 1, 2, 3 and 6 are power, hours, month kWh and year cost.
      EXPECT_EQ((QStringList{row[1], row[2], row[3], row[6]}), c.cells) << c.watt.toStdString();
    }
    Click(Item(IDOK));
  });
  // The file holds the point form of the first case, not the comma that was typed.
  EXPECT_NE(ListBytes(1).find("Ger\xe4t\r\n2.5 W\r\n0.5\r\n"), std::string::npos);
}

TEST_F(ConsumerListTest, EditTakesTheRowOutAndAddingPutsItBackOnTop) {
  WriteListBytes(1, kLampeBytes + kFernseherBytes);
  m_dialog.m_dPrice = 0.25;
  Open([&] {
    // Edit with no row selected only shows the message below and changes neither the table nor the
    // buttons.
    Click(Item(IDC_LIST_EDIT));  // nothing selected yet
    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(ListButtonsEnabled(), kAllEnabled);

    ClickRow(0);
    // The selected row leaves the table and its values fill the inputs, with the power stripped of
    // " W".
    Click(Item(IDC_LIST_EDIT));
    EXPECT_EQ(Text(IDC_LIST_NAME), "Lampe");
    EXPECT_EQ(Text(IDC_LIST_WATT), "60");
    EXPECT_EQ(Text(IDC_LIST_HOURS), "5");
    EXPECT_EQ(RowCount(), 1);
    // The totals drop by Lampe's cells, leaving only Fernseher's figures.
    EXPECT_EQ(Totals(), (QStringList{"12.00 kWh", "146.00 kWh", "3.00 €", "36.50 €"}));
    // While a row is out for editing, the seven list buttons are disabled; only Add and the
    // calculator stay usable.
    EXPECT_EQ(ListButtonsEnabled(), kAllDisabled);
    EXPECT_TRUE(Item(IDC_LIST_ADD)->isEnabled());
    EXPECT_TRUE(Item(IDC_LIST_CALCULATOR)->isEnabled());

    // Add takes the inputs as they stand and puts the row back on top, re-costed at the unchanged
    // price.
    Click(Item(IDC_LIST_ADD));
    EXPECT_EQ(ListButtonsEnabled(), kAllEnabled);
    EXPECT_EQ(Row(0), kLampe) << "the same price gives the same cells";
    EXPECT_EQ(Row(1), kFernseher);
    EXPECT_EQ(Totals(), (QStringList{"21.00 kWh", "255.50 kWh", "5.25 €", "63.88 €"}));
    Click(Item(IDOK));
  });
  // Only the first Edit click, the one with no selection, shows a message.
  EXPECT_EQ(boxes.captions(), std::vector<std::string>{"Verbraucher bearbeiten..."});
  EXPECT_EQ(boxes.texts(),
            std::vector<std::string>{"Bitte wählen Sie zuerst eine Zeile aus.                 \n"
                                     "Klicken Sie in die Zeile, welche Sie bearbeiten wollen. \n"});
}

TEST_F(ConsumerListTest, AnEditedRowAddedWithoutANameStaysOutOfTheList) {
  WriteListBytes(1, kLampeBytes + kFernseherBytes);
  Open([&] {
    ClickRow(1);
    Click(Item(IDC_LIST_EDIT));
    EXPECT_EQ(Text(IDC_LIST_WATT), "100");
    // With the name emptied, Add refuses the row, so the row taken out is lost. The buttons still
    // become enabled again.
    TypeOver(Item(IDC_LIST_NAME), "");
    Click(Item(IDC_LIST_ADD));
    EXPECT_EQ(ListButtonsEnabled(), kAllEnabled);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(Totals(), (QStringList{"9.00 kWh", "109.50 kWh", "2.25 €", "27.38 €"}));
    Click(Item(IDOK));
  });
  EXPECT_EQ(boxes.texts(),
            std::vector<std::string>{"Bitte geben Sie die Bezeichnung des Verbrauchers ein.\n"});
  // The file written on leaving no longer holds Fernseher.
  EXPECT_EQ(ListBytes(1), kLampeBytes);
}

TEST_F(ConsumerListTest, DeleteAsksFirstAndThenWantsASelectedRow) {
  WriteListBytes(1, kLampeBytes + kFernseherBytes);
  Open([&] {
    // The answer is queued before the click because the Yes/No question comes before the selection
    // check. With nothing selected, Yes is followed by a second box asking for a row.
    boxes.QueueAnswer(IDYES);
    Click(Item(IDC_LIST_DELETE));  // nothing selected
    EXPECT_EQ(RowCount(), 2);
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].caption, "Verbraucher - Löschen");
    EXPECT_EQ(boxes.requests()[0].text,
              "Wollen Sie diesen Eintrag aus der   \nVerbraucherliste wirklich löschen?  \n");
    EXPECT_EQ(boxes.requests()[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes.requests()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes.requests()[1].caption, "Einträge löschen...");
    EXPECT_EQ(boxes.requests()[1].text,
              "Bitte wählen Sie zuerst eine Zeile aus.              \n"
              "Klicken Sie in die Zeile, welche Sie löschen wollen. \n");

    ClickRow(0);
    boxes.QueueAnswer(IDNO);
    Click(Item(IDC_LIST_DELETE));
    EXPECT_EQ(RowCount(), 2) << "No keeps the row";

    // The half-typed name is emptied by a confirmed delete, as checked below.
    TypeOver(Item(IDC_LIST_NAME), "halb getippt");
    ClickRow(0);
    boxes.QueueAnswer(IDYES);
    Click(Item(IDC_LIST_DELETE));
    EXPECT_EQ(RowCount(), 1);
    // Deleting row 0 removes Lampe, and its cells leave the totals.
    EXPECT_EQ(Row(0), kFernseher);
    EXPECT_EQ(Totals(), (QStringList{"12.00 kWh", "146.00 kWh", "3.00 €", "36.50 €"}));
    EXPECT_EQ(Text(IDC_LIST_NAME), "");

    // The deleted row took its selection along: a second Yes deletes nothing.
    boxes.QueueAnswer(IDYES);
    Click(Item(IDC_LIST_DELETE));
    EXPECT_EQ(RowCount(), 1);
    // With no row selected, the second click shows the select-a-row message again.
    EXPECT_EQ(boxes.requests().back().caption, "Einträge löschen...");
    Click(Item(IDOK));
  });
  // The deletions reach the file only when the dialog is left.
  EXPECT_EQ(ListBytes(1), kFernseherBytes);
}

TEST_F(ConsumerListTest, ClearingTheListEmptiesTableAndTotalsAndTheFileOnlyWhenLeft) {
  WriteListBytes(1, kLampeBytes);
  Open([&] {
    // No keeps the list untouched.
    boxes.QueueAnswer(IDNO);
    Click(Item(IDC_LIST_CLEAR_LIST));
    EXPECT_EQ(RowCount(), 1);
    boxes.QueueAnswer(IDYES);
    Click(Item(IDC_LIST_CLEAR_LIST));
    EXPECT_EQ(RowCount(), 0);
    // After clearing, the total boxes are empty rather than 0.00.
    EXPECT_EQ(Totals(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(ListBytes(1), kLampeBytes);
    Click(Item(IDOK));
  });
  ASSERT_EQ(boxes.requests().size(), 2u);
  EXPECT_EQ(boxes.requests()[0].caption, "Verbraucherliste löschen...");
  EXPECT_EQ(boxes.requests()[0].text,
            "Wollen Sie die aktuell geöffnete Verbraucherliste \n"
            "wirklich löschen?                                 \n"
            "Die andere Verbraucherliste ist davon nicht       \n"
            "betroffen.                                        \n"
            "                                                  \n"
            "HINWEIS:                                          \n"
            "Es werden sämtliche Einträge der Verbraucherliste \n"
            "gelöscht!                                         \n");
  EXPECT_EQ(ListBytes(1), "");
}

TEST_F(ConsumerListTest, ClearInputsEmptiesTheThreeBoxes) {
  Open([&] {
    TypeOver(Item(IDC_LIST_NAME), "Ofen");
    TypeOver(Item(IDC_LIST_WATT), "2000");
    TypeOver(Item(IDC_LIST_HOURS), "1");
    Click(Item(IDC_LIST_CLEAR_INPUTS));
    EXPECT_EQ(Text(IDC_LIST_NAME), "");
    EXPECT_EQ(Text(IDC_LIST_WATT), "");
    EXPECT_EQ(Text(IDC_LIST_HOURS), "");
    Click(Item(IDOK));
  });
}

// Sums the two-decimal figures the table shows, column by column, in the
// order of the total boxes.
QStringList SumsOfCells(const std::vector<QStringList>& rows) {
  double sums[4] = {0, 0, 0, 0};
  // Table columns in the order of the total boxes: month kWh, year kWh, month cost, year cost.
  // Each sum adds the two-decimal texts as shown, not unrounded values.
  const int columns[4] = {3, 5, 4, 6};
  for (const QStringList& cells : rows) {
    for (int i = 0; i < 4; ++i) sums[i] += ParseNumber(cells[columns[i]].toStdString());
  }
  return {QString::fromStdString(FormatFixed(sums[0], 2) + " kWh"),
          QString::fromStdString(FormatFixed(sums[1], 2) + " kWh"),
          QString::fromStdString(FormatFixed(sums[2], 2) + " €"),
          QString::fromStdString(FormatFixed(sums[3], 2) + " €")};
}

TEST_F(ConsumerListTest, TheTotalsAlwaysEqualTheSumsOfTheCellsShown) {
  // A price with four decimals makes most costs round when shown, so totals built from unrounded
  // values would drift from the cell sums.
  m_dialog.m_dPrice = 0.2937;
  // A fixed seed gives the same 40 steps on every run, so a failure "after step n" can be
  // repeated.
  std::mt19937 random(20261215);
  Open([&] {
    for (int step = 0; step < 40; ++step) {
      // Actions 0 and 1 add, 2 edits and 3 deletes. An empty list always adds, since edit and
      // delete need a row to click.
      const int action = static_cast<int>(random() % 4);
      if (action <= 1 || RowCount() == 0) {
        // Powers such as "1234,7" and hours such as "5,3" are typed with a comma.
        Add("G" + QString::number(step), QString::number(random() % 3000) + ",7",
            QString::number(random() % 24) + "," + QString::number(random() % 10));
      } else if (action == 2) {
        ClickRow(static_cast<int>(random() % RowCount()));
        Click(Item(IDC_LIST_EDIT));
        // The edit changes only the hours, this time with a point, before the row is put back.
        TypeOver(Item(IDC_LIST_HOURS), QString::number(random() % 24) + ".25");
        Click(Item(IDC_LIST_ADD));
      } else {
        ClickRow(static_cast<int>(random() % RowCount()));
        // Yes is queued for the delete confirmation that comes before the selection check.
        boxes.QueueAnswer(IDYES);
        Click(Item(IDC_LIST_DELETE));
      }
      if (RowCount() == 0) continue;  // totals of an emptied list read 0.00
      std::vector<QStringList> rows;
      for (int r = 0; r < RowCount(); ++r) rows.push_back(Row(r));
      // ASSERT stops the loop at the first step where the totals differ from the sums.
      ASSERT_EQ(Totals(), SumsOfCells(rows)) << "after step " << step;
    }
    Click(Item(IDOK));
  });
}

}  // namespace
