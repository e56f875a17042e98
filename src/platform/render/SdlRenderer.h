#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/DrawTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiRenderPass.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

// The SDL2 backend: clears to the main camera's background, draws the world's sprites by sorting
// order through the orthographic main camera, then the UI. Sprites become textures on first use;
// textures not drawn for a while are freed. Presenting is the loop's business, so a frame can be
// read back before it is shown.
class SdlRenderer : public Renderer, public DrawTarget {
 public:
  // Draws into a window (null with a logged reason when SDL cannot make a renderer for it).
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
  // Draws into an image in memory with SDL's software renderer: no window or display needed.
  static std::unique_ptr<SdlRenderer> Offscreen(int width, int height);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void RenderFrame(World& world) override;
  void Present();
  // The frame drawn so far, as an image (empty on failure).
  Canvas ReadPixels() const;

  Color clearColor{0.1f, 0.1f, 0.12f, 1.0f};  // used when there is no main camera

  Vec2 pixelSize() const override;
  void DrawTriangles(const Sprite* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void SetClip(std::optional<Rect> clip) override;

  std::size_t textureCount() const { return textures_.size(); }

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  void DrawWorld();
  SDL_Texture* TextureFor(const Sprite& sprite);
  bool DrawWholeSprite(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  void FreeUnusedTextures();

  struct CachedTexture {
    SDL_Texture* texture;
    std::uint64_t lastUsedFrame;
  };

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // the offscreen image, or null for a window
  std::unordered_map<std::uint64_t, CachedTexture> textures_;
  std::uint64_t frame_ = 0;
  std::vector<const SpriteRenderer*> order_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  UiRenderPass ui_;
  bool warnedNoCamera_ = false;
  std::unordered_set<std::string> refused_;  // images whose drawing SDL refused, reported once
};
