/*
 * Drives a FacebookConnection component against a recording browser, which keeps the addresses it
 * is asked to open, and checks that an unset or non-web link opens nothing. A second test puts web
 * and non-web texts straight to the link check.
 */
#include <gtest/gtest.h>

#include "persistence/FacebookConnection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/system/RecordingBrowser.h"

namespace {

TEST(FacebookConnection, OpensItsTwoLinksAndNothingElse) {
  Log::SetEcho(false);
  RecordingBrowser browser;
  Browser::SetCurrent(&browser);
  World world;
  auto& social = world.CreateObject("Social").AddComponent<FacebookConnection>();

  social.FacebookLike();  // no link set
  EXPECT_TRUE(browser.opened.empty());
  EXPECT_TRUE(Log::Contains("No social page link is set (FacebookPageLink)"));

  social.FacebookPageLink = "https://social.example.org/towerhold";
  social.InstagramPageLink = "https://photos.example.org/towerhold";
  social.FacebookLike();
  social.Instagram();
  social.InstagramPageLink = "file:///etc/passwd";
  social.Instagram();
  EXPECT_EQ(browser.opened,
            (std::vector<std::string>{"https://social.example.org/towerhold", "https://photos.example.org/towerhold"}));

  // The current browser is a pointer to a local object, so it has to be cleared before that object
  // goes out of scope.
  Browser::SetCurrent(nullptr);
  Log::SetEcho(true);
}

TEST(Browser, OnlyPlainWebLinksAreOpened) {
  EXPECT_TRUE(Browser::IsWebLink("https://example.org/a?b=c"));
  EXPECT_TRUE(Browser::IsWebLink("http://example.org"));
  EXPECT_FALSE(Browser::IsWebLink("file:///etc/passwd"));
  EXPECT_FALSE(Browser::IsWebLink("javascript:alert(1)"));
  // A web scheme is not enough: a space or line break in the text refuses it too.
  EXPECT_FALSE(Browser::IsWebLink("https://example.org/a b"));
  EXPECT_FALSE(Browser::IsWebLink("https://example.org/\n--flag"));
}

}  // namespace
