/*
 * Boots the game's base scene into a fresh world and plays it by stepping frames of fixed length,
 * with clicks sent through the pointer. SetUp loads the content that Boot builds from, and the
 * other helpers that touch the world or the flow need Boot or StartUp first. Frames is the one
 * place where game time advances, so waits and clicks cost a known number of steps.
 */
#include "FlowFixture.h"

#include <algorithm>

#include "content/BaseScene.h"
#include "flow/GameManager.h"
#include "helpers/DeviceTypeChecker.h"
#include "persistence/GameResources.h"
#include "persistence/LocalSave.h"
#include "persistence/XmlLoader.h"
#include "persistence/XmlSaver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/PointerInput.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/RectTransform.h"

namespace {
NullRenderer renderer;
}

void FlowFixture::SetUp() {
  auto loaded = BattleContent::Load();
  ASSERT_TRUE(loaded.ok()) << loaded.Message();
  content = std::make_unique<BattleContent>(std::move(*loaded.value));
}

void FlowFixture::TearDown() {
  // The scenes were built from `content`, so the world goes first, while that content still
  // exists.
  world.reset();
}

void FlowFixture::WriteProfile(const std::function<void(Profile&)>& edit) {
  Profile profile = XmlSaver::CreateEmptyProfile(XmlLoader::EMPTY);
  edit(profile);
  ASSERT_TRUE(LocalSave::Write(profile));
}

void FlowFixture::Boot(int width, int height) {
  world = std::make_unique<World>();
  Screen::SetSize(width, height);
  world->SetRenderer(&renderer);
  BaseScene::Build(*world, DeviceTypeChecker::GetDeviceTypeFor(width, height), *content);
}

void FlowFixture::StartUp(int width, int height) {
  Boot(width, height);
  // A failed assertion leaves StartUp but not the calling test, which then goes on without a Play
  // button.
  ASSERT_TRUE(RunUntil([this] { return flow().PlayButton && flow().PlayButton->activeInHierarchy(); }, 5.0f))
      << "the Play button never showed";
}

void FlowFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) world->Step(kStep);
}

bool FlowFixture::RunUntil(const std::function<bool()>& done, float seconds) {
  // Adding 0.5 rounds to the nearest frame: 5 s divided by the float step comes out just under
  // 150, which a bare cast would cut to 149.
  const int frames = static_cast<int>(seconds / kStep + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  // The last frame may be the one that fulfils the condition, so it is tested once more after the
  // loop.
  return done();
}

void FlowFixture::Click(GameObject& button) {
  // Taken once before the press, so a button that moves during the first frame is still released
  // at its old place.
  const Vec2 at = RectTransform::Of(button).ScreenRect().center();
  world->pointer().SetMouse(at, true, false);
  Frames(1);
  world->pointer().SetMouse(at, false, false);
  Frames(1);
}

GameObject* FlowFixture::Child(GameObject& root, const std::string& name) {
  for (GameObject* child : root.children()) {
    if (child->name == name) return child;
    if (GameObject* found = Child(*child, name)) return found;
  }
  return nullptr;
}

GameManager& FlowFixture::flow() const { return *GameManager::Instance; }

bool FlowFixture::Logged(const std::string& line) const { return LogCount(line) > 0; }

int FlowFixture::LogCount(const std::string& line) const {
  const auto& lines = Log::Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == line; }));
}

// The wanted lines may have others between them: for {a, b} the log a, x, b passes, while b, a
// stops with next at 1 and fails. An empty list passes.
bool FlowFixture::LoggedInOrder(const std::vector<std::string>& wanted) const {
  std::size_t next = 0;
  for (const auto& l : Log::Lines())
    if (next < wanted.size() && l.text == wanted[next]) ++next;
  return next == wanted.size();
}
