#include "persistence/SocialSignIn.h"

#include "persistence/AwsConnection.h"
#include "persistence/XmlLoader.h"
#include "persistence/iCloudSave.h"
#include "platform/core/Log.h"

std::string SocialSignIn::SignIn(const std::string& email) {
  std::string problem;
  if (std::string why = AwsConnection::CheckEmail(email); !why.empty())
    problem = "this e-mail cannot name a cloud copy: " + why;
  else if (!XmlLoader::Instance || !XmlLoader::profile())
    problem = "no profile is chosen yet";
  if (!problem.empty()) {
    Log::Warning("Sign-in refused: " + problem);
    return problem;
  }
  const std::string previous = XmlLoader::profile()->Email.value_or("");
  XmlLoader::profile()->Email = email;
  // A copy held for another e-mail (on a first start the local copy stands in for it) is not this
  // player's cloud copy: drop it so that the check fetches the real one.
  if (previous != email) XmlLoader::cloudProfile = nullptr;
  if (XmlLoader::cloud) XmlLoader::cloud->SetPlayer(email);
  XmlLoader::Get().FacebookLoggedIn();
  return {};
}
