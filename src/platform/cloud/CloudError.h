#pragma once
#include <string>

// Why a cloud call failed, in words a player-facing status text or a log line can carry. Never holds
// credentials: only the status code, the service's own error code and message, or the transport's text.
struct CloudError {
  enum class Kind {
    None,         // the call succeeded
    Transport,    // no HTTP answer: refused, unreachable, DNS, TLS
    Timeout,      // the connect or the total timeout ran out
    Http,         // an HTTP answer that is an error (status, service code and message)
    BadReply,     // an answer the client cannot read (garbage body, missing fields)
    Credentials,  // no credentials to sign with
    Argument,     // the call itself was malformed (empty bucket, key too long)
    Cancelled,    // the client shut down before the call ended
  };

  Kind kind = Kind::None;
  long httpStatus = 0;
  std::string code;     // the service's error code ("NoSuchKey"), empty when none was readable
  std::string message;  // the service's message or the transport's text

  bool ok() const { return kind == Kind::None; }
  // One line: "HTTP 404 NoSuchKey: The specified key does not exist.", "timed out: ...".
  std::string Text() const;

  static CloudError Make(Kind kind, std::string message, long httpStatus = 0, std::string code = {});
};
