/*
 * Serves HTTP on a loopback port from a single thread, one connection at a time, each closed after
 * one answer. A request is read up to its blank line, split into method, target and headers,
 * completed with its body, stored under the mutex, and then passed to the handler for the reply.
 * The handler runs on the server's thread without the lock, so it may call requests() itself, but
 * a slow one holds up the next client.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

// Reads what is available within the poll slice; false when the peer closed or the server stops.
bool ReadSome(int fd, std::string& into, const std::atomic<bool>& stop) {
  // Gives up after 100 empty waits of 50 ms, about five seconds, and notices stop_ between them.
  for (int waited = 0; !stop && waited < 5000; waited += 50) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  return false;
}

std::string Lower(std::string s) {
  // Taken as unsigned char because tolower is undefined for negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

// Headers are kept as "name: value" with the name in lower case, so "expect" matches "expect:
// 100-continue" and gives "100-continue". The first match wins; a missing header gives an empty
// string.
std::string LoopbackHttpServer::Request::Header(const std::string& lowerName) const {
  for (const auto& h : headers)
    if (h.rfind(lowerName + ": ", 0) == 0) return h.substr(lowerName.size() + 2);
  return {};
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks for any free port; getsockname then tells which one it was.
  addr.sin_port = 0;
  socklen_t length = sizeof addr;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
    throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The thread must have ended before the listener it polls is closed.
  stop_ = true;
  thread_.join();
  close(listener_);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
  // Returns a copy, so the caller can walk it while the server adds more.
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t LoopbackHttpServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

void LoopbackHttpServer::Serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

void LoopbackHttpServer::Answer(int connection) {
  std::string data;
  std::size_t headerEnd;
  while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
    if (!ReadSome(connection, data, stop_)) return;
  Request request;
  std::size_t lineStart = 0;
  std::size_t contentLength = 0;
  // The last header's line end is the start of the blank-line mark, hence <=. In "GET /
  // HTTP/1.1\r\nA: b\r\n\r\n" headerEnd is 20: lines end at 14 and 20, and the next find lies
  // beyond it.
  for (std::size_t lineEnd; (lineEnd = data.find("\r\n", lineStart)) <= headerEnd; lineStart = lineEnd + 2) {
    const std::string line = data.substr(lineStart, lineEnd - lineStart);
    if (lineStart == 0) {
      const auto a = line.find(' ');
      // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the two characters from
      // 4, "/a".
      const auto b = line.find(' ', a + 1);
      request.method = line.substr(0, a);
      request.target = line.substr(a + 1, b - a - 1);
      continue;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    const std::string name = Lower(line.substr(0, colon));
    // Without this header the length stays 0 and the body is empty.
    if (name == "content-length") contentLength = std::stoul(value);
    request.headers.push_back(name + ": " + value);
  }
  // A client that asks first gets the go-ahead at once rather than after its own timeout.
  if (Lower(request.Header("expect")) == "100-continue") {
    static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    send(connection, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
  }
  // The 4 skips the blank-line mark; part of the body may already have come with the headers.
  while (data.size() < headerEnd + 4 + contentLength)
    if (!ReadSome(connection, data, stop_)) return;
  request.body = data.substr(headerEnd + 4, contentLength);
  {
    std::lock_guard lock(mutex_);
    // Stored before the reply is sent, so a client holding its answer already finds the request
    // counted.
    requests_.push_back(request);
  }
  const Response response = handler_(request);
  std::string extra;
  for (const std::string& header : response.headers) extra += header + "\r\n";
  const std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " Answer\r\nContent-Type: " +
                            response.contentType + "\r\nContent-Length: " + std::to_string(response.body.size()) +
                            "\r\n" + extra + "Connection: close\r\n\r\n" + response.body;
  std::size_t sent = 0;
  while (sent < reply.size()) {
    // send may take only part, so the loop goes on from there; MSG_NOSIGNAL makes a vanished
    // client an error return instead of a SIGPIPE.
    const ssize_t n = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}
