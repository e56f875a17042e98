/*
 * Assembles a complete scene in one call: camera, sound, world sprites, then the canvas with its
 * labels, pie and button. Standing sprites get their sorting order once, when they are placed,
 * while the walkers renew theirs as they move. After Build returns, the scene runs through its
 * components and the button's click handler, so whatever the handler needs is captured by value.
 */
#include "content/DemoScene.h"

#include <string>

#include "content/DemoArt.h"
#include "content/DemoWalker.h"
#include "content/SoundBank.h"
#include "services/AudioManager.h"
#include "services/ButtonAudio.h"
#include "helpers/SpriteSorting.h"
#include "platform/core/Camera.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UICanvas.h"

namespace {

// Turns the demo's cooldown pie round once every two seconds.
class CooldownSpinner : public Component {
 public:
  // Keeps the fraction of elapsed time over two seconds: after 3 s, 1.5 minus 1 gives a
  // half-filled pie. The cast cuts towards zero, which works because the time only grows from 0.
  // Without an Image on the same object nothing happens, and the time stands still.
  void Update() override {
    if (auto* image = GetComponent<Image>()) {
      elapsed_ += Time::deltaTime;
      image->fillAmount = elapsed_ / 2.0f - static_cast<float>(static_cast<int>(elapsed_ / 2.0f));
    }
  }

 private:
  float elapsed_ = 0.0f;
};

// The position has to be set before the sorting call, which works from the transform. Once is
// enough, since these sprites stay where they are.
void AddSprite(World& world, const std::string& name, std::shared_ptr<const Sprite> sprite, Vec2 at) {
  GameObject& o = world.CreateObject(name);
  o.transform.localPosition = at;
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = std::move(sprite);
  SpriteSorting::SetSpriteSortOrder(o.transform, sr);
}

// No starting position or sorting order is set here: DemoWalker places the soldier at `from` when
// its march begins and sorts it every frame. The three fields must be filled before its Start
// runs.
void AddWalker(World& world, DemoArt::Side side, Vec2 from, Vec2 to, float speed) {
  GameObject& o = world.CreateObject("soldier");
  o.transform.localScale = {1.6f, 1.6f, 1.0f};
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.sprite = DemoArt::Soldier(side);
  auto& walker = o.AddComponent<DemoWalker>();
  walker.from = from;
  walker.to = to;
  walker.speed = speed;
}

// Returns the text component so that callers can restyle it or keep it for later changes; colour
// and weight stay at their defaults otherwise.
Text& AddLabel(GameObject& parent, World& world, const std::string& text, float size, Vec2 anchor, Vec2 box,
               Vec2 position) {
  GameObject& o = world.CreateObject("label", &parent);
  RectTransform::Of(o).Place(anchor, box, position);
  auto& label = o.AddComponent<Text>();
  label.text = text;
  label.fontSize = size;
  return label;
}

}  // namespace

void DemoScene::Build(World& world) {
  Time::targetFrameRate = 30;

  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  // With a half-height of 5.025 around y 0.025, the view reaches from -5 to 5.05. The camera
  // stands back at z -10, in front of the sprites placed at z 0.
  cameraObject.transform.localPosition = {0.0f, 0.025f, -10.0f};
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 5.025f;
  camera.backgroundColor = {0.36f, 0.55f, 0.3f, 1.0f};

  // The menu music, and the effects the button asks for.
  auto& audio = world.CreateObject("Audio").AddComponent<AudioManager>();
  // The sounds are filled in before the settings are applied.
  SoundBank::Get().Fill(audio);
  audio.SetSoundSettings();

  AddSprite(world, "bush", DemoArt::Bush(), {-2.0f, 2.6f});
  AddSprite(world, "bush", DemoArt::Bush(), {1.9f, -2.9f});
  AddSprite(world, "friendly tower", DemoArt::Tower(DemoArt::Side::Friendly), {-1.2f, -1.6f});
  AddSprite(world, "enemy tower", DemoArt::Tower(DemoArt::Side::Enemy), {1.2f, 1.4f});
  AddSprite(world, "neutral tower", DemoArt::Tower(DemoArt::Side::Neutral), {0.0f, 0.0f});
  // Soldiers marching past the towers swap in front of and behind them as their height changes.
  AddWalker(world, DemoArt::Side::Friendly, {-1.2f, -2.4f}, {1.2f, 2.4f}, 0.7f);
  // All three paths cross the origin, where the neutral tower stands, so each soldier passes from
  // one side of its sorting height to the other.
  AddWalker(world, DemoArt::Side::Enemy, {1.0f, 2.2f}, {-1.0f, -2.2f}, 0.5f);
  AddWalker(world, DemoArt::Side::Neutral, {-0.6f, 1.0f}, {0.6f, -1.0f}, 0.4f);

  GameObject& canvasObject = world.CreateObject("Canvas");
  auto& canvas = canvasObject.AddComponent<UICanvas>();
  // Sizes and offsets below are given in units of this portrait layout, so a 1000-wide label
  // nearly fills its width of 1080.
  canvas.referenceResolution = {1080.0f, 1920.0f};

  Text& title = AddLabel(canvasObject, world, "Towerhold", 96, {0.5f, 1.0f}, {1000, 140}, {0, -40});
  title.bold = true;
  AddLabel(canvasObject, world, "engine demo: lower sprites are drawn in front", 36, {0.5f, 1.0f}, {1000, 60},
           {0, -170});

  GameObject& pie = world.CreateObject("cooldown", &canvasObject);
  RectTransform::Of(pie).Place({1.0f, 1.0f}, {110, 110}, {-40, -250});
  auto& pieImage = pie.AddComponent<Image>();
  pieImage.sprite = DemoArt::Disc();
  pieImage.color = {1.0f, 0.9f, 0.3f, 0.9f};
  pieImage.type = Image::Type::Filled;
  pieImage.fillMethod = Image::FillMethod::Radial360;
  pieImage.fillOrigin = 2;
  // The spinner looks for the Image on its own object, so it belongs on the pie and not on the
  // canvas.
  pie.AddComponent<CooldownSpinner>();

  Text& counter = AddLabel(canvasObject, world, "Clicks: 0", 48, {0.5f, 0.0f}, {800, 80}, {0, 330});

  GameObject& buttonObject = world.CreateObject("button", &canvasObject);
  RectTransform::Of(buttonObject).Place({0.5f, 0.0f}, {480, 140}, {0, 150});
  auto& face = buttonObject.AddComponent<Image>();
  face.sprite = DemoArt::ButtonFace();
  auto& button = buttonObject.AddComponent<Button>();
  // A child of the button, so it keeps its place on the face if the button is moved.
  Text& caption = AddLabel(buttonObject, world, "Press me", 52, {0.5f, 0.5f}, {460, 120}, {0, 0});
  caption.bold = true;
  caption.color = {0.3f, 0.15f, 0.05f, 1.0f};

  Ref<Text> counterRef(&counter);
  // The count lives on the heap because the handler runs long after Build has returned. Copies of
  // the handler share the same number, and it can be raised although the captured pointer itself
  // is const.
  auto clicks = std::make_shared<int>(0);
  buttonObject.AddComponent<ButtonAudio>();
  button.onClick.Subscribe([counterRef, clicks] {
    ++*clicks;
    // The count goes up even if the label is gone; only the text change depends on it.
    if (counterRef) counterRef->text = "Clicks: " + std::to_string(*clicks);
  });
}
