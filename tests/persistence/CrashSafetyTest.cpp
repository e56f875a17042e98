#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "ProfileFixture.h"

namespace {

struct CrashSafetyTest : ProfileFixture {
  // Save number n: the star lists grow and shrink with n, so a torn write could not pass for a whole one.
  static Profile Saved(int n) {
    Profile p = Sample().Clone();
    p.Coins = n;
    p.Star1InLevels->assign(static_cast<std::size_t>(n % 97) + 1, n % 2 == 0);
    p.Star2InLevels->assign(static_cast<std::size_t>(n % 13) + 1, true);
    p.Star3InLevels->assign(static_cast<std::size_t>(n % 29) + 1, false);
    p.SpentStars = n % 14;
    p.Email = "crash@example.org";
    p.LastPlayed = "save " + std::to_string(n);
    return p;
  }
};

// A child process saves over and over and is killed at a random moment; each time, the loader must find
// exactly one of the profiles that were saved, and never a damaged file.
TEST_F(CrashSafetyTest, KilledMidSaveTheLoaderFindsALastSavedProfile) {
  constexpr int kKills = 150;
  std::mt19937 random(20250101);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  Log::ClearLines();
  ASSERT_TRUE(LocalSave::Write(Saved(0)));
  int lastSeen = 0;
  int killedMidRun = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(started[0]);
      for (int n = lastSeen + 1;; ++n) {
        if (!LocalSave::Write(Saved(n))) ::_exit(2);
        if (n == lastSeen + 1 && ::write(started[1], "s", 1) != 1) ::_exit(3);  // saving is under way
      }
    }
    ::close(started[1]);
    char signal = 0;
    ASSERT_EQ(::read(started[0], &signal, 1), 1) << "the saving child ended before its first save";
    ::close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;
    ++killedMidRun;

    loader->LoadLocal();
    ASSERT_TRUE(XmlLoader::profile());
    const Profile& found = *XmlLoader::profile();
    ASSERT_GT(found.Coins, lastSeen) << "after kill " << kill << ": a save that had completed was lost";
    ASSERT_EQ(found, Saved(found.Coins)) << "after kill " << kill;
    ASSERT_FALSE(Logged("is not a readable profile")) << "after kill " << kill;
    ASSERT_FALSE(Logged("empty profile")) << "after kill " << kill;
    lastSeen = found.Coins;
  }
  std::printf("[ crash    ] %d kills tried mid-save, %d saves made, none lost the profile\n", killedMidRun, lastSeen);
  EXPECT_EQ(killedMidRun, kKills);
}

}  // namespace
