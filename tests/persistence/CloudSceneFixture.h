#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "persistence/AwsConnection.h"
#include "persistence/LocalSave.h"
#include "persistence/SocialSignIn.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/TempFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "support/S3rverProcess.h"

// The base scene's persistence managers (loader, saver, cloud connection) on a device of their own:
// a data folder and a World, pointed at a local S3-compatible endpoint with static keys.
class CloudSceneFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 30.0f;
  static constexpr const char* kPlayer = "ana+test@example.org";

  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearLines();
  }
  void TearDown() override {
    world.reset();
    DataFolder::SetPath({});
    Log::SetEcho(true);
  }

  static CloudSettings Settings(const std::string& endpoint) {
    CloudSettings s;
    s.S3BucketName = S3rverProcess::kBucket;
    s.s3Endpoint = endpoint;
    s.s3PathStyle = true;
    s.accessKeyId = S3rverProcess::kAccessKeyId;
    s.secretAccessKey = S3rverProcess::kSecretAccessKey;
    s.connectTimeoutSeconds = 1;
    s.requestTimeoutSeconds = 2;
    return s;
  }

  // A device's start: its own data folder and World, the managers created and started (the local profile
  // loaded and chosen). The first start on a device makes the local copy stand for the cloud copy too, so
  // a sign-in finds a copy without fetching; a returning player's start does not.
  void StartDevice(const TempFolder& folder, const CloudSettings& settings) {
    world.reset();
    DataFolder::SetPath(folder.path());
    world = std::make_unique<World>();
    GameObject& managers = world->CreateObject("Managers");
    loader = &managers.AddComponent<XmlLoader>();
    saver = &managers.AddComponent<XmlSaver>();
    aws = &managers.AddComponent<AwsConnection>();
    aws->Configure(settings);
    Frames(3);
  }
  void StartReturningDevice(const TempFolder& folder, const CloudSettings& settings) {
    StartDevice(folder, settings);
    StartDevice(folder, settings);
  }

  // What the sign-in does once the player's e-mail is known.
  void SignIn(const std::string& playerEmail) {
    XmlLoader::profile()->Email = playerEmail;
    aws->SetPlayer(playerEmail);
    loader->FacebookLoggedIn();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(kStep);
  }
  // Runs frames until `done` holds, as the game would; the bound only keeps a broken test from hanging.
  bool RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      world->Step(kStep);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  // A returning player signs in with no cloud copy yet; the sign-in's save is written and its upload sent.
  void SignedInDevice(const TempFolder& folder, const CloudSettings& settings, const std::string& player = kPlayer) {
    StartReturningDevice(folder, settings);
    ASSERT_EQ(SocialSignIn::SignIn(player), "");
    ASSERT_TRUE(RunUntil([&] { return XmlLoader::cloudProfile == XmlLoader::profile() && loader->FinishedLoading(); }));
    Frames(1);
  }
  // What another device finds in the cloud for the player (none when the fetch failed).
  std::shared_ptr<Profile> FetchedOnAnotherDevice(const CloudSettings& settings) {
    TempFolder other;
    StartReturningDevice(other, settings);
    aws->SetPlayer(kPlayer);
    aws->GetObject();
    if (!RunUntil([&] { return XmlLoader::cloudProfile || TextHas("Got Exception"); })) return nullptr;
    return XmlLoader::cloudProfile;
  }
  bool TextHas(const std::string& part) const { return aws->text.find(part) != std::string::npos; }
  static bool Logged(const std::string& part) {
    for (const auto& line : Log::Lines())
      if (line.text.find(part) != std::string::npos) return true;
    return false;
  }
  static std::shared_ptr<Profile> LocalFile() { return LocalSave::Read().profile; }

  std::unique_ptr<World> world;
  XmlLoader* loader = nullptr;
  XmlSaver* saver = nullptr;
  AwsConnection* aws = nullptr;
};
