/*
 * Checks how the two settings numbers are parsed, where they are kept and what a failed save
 * reports. Tests plant content with setFile, call loadSettings or saveSettings, then look at
 * fileContent, errorReports or bytesRead. The headless state is global, so a test that starts a
 * second scenario calls resetFiles and puts back what that scenario needs. Two places compete
 * throughout: the file in the program directory and a per-user file, which is preferred for reads
 * and saves once it exists.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "startup/headless/headless.h"
#include "startup/headless/headless_files.h"

namespace noctaris {
namespace {

constexpr char kProgram[] = "C:\\Windows\\System32";
constexpr char kProgramFile[] = "C:\\Windows\\System32\\VornMode.dat";
constexpr char kAppData[] = "C:\\Users\\Ann\\AppData\\Roaming";
// The fixture adds the roaming folder but not the Noctaris folder in it, so a first save that
// falls back to this path has to create that folder.
constexpr char kUserFile[] = "C:\\Users\\Ann\\AppData\\Roaming\\Noctaris\\VornMode.dat";

class SettingsFileTest : public testing::Test {
 protected:
  // The resets come first because they drop what the directory calls set up. resetFiles also
  // forgets the per-user folder, which the last test uses to get a scenario without one.
  void SetUp() override {
    headless::reset();
    headless::resetFiles();
    headless::setProgramDirectory(kProgram);
    headless::addDirectory(kProgram);
    headless::addDirectory(kAppData);
    headless::setUserDataDirectory(kAppData);
  }
};

using Values = std::optional<SettingsValues>;

// A load gives both numbers or nothing: "4\r\n300\r\n" fails although its 4 is fine. Each number
// must lie in 0 to 255 and consist of digits alone, with blanks, tabs or line ends around it.
TEST_F(SettingsFileTest, ReadsTwoNumbersOrFailsAsAWhole) {
  // The contents with NUL bytes pass their length (4 and 7), because a std::string made from the
  // bare literal would end at the first NUL. The byte-order mark is a literal of its own so that
  // the 4 after it is not read as part of the hex escape.
  const struct {
    const char* name;
    std::optional<std::string> content;  // nullopt: no file
    Values expected;
  } cases[] = {
      {"no file", std::nullopt, std::nullopt},
      {"empty file", "", std::nullopt},
      {"one number", "4\r\n", std::nullopt},
      {"4 and 2", "4\r\n2\r\n", SettingsValues{4, 2}},
      {"the whole 8-bit range", "0\r\n255\r\n", SettingsValues{0, 255}},
      {"300 on the first line", "300\r\n2\r\n", std::nullopt},
      {"300 on the second line", "4\r\n300\r\n", std::nullopt},
      {"256", "4\r\n256\r\n", std::nullopt},
      {"blanks on both sides", "  \t4 \r\n\r\n \t 2\t \r\n", SettingsValues{4, 2}},
      {"no line end after the last", "5\r\n1", SettingsValues{5, 1}},
      {"bare line feeds", "\n5\n1\n", SettingsValues{5, 1}},
      {"both on one line", "5 1\r\n", SettingsValues{5, 1}},
      {"leading zeros", "007\r\n0002\r\n", SettingsValues{7, 2}},
      {"whatever follows the two", "4\r\n2\r\nsomething else\r\n", SettingsValues{4, 2}},
      {"text", "MODE\r\nCOLOR\r\n", std::nullopt},
      {"text after a digit", "4x\r\n2\r\n", std::nullopt},
      {"a decimal point", "4.0\r\n2\r\n", std::nullopt},
      {"a byte-order mark", "\xEF\xBB\xBF" "4\r\n2\r\n", std::nullopt},
      {"a minus sign", "-1\r\n2\r\n", std::nullopt},
      {"a plus sign", "4\r\n+2\r\n", std::nullopt},
      {"a 20-digit number", "12345678901234567890\r\n2\r\n", std::nullopt},
      {"binary junk", std::string("\x04\x00\x02\xFF", 4), std::nullopt},
      {"a NUL after a number", std::string("4\0\r\n2\r\n", 7), std::nullopt},
  };
  for (const auto& c : cases) {
    headless::resetFiles();
    // Only the program directory is put back after the reset, so no per-user file can hide the
    // content under test.
    headless::addDirectory(kProgram);
    if (c.content) headless::setFile(kProgramFile, *c.content);
    EXPECT_EQ(loadSettings(), c.expected) << c.name;
  }
}

TEST_F(SettingsFileTest, BlanksAreSkippedWithoutLimitAndReadingStopsAtTheSecondNumber) {
  // The numbers after 10 MB of blanks and line ends are found.
  std::string blanks(10u << 20, ' ');
  // A line feed at every 80th byte mixes both kinds of separator through the whole stretch.
  for (std::size_t i = 0; i < blanks.size(); i += 80) blanks[i] = '\n';
  headless::setFile(kProgramFile, blanks + "4" + blanks + "2\r\n");
  EXPECT_EQ(loadSettings(), (SettingsValues{4, 2}));
  // Separators alone hold no number, so the result is the same as for an empty file.
  headless::setFile(kProgramFile, blanks);
  EXPECT_EQ(loadSettings(), std::nullopt);

  // A number cut by the end of a piece is read whole: "25" is not taken for
  // the "255" it begins, nor "4" for "400".
  const std::string toTheCut(headless::kPieceBytes - 5, ' ');
  // The 4 and its line end take 3 bytes and the blanks kPieceBytes - 5, so the first piece ends
  // right after "25" and the last 5 opens the second piece.
  headless::setFile(kProgramFile, "4\r\n" + toTheCut + "255\r\n");
  EXPECT_EQ(loadSettings(), (SettingsValues{4, 255}));
  // With one blank more, only the "4" of 400 fits into the first piece. Taking it as a finished
  // number would give 2 and 4 instead of a failure.
  headless::setFile(kProgramFile, "2\r\n" + std::string(headless::kPieceBytes - 4, ' ') + "400\r\n");
  EXPECT_EQ(loadSettings(), std::nullopt);
  // This file is exactly kPieceBytes long, so the number ends with both the piece and the file,
  // and must still be accepted.
  headless::setFile(kProgramFile, "4\r\n" + toTheCut + "25");
  EXPECT_EQ(loadSettings(), (SettingsValues{4, 25}));

  // Whatever follows the second number is never read.
  headless::resetFiles();
  // Both numbers lie in the first 6 bytes. Some of the x's may arrive in the same piece, but the
  // limit below leaves no room for a second one.
  headless::setFile(kProgramFile, "4\r\n2\r\n" + std::string(50u << 20, 'x'));
  EXPECT_EQ(loadSettings(), (SettingsValues{4, 2}));
  EXPECT_LE(headless::bytesRead(), headless::kPieceBytes);
}

TEST_F(SettingsFileTest, ADirectoryOfThatNameReadsAsNoFileAndIsNotWrittenOver) {
  headless::addDirectory(kProgramFile);
  EXPECT_EQ(loadSettings(), std::nullopt);
  // The directory blocks the program's path, so the save falls back to the per-user file, and the
  // next load finds the numbers there.
  saveSettings({2, 1});
  EXPECT_EQ(headless::fileContent(kUserFile), "2\r\n1\r\n");
  EXPECT_EQ(loadSettings(), (SettingsValues{2, 1}));
}

// A drive root already ends in a backslash and must not get a second one, while other directories
// need one added: "C:\\" and "C:\\Noctaris" cover the two cases.
TEST_F(SettingsFileTest, ThePathHasExactlyOneBackslashBeforeTheName) {
  const struct {
    const char* directory;
    const char* path;
  } cases[] = {
      {"C:\\", "C:\\VornMode.dat"},
      {"D:\\", "D:\\VornMode.dat"},
      {"C:\\Noctaris", "C:\\Noctaris\\VornMode.dat"},
      {"C:\\Program Files\\Noctaris", "C:\\Program Files\\Noctaris\\VornMode.dat"},
      {"\\\\server\\share\\savers", "\\\\server\\share\\savers\\VornMode.dat"},
  };
  for (const auto& c : cases) {
    headless::setProgramDirectory(c.directory);
    EXPECT_EQ(settingsPath(), c.path) << c.directory;
  }
}

TEST_F(SettingsFileTest, ASaveWritesTwoCrLfLinesThatReadBack) {
  EXPECT_EQ(loadSettings(), std::nullopt);
  // The default values are 3 and 0, as the expected content shows.
  saveSettings(SettingsValues{});  // what the dialog saves after a missing file
  EXPECT_EQ(headless::fileContent(kProgramFile), "3\r\n0\r\n");
  EXPECT_EQ(loadSettings(), (SettingsValues{3, 0}));

  saveSettings({255, 12});
  EXPECT_EQ(headless::fileContent(kProgramFile), "255\r\n12\r\n");
  EXPECT_EQ(loadSettings(), (SettingsValues{255, 12}));
  // The per-user file is only a fallback here: a save that succeeds in the program directory must
  // not create it, or it would take over from then on.
  EXPECT_FALSE(headless::fileContent(kUserFile));
  EXPECT_TRUE(headless::errorReports().empty());
}

TEST_F(SettingsFileTest, AtADriveRootTheFileIsTheRootsOwn) {
  headless::setProgramDirectory("E:\\");
  headless::addDirectory("E:\\");
  saveSettings({1, 2});
  EXPECT_EQ(headless::fileContent("E:\\VornMode.dat"), "1\r\n2\r\n");
  EXPECT_EQ(loadSettings(), (SettingsValues{1, 2}));
}

TEST_F(SettingsFileTest, AReadOnlyProgramDirectoryKeepsTheChoiceInThePerUserFile) {
  headless::setFile(kProgramFile, "1\r\n1\r\n");  // as installed, before anyone chose
  headless::setReadOnly(kProgramFile);
  // With both the file and its directory read-only, the save can neither overwrite the installed
  // file nor replace it with a new one.
  headless::setReadOnly(kProgram);

  saveSettings({5, 2});
  EXPECT_EQ(headless::fileContent(kProgramFile), "1\r\n1\r\n");
  EXPECT_EQ(headless::fileContent(kUserFile), "5\r\n2\r\n");
  EXPECT_EQ(loadSettings(), (SettingsValues{5, 2}));

  // Once it exists the per-user file is the one in use, for reads and saves.
  saveSettings({4, 0});
  EXPECT_EQ(loadSettings(), (SettingsValues{4, 0}));
  // A save that succeeds in the second place counts as a success, so the refusal by the program
  // directory is not reported.
  EXPECT_TRUE(headless::errorReports().empty());
}

// If the save went to the program directory here, the next load would still take 2 and 2 from the
// per-user file and the new choice would seem lost.
TEST_F(SettingsFileTest, AnExistingPerUserFileIsWrittenEvenWhereTheProgramDirectoryIsWritable) {
  headless::setFile(kProgramFile, "1\r\n1\r\n");
  headless::setFile(kUserFile, "2\r\n2\r\n");
  EXPECT_EQ(loadSettings(), (SettingsValues{2, 2}));
  saveSettings({3, 1});
  EXPECT_EQ(headless::fileContent(kUserFile), "3\r\n1\r\n");
  EXPECT_EQ(headless::fileContent(kProgramFile), "1\r\n1\r\n");
  EXPECT_EQ(loadSettings(), (SettingsValues{3, 1}));
}

TEST_F(SettingsFileTest, OnlyWhenNeitherPlaceCanBeWrittenIsTheErrorReported) {
  headless::setReadOnly(kProgram);
  headless::setReadOnly(kAppData);
  saveSettings({5, 2});
  using Reports = std::vector<headless::ErrorReport>;
  // One report carries both codes: the program directory's error first, then the per-user file's.
  EXPECT_EQ(headless::errorReports(), (Reports{{headless::kErrorAccessDenied, headless::kErrorAccessDenied}}));
  EXPECT_FALSE(headless::fileContent(kProgramFile));
  EXPECT_FALSE(headless::fileContent(kUserFile));

  // The program directory's error comes first, whatever stopped the per-user
  // file last: here a plain file where its folder would go.
  headless::resetFiles();
  headless::setUserDataDirectory(kAppData);
  headless::addDirectory(kProgram);
  headless::setReadOnly(kProgram);
  headless::setFile(std::string(kAppData) + "\\Noctaris", "");
  saveSettings({5, 2});
  // The two codes differ here, which shows their order; in the scenario above they are equal and
  // would pass either way round.
  EXPECT_EQ(headless::errorReports(), (Reports{{headless::kErrorAccessDenied, headless::kErrorAlreadyExists}}));

  // Without a per-user folder the program directory's failure is the one shown.
  headless::resetFiles();
  headless::addDirectory(kProgram);
  headless::setReadOnly(kProgram);
  saveSettings({5, 2});
  // The second code is 0 when no second place was tried.
  EXPECT_EQ(headless::errorReports(), (Reports{{headless::kErrorAccessDenied, 0}}));

  // A per-user file that exists but cannot be written is reported, and the
  // program directory's file, which no read would take, is left alone.
  headless::resetFiles();
  headless::setUserDataDirectory(kAppData);
  headless::setFile(kProgramFile, "1\r\n1\r\n");
  headless::setFile(kUserFile, "2\r\n2\r\n");
  headless::setReadOnly(kUserFile);
  saveSettings({5, 2});
  // Here the single attempt was at the per-user file, so its error stands first and the second
  // code is 0.
  EXPECT_EQ(headless::errorReports(), (Reports{{headless::kErrorAccessDenied, 0}}));
  EXPECT_EQ(headless::fileContent(kProgramFile), "1\r\n1\r\n");
}

}  // namespace
}  // namespace noctaris
