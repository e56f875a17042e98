/*
 * Checks the XML form of a profile in both directions: the exact text that is written, and what
 * reading accepts, fills in or refuses. Texts come from ProfileXml::Write or from the Document
 * helper and go through XmlLoader::DeserializeObject, whose result holds either a profile or an
 * error. The stopped clock of the fixture makes the written times predictable, so whole documents
 * can be compared as strings.
 */
#include "ProfileFixture.h"
#include "persistence/ProfileXml.h"

namespace {

struct ProfileXmlTest : ProfileFixture {
  // Wraps the members in the XML declaration and the root element with its two namespaces. The
  // members bring their own indentation and line ends, since the written form is compared
  // character by character.
  static std::string Document(const std::string& members) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Profile xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n" +
           members + "</Profile>\n";
  }
};

TEST_F(ProfileXmlTest, EmptyProfileIsWrittenInTheCloudForm) {
  // Barracs and ArcherTower carry the fixture's time with its +01:00 offset, while the other
  // unlock times are the default DateTime and are written without an offset. LastPlayed is the
  // same moment as 01.1.2025. 09.05.03: the day and the clock fields have two digits here, the
  // month has one.
  const std::string expected = Document(
      "  <Tut1Finished>false</Tut1Finished>\n  <Tut2Finished>false</Tut2Finished>\n"
      "  <Tut3Finished>false</Tut3Finished>\n  <MenuTutFinished>false</MenuTutFinished>\n"
      "  <SettingsInfo>\n    <Sound>true</Sound>\n    <SoundLevel>1</SoundLevel>\n    <Music>true</Music>\n"
      "    <MusicLevel>1</MusicLevel>\n  </SettingsInfo>\n"
      "  <Star1InLevels>\n    <boolean>false</boolean>\n  </Star1InLevels>\n"
      "  <Star2InLevels>\n    <boolean>false</boolean>\n  </Star2InLevels>\n"
      "  <Star3InLevels>\n    <boolean>false</boolean>\n  </Star3InLevels>\n"
      "  <LevelReached>0</LevelReached>\n  <GoldMineLevel>0</GoldMineLevel>\n"
      "  <CrystalMineLevel>0</CrystalMineLevel>\n  <BarracsLevel>0</BarracsLevel>\n"
      "  <ArcherTowerLevel>0</ArcherTowerLevel>\n  <HeroTowerLevel>0</HeroTowerLevel>\n"
      "  <MageTowerLevel>0</MageTowerLevel>\n"
      "  <TimeToUnlockBarracs>2025-01-01T09:05:03+01:00</TimeToUnlockBarracs>\n"
      "  <TimeToUnlockArcherTower>2025-01-01T09:05:03+01:00</TimeToUnlockArcherTower>\n"
      "  <TimeToUnlockGoldMine>0001-01-01T00:00:00</TimeToUnlockGoldMine>\n"
      "  <TimeToUnlockCrystalMine>0001-01-01T00:00:00</TimeToUnlockCrystalMine>\n"
      "  <TimeToUnlockMageTower>0001-01-01T00:00:00</TimeToUnlockMageTower>\n"
      "  <TimeToUnlockHeroTower>0001-01-01T00:00:00</TimeToUnlockHeroTower>\n"
      "  <UpgradingBarracs>false</UpgradingBarracs>\n  <UpgradingArcherTower>false</UpgradingArcherTower>\n"
      "  <UpgradingGoldMine>false</UpgradingGoldMine>\n  <UpgradingCrystalMine>false</UpgradingCrystalMine>\n"
      "  <UpgradingMageTower>false</UpgradingMageTower>\n  <UpgradingHeroTower>false</UpgradingHeroTower>\n"
      "  <Coins>150</Coins>\n  <Crystals>1</Crystals>\n  <SpentStars>0</SpentStars>\n"
      "  <FirstLoad>true</FirstLoad>\n  <Email>empty</Email>\n  <TermsAccepted>false</TermsAccepted>\n"
      "  <LastPlayed>01.1.2025. 09.05.03</LastPlayed>\n");
  EXPECT_EQ(ProfileXml::Write(XmlSaver::CreateEmptyProfile("empty")), expected);
}

