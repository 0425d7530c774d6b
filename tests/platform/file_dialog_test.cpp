// The real file dialog that picks several files at once, driven as a user
// would: it starts in the folder it is given, shows only the filter's files
// and hands back every file typed into its name field.
#include "platform/frame/file_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <string>

#include "platform/base/modal_driver.h"
#include "tests/support/qt_temp_home.h"

namespace {

using platform::FileNamesRequest;

// Every test gets a fresh temporary home. The fixture creates a folder "jahre" in it holding two
// ".kwh" files and one ".txt" file, and each file holds one byte, so all three exist on disk.
class FileNamesDialogTest : public testing::Test {
 protected:
  FileNamesDialogTest() {
    QDir(folder()).mkpath(QStringLiteral("."));
    for (const char* name : {"2023.kwh", "2024.kwh", "notiz.txt"})
      std::ofstream((home.root() / "jahre" / name).string()) << "x";
  }
  // Queued drivers are cleared after each test, so a driver one test left unused cannot act on a
  // dialog in the next test.
  ~FileNamesDialogTest() override { platform::ClearModalDrivers(); }

  QString folder() const { return QString::fromStdString((home.root() / "jahre").string()); }

  FileNamesRequest Request() const {
    FileNamesRequest request;
    request.filter = QStringLiteral("Wattimo Files (*.kwh)");
    request.directory = folder();
    request.caption = QStringLiteral("Jahre vergleichen");
    return request;
  }

  testsupport::QtTempHome home;
};

TEST_F(FileNamesDialogTest, TwoFilesTypedIntoTheNameFieldComeBack) {
  QString title;
  QString directory;
  QStringList filters;
  // The mode starts as AnyFile, so the ExistingFiles check below only passes if the driver really
  // ran and read the dialog's mode.
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  platform::PushModalDriver([&](QDialog& dialog) {
    auto& files = static_cast<QFileDialog&>(dialog);
    title = files.windowTitle();
    directory = files.directory().absolutePath();
    filters = files.nameFilters();
    mode = files.fileMode();
    auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // Both names go into the single name field, each in quotes. They come back in the order typed,
    // 2024 before 2023, and each is joined to the starting folder.
    QTest::keyClicks(name, QStringLiteral("\"2024.kwh\" \"2023.kwh\""));
    QTest::keyClick(name, Qt::Key_Return);
  });
  // This call blocks while the driver pushed above works the real dialog, so every captured value
  // is filled before the checks below run.
  const std::optional<QStringList> picked = platform::PromptForFileNames(nullptr, Request());

  EXPECT_EQ(title, QStringLiteral("Jahre vergleichen"));
  EXPECT_EQ(directory, folder());
  EXPECT_EQ(filters, QStringList{QStringLiteral("Wattimo Files (*.kwh)")});
  EXPECT_EQ(mode, QFileDialog::ExistingFiles);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(*picked, (QStringList{folder() + QStringLiteral("/2024.kwh"),
                                  folder() + QStringLiteral("/2023.kwh")}));
}

TEST_F(FileNamesDialogTest, CancelledGivesNothing) {
  // A rejected dialog gives an empty optional instead of an empty list.
  platform::PushModalDriver([](QDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(platform::PromptForFileNames(nullptr, Request()).has_value());
}

}  // namespace
