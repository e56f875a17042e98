#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "ProfileFixture.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolderLock.h"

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

// Two game processes on one data folder, both saving, both killed at a random moment. Only the one that
// holds the folder's lock writes; the other is told so and plays on. Whoever wrote, the loader finds
// one whole profile of one writer, never an empty, a mixed or a broken file.
TEST_F(CrashSafetyTest, TwoGamesOnOneFolderNeverLeaveAnEmptyOrMixedProfile) {
  constexpr int kRounds = 300;
  std::mt19937 random(20250102);
  std::uniform_int_distribution<int> delayMicros(0, 2000);
  ASSERT_TRUE(LocalSave::Write(Saved(0)));
  DataFolderLock::Release();  // the children compete for it, as two games would
  int refusedRounds = 0;

  for (int round = 0; round < kRounds; ++round) {
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
      writers[w] = ::fork();
      ASSERT_GE(writers[w], 0);
      if (writers[w] == 0) {
        ::close(started[0]);
        bool told = false;
        // Writer 0 saves even numbers, writer 1 odd ones, so a profile shows whose it is.
        for (int n = 2 + w;; n += 2) {
          std::string why;
          const bool written = LocalSave::Write(Saved(n), &why);
          if (!written && why.find("another Towerhold is using the same data folder") == std::string::npos) ::_exit(2);
          if (!told && ::write(started[1], written ? "w" : "r", 1) != 1) ::_exit(3);
          told = true;
        }
      }
    }
    ::close(started[1]);
    // Each writer tells once that it saved or was refused; one that failed otherwise ends at once, and
    // the other's open pipe must not hang the test.
    char first[2] = {0, 0};
    int told = 0;
    for (pollfd p{started[0], POLLIN, 0}; told < 2 && ::poll(&p, 1, 10000) > 0 && ::read(started[0], &first[told], 1) == 1;)
      ++told;
    ::close(started[0]);
    if (told < 2) {
      for (pid_t writer : writers) ::kill(writer, SIGKILL);
      for (pid_t writer : writers) ::waitpid(writer, nullptr, 0);
      FAIL() << "round " << round << ": a writer failed before its first save (two writers met in one file?)";
    }
    if (first[0] == 'r' || first[1] == 'r') ++refusedRounds;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    for (pid_t writer : writers) ASSERT_EQ(::kill(writer, SIGKILL), 0);
    for (pid_t writer : writers) {
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": a writer stopped by itself, status " << status;
    }

    Log::ClearLines();
    const LocalSave::Loaded loaded = LocalSave::Read();
    ASSERT_TRUE(loaded.profile) << "round " << round;
    EXPECT_FALSE(loaded.fromBackup) << "round " << round << ": the file itself was damaged";
    ASSERT_EQ(*loaded.profile, Saved(loaded.profile->Coins)) << "round " << round;
    ASSERT_FALSE(Logged("is not a readable profile")) << "round " << round;
    DataFolderLock::Release();
  }
  std::printf("[ crash    ] %d rounds of two writers killed, %d with one writer refused at its first save\n", kRounds,
              refusedRounds);
  EXPECT_GT(refusedRounds, 0) << "the two writers never met at the lock";
}

// The same race without the lock, through the atomic write alone: every write has a temporary file of
// its own, so the file always holds one whole content of one writer.
TEST_F(CrashSafetyTest, TwoWritersOfOneFileEachKeepTheirOwnTemporaryFile) {
  const auto path = temp.path() / "shared";
  for (int round = 0; round < 20; ++round) {
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
      writers[w] = ::fork();
      ASSERT_GE(writers[w], 0);
      if (writers[w] == 0) {
        const std::string content(4096 + 1000 * w, static_cast<char>('a' + w));
        for (int n = 0; n < 100; ++n)
          if (!AtomicFile::Write(path, content)) ::_exit(2);
        ::_exit(0);
      }
    }
    for (pid_t writer : writers) {
      int status = 0;
      ASSERT_EQ(::waitpid(writer, &status, 0), writer);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ": a write failed";
    }
    const auto content = AtomicFile::Read(path);
    ASSERT_TRUE(content);
    ASSERT_TRUE(*content == std::string(4096, 'a') || *content == std::string(5096, 'b')) << "round " << round;
  }
}

// A second game on a folder in use plays on without saving and says why; the first keeps saving.
TEST_F(CrashSafetyTest, ASecondGameOnAFolderInUseSavesNothingAndSaysSo) {
  ASSERT_TRUE(LocalSave::Write(Saved(1)));  // this process holds the folder
  int answer[2];
  ASSERT_EQ(::pipe(answer), 0);
  const pid_t second = ::fork();
  ASSERT_GE(second, 0);
  if (second == 0) {
    DataFolderLock::Release();  // only drops the inherited descriptor: the lock stays with the parent
    std::string why;
    const bool written = LocalSave::Write(Saved(2), &why);
    const char verdict = written ? 'w' : why.find("another Towerhold is using the same data folder") != std::string::npos ? 'r' : '?';
    ::_exit(::write(answer[1], &verdict, 1) == 1 ? 0 : 3);
  }
  ::close(answer[1]);
  char verdict = 0;
  ASSERT_EQ(::read(answer[0], &verdict, 1), 1);
  ::close(answer[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_EQ(verdict, 'r');
  EXPECT_EQ(*LocalSave::Read().profile, Saved(1));
  EXPECT_TRUE(LocalSave::Write(Saved(3)));
  EXPECT_EQ(*LocalSave::Read().profile, Saved(3));

  // The other way round: this game starts while another holds the folder, and tells the player at once.
  DataFolderLock::Release();
  int held[2];
  ASSERT_EQ(::pipe(held), 0);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    std::string why;
    const char taken = DataFolderLock::Acquire(why) ? 'y' : 'n';
    if (::write(held[1], &taken, 1) != 1) ::_exit(3);
    for (;;) ::pause();  // holds the folder until it is killed
  }
  ::close(held[1]);
  char taken = 0;
  ASSERT_EQ(::read(held[0], &taken, 1), 1);
  ::close(held[0]);
  ASSERT_EQ(taken, 'y');
  int told = 0;
  const auto token = XmlSaver::_saveFailed.Subscribe([&] { ++told; });
  loader->LoadLocal();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(XmlSaver::lastFailure, LocalSave::kFolderInUse);
  EXPECT_EQ(*XmlLoader::profile(), Saved(3)) << "it plays with the folder's profile";
  XmlLoader::profile()->Coins = 99;
  saver->Save();
  Frames(2);
  EXPECT_EQ(*LocalSave::Read().profile, Saved(3)) << "and saves nothing";
  XmlSaver::_saveFailed.Unsubscribe(token);
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
}

}  // namespace
