#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

class Button;
class Profile;
class Text;

// Asks the player which copy of the progress to keep when a sign-in finds a cloud copy: the one on this
// device or the one in the cloud, each shown with its last-played time and level. Until it is answered
// no profile is loaded, so nothing can change or be saved.
class SaveDialogue : public Component {
 public:
  static constexpr const char* kTitle = "Two saved games were found.\nWhich one do you want to keep?";

  // The look, set with the scene; when none is set, the dialogue builds its own on its first frame.
  Ref<GameObject> window;  // shown while the dialogue is open
  Ref<Text> localCopyLabel;
  Ref<Text> cloudCopyLabel;
  Ref<Button> localCopyButton;
  Ref<Button> cloudCopyButton;

  bool isOpen() const { return open_; }
  // What the two buttons say, filled when the dialogue opens.
  const std::string& localCopyText() const { return localCopyText_; }
  const std::string& cloudCopyText() const { return cloudCopyText_; }

  // The buttons.
  void KeepLocalCopy();
  void KeepCloudCopy();

  void Start() override;
  void OnDestroy() override;

  // "This device\nLast played: 01.1.2025. 09.05.03\nLevel 3".
  static std::string CopyText(const char* where, const Profile& copy);

 private:
  void Open();
  void Close();
  void BuildLook();

  bool open_ = false;
  std::string localCopyText_;
  std::string cloudCopyText_;
  Event::Token subscription_ = 0;
  Event::Token localClick_ = 0;
  Event::Token cloudClick_ = 0;
};
