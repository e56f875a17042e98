/*
 * Connects the sign-in section's field and buttons to the sign-in and social services and keeps
 * its status line current. Start subscribes the handlers and OnDestroy removes them with the
 * stored tokens. Submitting the field and clicking the button both end in SignIn, which stores the
 * refusal text that StatusText puts ahead of everything else. Update rebuilds the line from shared
 * connection state instead of waiting to be told of changes.
 */
#include "menu_ui/SignInPanel.h"

#include <algorithm>

#include "persistence/AwsConnection.h"
#include "persistence/FacebookConnection.h"
#include "persistence/SocialSignIn.h"
#include "persistence/XmlLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

constexpr std::size_t kLongestStatusLine = 60;  // characters; a fetched profile's text would run on

// The first `lines` lines of `text`, each cut short when longer than the window is wide.
std::string FirstLines(const std::string& text, int lines) {
  // In UTF-8 the bytes after a character's first have the form 10xxxxxx, which this mask picks
  // out.
  const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  std::string out;
  std::size_t from = 0;
  for (int n = 0; n < lines && from < text.size(); ++n) {
    // With no newline left, find returns npos and min turns it into the text's end; from then
    // moves past the size and the loop stops.
    const std::size_t end = std::min(text.find('\n', from), text.size());
    std::size_t cut = from;
    // Each pass takes one whole UTF-8 character, so the limit never splits one: 60 two-byte
    // letters take 120 bytes, and a 61st is replaced by the dots.
    for (std::size_t count = 0; cut < end && count < kLongestStatusLine; ++count)
      do ++cut;
      while (cut < end && continuation(text[cut]));
    out += (n > 0 ? "\n" : "") + text.substr(from, cut - from) + (cut < end ? "..." : "");
    from = end + 1;
  }
  return out;
}

}  // namespace

void SignInPanel::OnEnable() {
  refusal_.clear();  // a reopened window starts without the last refusal
}

void SignInPanel::Start() {
  if (emailField) {
    emailField->characterLimit = kLongestEmail;
    submitToken_ = emailField->onSubmit.Subscribe([this] { SignIn(); });
  }
  if (signInButton) signInToken_ = signInButton->onClick.Subscribe([this] { SignIn(); });
  if (facebookButton) facebookToken_ = facebookButton->onClick.Subscribe([this] { FacebookLike(); });
  if (instagramButton) instagramToken_ = instagramButton->onClick.Subscribe([this] { Instagram(); });
  Update();
}

// The handlers capture this, so a subscription left behind would call into a destroyed panel.
void SignInPanel::OnDestroy() {
  if (emailField) emailField->onSubmit.Unsubscribe(submitToken_);
  if (signInButton) signInButton->onClick.Unsubscribe(signInToken_);
  if (facebookButton) facebookButton->onClick.Unsubscribe(facebookToken_);
  if (instagramButton) instagramButton->onClick.Unsubscribe(instagramToken_);
}

void SignInPanel::SignIn() {
  // An empty result means accepted, and storing it also clears an earlier refusal.
  refusal_ = SocialSignIn::SignIn(emailField ? emailField->text() : std::string());
  Update();
}

void SignInPanel::FacebookLike() {
  if (social) social->FacebookLike();
}

void SignInPanel::Instagram() {
  if (social) social->Instagram();
}

std::string SignInPanel::StatusText() const {
  if (!refusal_.empty()) return "Cannot sign in: " + refusal_;
  const std::string& player = AwsConnection::email;
  if (player.empty() || player == XmlLoader::EMPTY) return "Not signed in";
  std::string status = "Signed in as " + player;
  if (AwsConnection::Instance && !AwsConnection::Instance->text.empty())
    status += "\n" + FirstLines(AwsConnection::Instance->text, kStatusLines);
  return status;
}

// The cloud connection's status changes as its calls complete.
void SignInPanel::Update() {
  if (statusLabel) statusLabel->text = StatusText();
}
