/*
 * Builds the error value of a cloud call and turns it into one line of text. Make fills the fields
 * as given; escaping happens only in Text, so code that prints message or code directly gets the
 * raw strings.
 */
#include "platform/cloud/CloudError.h"

#include "platform/core/PrintableText.h"

std::string CloudError::Text() const {
  // The code and the message come from a server or the network: shown escaped, never as they arrived.
  const std::string safeMessage = PrintableText::Of(message, 300);
  const std::string safeCode = PrintableText::Of(code, 80);
  switch (kind) {
    case Kind::None:
      return "ok";
    case Kind::Transport:
      return "no answer from the server: " + safeMessage;
    case Kind::Timeout:
      return "timed out: " + safeMessage;
    // Empty parts drop out together with their separators: status 503 with no code or message
    // gives just "HTTP 503".
    case Kind::Http: {
      std::string text = "HTTP " + std::to_string(httpStatus);
      if (!safeCode.empty()) text += " " + safeCode;
      if (!safeMessage.empty()) text += ": " + safeMessage;
      return text;
    }
    case Kind::BadReply:
      // A status of 0 means none was recorded, so it is left out.
      return (httpStatus ? "HTTP " + std::to_string(httpStatus) + " with an unreadable reply: "
                         : std::string("unreadable reply: ")) +
             safeMessage;
    case Kind::Credentials:
      return "no credentials: " + safeMessage;
    case Kind::Argument:
      return "bad request: " + safeMessage;
    case Kind::Cancelled:
      return "cancelled: " + safeMessage;
  }
  return safeMessage;
}

CloudError CloudError::Make(Kind kind, std::string message, long httpStatus, std::string code) {
  CloudError e;
  e.kind = kind;
  e.message = std::move(message);
  e.httpStatus = httpStatus;
  e.code = std::move(code);
  return e;
}
