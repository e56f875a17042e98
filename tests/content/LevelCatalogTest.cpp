/*
 * Damages a private copy of the game's levels and tunables in one way per test, then checks that
 * the catalog refuses it and names the file at fault. The fixture makes the copy before each test
 * and deletes it afterwards, leaving the shipped assets untouched. A test first writes or removes
 * a file and then calls Check, which returns the status and hands back the report text. The last
 * test loads the real assets and checks how list positions map to file names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/LevelCatalog.h"

namespace fs = std::filesystem;

namespace {

// A copy of the shipped assets in a folder of its own, which a test then damages.
class CatalogCopy : public testing::Test {
 protected:
  // The folder carries the test's name, so tests running at the same time do not share one.
  // Removing it first clears what an interrupted run left behind.
  void SetUp() override {
    dir_ = fs::path(TOWERHOLD_BINARY_DIR) / "test_catalog" /
           testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(LevelCatalog::DefaultAssetDir(), dir_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Builds a new catalog for each call, so it sees the files as they are after the damage. The
  // status is 0 for a sound folder and 1 when there are faults.
  int Check(std::string& report) const {
    std::ostringstream out;
    const int status = LevelCatalog(dir_).Check(out);
    report = out.str();
    return status;
  }
  // Replaces the whole file, or creates it in a folder that already exists. The stream is a
  // temporary, so the text is on disk before the next statement reads it.
  void Write(const fs::path& relative, const std::string& text) const { std::ofstream(dir_ / relative) << text; }

  fs::path dir_;
};

}  // namespace

// The baseline for the tests below: their faults count only if the undamaged copy has none.
TEST_F(CatalogCopy, ACopyOfTheShippedAssetsChecksClean) {
  std::string report;
  EXPECT_EQ(Check(report), 0) << report;
}

TEST_F(CatalogCopy, ABrokenLevelFailsTheCheckAndNamesItsFileAndField) {
  Write("levels/tablet/level_03.json", R"({"tag": "Standard level"})");
  std::string report;
  EXPECT_EQ(Check(report), 1);
  EXPECT_NE(report.find("FAULT " + (dir_ / "levels/tablet/level_03.json").string()), std::string::npos) << report;
  EXPECT_NE(report.find("level_03.json: towers: missing"), std::string::npos) << report;
  // A fault in one device's folder must not stop the other device from loading.
  EXPECT_FALSE(LevelCatalog(dir_).LoadDevice(ENUM_Device_Type::Tablet).ok());
  EXPECT_TRUE(LevelCatalog(dir_).LoadDevice(ENUM_Device_Type::Phone).ok());
}

TEST_F(CatalogCopy, ABossLevelWithoutItsBossOrWithAHealthlessBossFailsTheCheck) {
  const fs::path phone = "levels/phone/level_13.json";
  const fs::path tablet = "levels/tablet/level_13.json";
  // Changes one part of a level and keeps the rest valid, so the reported fault is the one the
  // test made.
  auto edit = [this](const fs::path& file, const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(dir_ / file);
    nlohmann::json level = nlohmann::json::parse(in);
    change(level);
    Write(file, level.dump());
  };
  edit(phone, [](nlohmann::json& l) { l.erase("bosses"); });
  edit(tablet, [](nlohmann::json& l) { l["bosses"][0]["health"] = 0; });
  std::string report;
  // Both files are broken at once and both must be in the report, so the check may not stop at the
  // first fault.
  EXPECT_EQ(Check(report), 1);
  EXPECT_NE(report.find("level_13.json: bosses: a boss level needs at least one boss"), std::string::npos) << report;
  EXPECT_NE(report.find("level_13.json: bosses[0].health:"), std::string::npos) << report;
}

TEST_F(CatalogCopy, ATopTowerRaisedUnderTheBalanceBarIsRefusedWithTheShapeItHidesOn) {
  const fs::path file = dir_ / "levels/phone/level_02.json";
  nlohmann::json level = nlohmann::json::parse(std::ifstream(file));
  level["towers"][3]["y"] = 5.6;  // inside the camera view, its flag under the bar of the 16:9 phone
  Write("levels/phone/level_02.json", level.dump());
  std::string report;
  EXPECT_EQ(Check(report), 1);
  // The report prints y with two decimals, so 5.6 is looked for as 5.60.
  EXPECT_NE(report.find(file.string() + ": towers[3].y: the tower at y 5.60 has its flag under the balance bar at the "
                                        "top of the 1080 x 1920 phone screen (16:9)"),
            std::string::npos)
      << report;
}

TEST_F(CatalogCopy, AGapInTheNumberingIsReported) {
  // Taken before the removal. It later stands for the tablet folder, which relies on both devices
  // shipping the same number of regular levels.
  const int count = LevelCatalog(dir_).RegularLevelCount(ENUM_Device_Type::Phone);
  fs::remove(dir_ / "levels/phone/level_02.json");
  // Counting ends at the first missing number: with level_02 gone only level_01 counts, and the
  // files from level_03 on are reported as not loaded.
  EXPECT_EQ(LevelCatalog(dir_).RegularLevelCount(ENUM_Device_Type::Phone), 1);
  std::string report;
  EXPECT_EQ(Check(report), 1);
  EXPECT_NE(report.find("level_03.json: not loaded"), std::string::npos) << report;
  EXPECT_NE(report.find("the phone folder has 1 regular levels and the tablet folder " + std::to_string(count)),
            std::string::npos)
      << report;
}

TEST_F(CatalogCopy, AStrayFileIsReported) {
  // Level numbers have two digits, so this name is refused whatever the file holds.
  Write("levels/phone/level_1.json", "{}");
  std::string report;
  EXPECT_EQ(Check(report), 1);
  EXPECT_NE(report.find("level_1.json: not a level file name"), std::string::npos) << report;
}

TEST_F(CatalogCopy, AMissingTutorialIsReported) {
  // Unlike a missing regular level, which shortens the count, a missing tutorial makes the
  // device's whole load fail.
  fs::remove(dir_ / "levels/tablet/tutorial_2.json");
  std::string report;
  EXPECT_EQ(Check(report), 1);
  EXPECT_NE(report.find("tutorial_2.json: cannot be opened"), std::string::npos) << report;
  EXPECT_FALSE(LevelCatalog(dir_).LoadDevice(ENUM_Device_Type::Tablet).ok());
}

TEST_F(CatalogCopy, BrokenTunablesFailTheCheck) {
  Write("tunables.json", "");
  std::string report;
  EXPECT_EQ(Check(report), 1);
  EXPECT_NE(report.find("tunables.json: the file is empty"), std::string::npos) << report;
}

TEST(LevelCatalog, LoadsLevelsByNumberAndTutorialsByTutorialNumber) {
  const LevelCatalog catalog;
  const ContentResult<LevelCatalog::DeviceLevels> phone = catalog.LoadDevice(ENUM_Device_Type::Phone);
  ASSERT_TRUE(phone.ok()) << phone.Message();
  // Positions count from 0 and file numbers from 1: position 1 is level_02.json and tutorial
  // position 2 is tutorial_3.json.
  EXPECT_EQ(phone.value->regular.front().file, catalog.RegularLevelFile(ENUM_Device_Type::Phone, 0).string());
  EXPECT_EQ(fs::path(phone.value->regular[1].file).filename(), "level_02.json");
  EXPECT_EQ(fs::path(phone.value->tutorial[2].file).filename(), "tutorial_3.json");
}
