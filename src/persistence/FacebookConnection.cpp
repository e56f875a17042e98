/*
 * Opens the link set for a social page in the system browser; an unset link is logged under its
 * field name instead.
 */
#include "persistence/FacebookConnection.h"

#include "platform/core/Log.h"
#include "platform/system/Browser.h"

void FacebookConnection::FacebookLike() { OpenLink(FacebookPageLink, "FacebookPageLink"); }
void FacebookConnection::Instagram() { OpenLink(InstagramPageLink, "InstagramPageLink"); }

void FacebookConnection::OpenLink(const std::string& link, const char* which) {
  if (link.empty()) {
    Log::Warning(std::string("No social page link is set (") + which + ")");
    return;
  }
  Browser::Current().Open(link);
}
