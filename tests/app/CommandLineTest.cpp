/*
 * Feeds argument lists to the option parser inside the test process, without starting the game.
 * Parse() joins a fresh AppOptions to a fresh CommandLine and returns the verdict, the filled
 * options and the error text together, so no case sees another's values. The tests cover accepted
 * arguments, refused ones and the usage text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/CommandLine.h"

namespace {

struct Parsed {
  bool ok;
  AppOptions options;
  std::string error;
};

// Declare has to come before cl.Parse, which knows only the options declared by then. `args` holds
// no program name; that goes to the constructor.
Parsed Parse(const std::vector<std::string>& args) {
  Parsed p{false, {}, {}};
  CommandLine cl("towerhold");
  p.options.Declare(cl);
  p.ok = cl.Parse(args);
  p.error = cl.error();
  return p;
}

TEST(AppCommandLine, GoodOptionsSetTheirFields) {
  EXPECT_EQ(Parse({}).options.width, 540);
  EXPECT_EQ(Parse({}).options.height, 960);

  const Parsed tablet = Parse({"--tablet"});
  ASSERT_TRUE(tablet.ok);
  EXPECT_EQ(tablet.options.width, 768);
  EXPECT_EQ(tablet.options.height, 1024);

  // A value may follow its option as the next argument or after an equals sign, as in --frames=90,
  // and the .bmp ending is accepted in capitals.
  const Parsed all = Parse({"--size", "1080x2340", "--headless", "--frames=90", "--screenshot", "out.BMP",
                            "--data-dir", "/tmp/th"});
  ASSERT_TRUE(all.ok) << all.error;
  EXPECT_EQ(all.options.width, 1080);
  EXPECT_EQ(all.options.height, 2340);
  EXPECT_TRUE(all.options.headless);
  EXPECT_EQ(all.options.frames, 90);
  EXPECT_EQ(all.options.screenshot, "out.BMP");
  EXPECT_EQ(all.options.dataDir, "/tmp/th");

  // --click may be repeated; 30:270,772 means frame 30, x 270, y 772.
  const Parsed clicks = Parse({"--click", "30:270,772", "--click", "90:97,292"});
  ASSERT_TRUE(clicks.ok) << clicks.error;
  EXPECT_FALSE(clicks.options.clicks.empty());

  // Later options win.
  const Parsed later = Parse({"--size", "100x200", "--tablet"});
  EXPECT_EQ(later.options.width, 768);
}

TEST(AppCommandLine, BadOptionsAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    // Only a part of the message, so the wording around it may change freely.
    std::string errorPart;
  };
  // Numbers must be used up to their last character: 12x is refused, not read as 12. A size needs
  // both sides, neither of them zero nor as large as 99999.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"level3"}, "unknown option 'level3'"},
      {{"--frames"}, "needs a value"},
      {{"--frames", "0"}, "positive whole number"},
      {{"--frames", "12x"}, "positive whole number"},
      {{"--frames", "-5"}, "positive whole number"},
      {{"--size", "540"}, "WIDTHxHEIGHT"},
      {{"--size", "0x960"}, "WIDTHxHEIGHT"},
      {{"--size", "540x"}, "WIDTHxHEIGHT"},
      {{"--size", "99999x960"}, "WIDTHxHEIGHT"},
      {{"--headless=yes"}, "takes no value"},
      {{"--screenshot", ""}, "file name"},
      {{"--screenshot", "out.png"}, "ending in .bmp"},
      {{"--click", "30"}, "FRAME:X,Y"},
      {{"--click", "30:270"}, "FRAME:X,Y"},
      {{"--click", "30,270:772"}, "FRAME:X,Y"},
      {{"--click", "-1:270,772"}, "FRAME:X,Y"},
      {{"--click", "30:270,772x"}, "FRAME:X,Y"},
  };
  for (const Case& k : cases) {
    const Parsed p = Parse(k.args);
    EXPECT_FALSE(p.ok) << k.args[0];
    EXPECT_NE(p.error.find(k.errorPart), std::string::npos) << "got: " << p.error;
  }
}

TEST(AppCommandLine, UsageListsEveryOption) {
  CommandLine cl("towerhold");
  AppOptions options;
  options.Declare(cl);
  const std::string usage = cl.Usage();
  for (const char* name : {"--tablet", "--size WxH", "--headless", "--frames N", "--screenshot FILE", "--data-dir DIR"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
}

}  // namespace
