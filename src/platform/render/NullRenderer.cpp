/*
 * Counts frames and, on request, records the sorted draw order.
 */
#include "platform/render/NullRenderer.h"

void NullRenderer::RenderFrame(World& /*world*/) {
  ++framesRendered_;
  if (!recordDrawOrder) return;
  SpriteRenderer::CollectDrawOrder(scratch_);
  lastDrawOrder_.assign(scratch_.begin(), scratch_.end());
}