TEST_F(ProfileXmlTest, ProfilesReadBackMemberByMember) {
  // An email that is not set and an email that is an empty string are different states, and both
  // have to survive the round trip.
  Profile noEmail = XmlSaver::CreateEmptyProfile("empty");
  noEmail.Email.reset();
  Profile emptyEmail = XmlSaver::CreateEmptyProfile("");
  for (const Profile& original : {XmlSaver::CreateEmptyProfile("empty"), Sample(), noEmail, emptyEmail}) {
    const auto read = XmlLoader::DeserializeObject(ProfileXml::Write(original));
    ASSERT_TRUE(read.profile) << read.error;
    // Differences returns a list of strings, so comparing it with an empty list prints the entries
    // when a member does not match.
    EXPECT_EQ(read.profile->Differences(original), std::vector<std::string>{});
  }
  // The search text has no closing bracket, so an empty or self-closed Email element would be
  // found too.
  EXPECT_EQ(ProfileXml::Write(noEmail).find("<Email"), std::string::npos);
  EXPECT_FALSE(XmlLoader::DeserializeObject(ProfileXml::Write(noEmail)).profile->Email);
  EXPECT_EQ(XmlLoader::DeserializeObject(ProfileXml::Write(emptyEmail)).profile->Email, "");
}

// Elements that are absent stay as in a default-constructed Profile, not as in the new player's
// profile with its 150 coins. Unknown elements are skipped, and a SettingsInfo with one child
// leaves its other members at their defaults.
TEST_F(ProfileXmlTest, MissingElementsKeepZeroValues) {
  const auto read = XmlLoader::DeserializeObject(Document("  <Coins>7</Coins>\n  <Unknown>ignored</Unknown>\n"
                                                          "  <SettingsInfo><Music>true</Music></SettingsInfo>\n"));
  ASSERT_TRUE(read.profile) << read.error;
  Profile expected;
  expected.Coins = 7;
  expected.SettingsInfo.Music = true;
  EXPECT_EQ(read.profile->Differences(expected), std::vector<std::string>{});
  EXPECT_FALSE(read.profile->Star1InLevels);
}

TEST_F(ProfileXmlTest, TextsThatAreNotAProfileAreFailures) {
  // Each row pairs a text with a part of the error it has to cause. For a bad value that part is
  // the path of the element. List entries count from 1, so the second boolean of Star2InLevels is
  // boolean[2]. The value 2147483648 is one more than a 32-bit int can hold. In the last row the
  // document type itself is the reason, not the Email inside.
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "not XML"},
      {"THPF\x01", "not XML"},
      {"<Profile><Coins>1</Coins>", "not XML"},
      {"<Settings/>", "<Settings>"},
      {Document("  <Coins>many</Coins>\n"), "Profile/Coins"},
      {Document("  <Coins>2147483648</Coins>\n"), "Profile/Coins"},
      {Document("  <FirstLoad>yes</FirstLoad>\n"), "Profile/FirstLoad"},
      {Document("  <SettingsInfo><SoundLevel>loud</SoundLevel></SettingsInfo>\n"), "Profile/SettingsInfo/SoundLevel"},
      {Document("  <Star2InLevels><boolean>true</boolean><boolean>2</boolean></Star2InLevels>\n"),
       "Profile/Star2InLevels/boolean[2]"},
      {Document("  <TimeToUnlockBarracs>tomorrow</TimeToUnlockBarracs>\n"), "Profile/TimeToUnlockBarracs"},
      {"<!DOCTYPE Profile [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Profile><Email>&x;</Email></Profile>",
       "document type"},
  };
  // The checks are EXPECT, so one failing row does not hide the rows after it.
  for (const auto& c : cases) {
    const auto read = XmlLoader::DeserializeObject(c.text);
    EXPECT_FALSE(read.profile) << c.text;
    EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
  }
}

}  // namespace
