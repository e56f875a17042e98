#include "app/QuitSave.h"

#include <thread>

#include "persistence/AwsConnection.h"
#include "persistence/XmlSaver.h"
#include "platform/core/World.h"

void QuitSave::Flush(World& world, std::chrono::milliseconds uploadWait) {
  if (XmlSaver::Instance) XmlSaver::Instance->FlushPendingSave();
  AwsConnection* cloud = AwsConnection::Instance;
  if (!cloud) return;
  cloud->FlushUpload();
  // The upload's answer arrives through the main-thread queue, which no frame drains any more.
  const auto deadline = std::chrono::steady_clock::now() + uploadWait;
  while (AwsConnection::Instance == cloud && cloud->UploadInFlight() && std::chrono::steady_clock::now() < deadline) {
    world.mainThread().Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
