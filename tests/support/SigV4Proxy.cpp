/*
 * Checks each request on the loopback server's thread and either refuses it with 403 or repeats it
 * to the target and turns the reply into a response. The two counters are atomic because that
 * thread raises them while a test may read them.
 */
#include "support/SigV4Proxy.h"

#include "platform/cloud/HttpTransfer.h"
#include "support/SigV4Check.h"

SigV4Proxy::SigV4Proxy(std::string targetUrl, std::string secretKey)
    : target_(std::move(targetUrl)),
      secret_(std::move(secretKey)),
      server_([this](const LoopbackHttpServer::Request& r) { return Answer(r); }) {}

LoopbackHttpServer::Response SigV4Proxy::Answer(const LoopbackHttpServer::Request& request) {
  if (const std::string wrong = SigV4Check::Verify(request, secret_); !wrong.empty()) {
    ++refused_;
    return {403,
            "<Error><Code>SignatureDoesNotMatch</Code><Message>The request signature we calculated does not match "
            "the signature you provided. Check your key and signing method.</Message></Error>"};
  }
  ++passed_;
  HttpRequest forward;
  forward.method = request.method;
  forward.url = target_ + request.target;
  // Names arrive in lower case, so plain prefix tests are enough. The three left out describe the
  // connection to this proxy, not the one to the target.
  for (const std::string& header : request.headers)
    if (header.rfind("host:", 0) != 0 && header.rfind("content-length:", 0) != 0 && header.rfind("expect:", 0) != 0)
      forward.headers.push_back(header);
  forward.body = request.body;
  forward.sendBody = request.method == "PUT" || request.method == "POST";
  const std::atomic<bool> never{false};
  const HttpResponse answer = HttpTransfer::Perform(forward, never);
  // A failed transfer becomes a 502, distinct from a signature refusal; the request still counts
  // as passed.
  if (!answer.error.ok()) return {502, "<Error><Code>BadGateway</Code><Message>" + answer.error.Text() + "</Message></Error>"};
  LoopbackHttpServer::Response response{static_cast<int>(answer.status), answer.body};
  // Of the target's reply, only the status, the body and the ETag go back to the client.
  if (!answer.eTag.empty()) response.headers.push_back("ETag: " + answer.eTag);
  return response;
}
