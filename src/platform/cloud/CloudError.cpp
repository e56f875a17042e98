#include "platform/cloud/CloudError.h"

#include "platform/core/PrintableText.h"

std::string CloudError::Text() const {
  // The code and the message come from a server or the network: shown escaped, never as they arrived.
  const std::string message = PrintableText::Of(this->message, 300);
  const std::string code = PrintableText::Of(this->code, 80);
  switch (kind) {
    case Kind::None:
      return "ok";
    case Kind::Transport:
      return "no answer from the server: " + message;
    case Kind::Timeout:
      return "timed out: " + message;
    case Kind::Http: {
      std::string text = "HTTP " + std::to_string(httpStatus);
      if (!code.empty()) text += " " + code;
      if (!message.empty()) text += ": " + message;
      return text;
    }
    case Kind::BadReply:
      return (httpStatus ? "HTTP " + std::to_string(httpStatus) + " with an unreadable reply: "
                         : std::string("unreadable reply: ")) +
             message;
    case Kind::Credentials:
      return "no credentials: " + message;
    case Kind::Argument:
      return "bad request: " + message;
    case Kind::Cancelled:
      return "cancelled: " + message;
  }
  return message;
}

CloudError CloudError::Make(Kind kind, std::string message, long httpStatus, std::string code) {
  CloudError e;
  e.kind = kind;
  e.message = std::move(message);
  e.httpStatus = httpStatus;
  e.code = std::move(code);
  return e;
}
