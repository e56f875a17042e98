/*
 * Accepts connections on one thread and gives each its own thread, which either relays bytes both
 * ways after the delay or answers with an error. Every wait is cut into short slices that look at
 * stop_ or have a time limit, which is how the destructor can join all threads. The delay and the
 * fault are atomics, so a test may change them while connections are open.
 */
#include "support/DelayingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {
constexpr std::size_t kMaxConnections = 64;  // a test needs a handful; more means a runaway client
}

DelayingProxy::DelayingProxy(int targetPort, std::chrono::milliseconds delay) : targetPort_(targetPort), delayMillis_(delay.count()) {
  // The port stays 0 in the zeroed address, so bind picks a free one and getsockname reads it
  // back.
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
    throw std::runtime_error("DelayingProxy: cannot listen on 127.0.0.1");
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

DelayingProxy::~DelayingProxy() {
  // The acceptor is joined first because it alone adds to relays_; after that the list can be
  // walked without the lock. The listener closes last, as the acceptor polls it.
  stop_ = true;
  acceptor_.join();
  for (auto& t : relays_) t.join();
  close(listener_);
}

void DelayingProxy::Accept() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    // Finished threads stay in the list, so the limit counts relayed and failed connections over
    // the proxy's whole life.
    if (relays_.size() >= kMaxConnections) {
      close(client);
      continue;
    }
    ++connections_;
    // Read once, so a later SetFault doesn't alter a connection already accepted.
    const Fault fault = fault_;
    if (fault == Fault::Reset) {
      const linger abort{1, 0};  // closing with no linger time sends a reset, not an orderly end
      setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      close(client);
      continue;
    }
    relays_.emplace_back([this, client, fault] { fault == Fault::Answer500 ? Fail(client) : Relay(client); });
  }
}

void DelayingProxy::Fail(int client) {
  // Reads the request head, then answers as a failing server does.
  char buffer[8192];
  pollfd p{client, POLLIN, 0};
  // Waits up to a second for the first bytes, then takes 50 ms of silence as the end of the
  // request.
  for (int wait = 1000; poll(&p, 1, wait) > 0 && recv(client, buffer, sizeof buffer, 0) > 0; wait = 50) {
  }
  const std::string body = "<Error><Code>InternalError</Code><Message>injected failure</Message></Error>";
  const std::string reply = "HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/xml\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  (void)send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  // Ends only the sending side and drains the rest: closing with unread input could send a reset
  // that costs the client the reply.
  shutdown(client, SHUT_WR);
  while (poll(&p, 1, 200) > 0 && recv(client, buffer, sizeof buffer, 0) > 0) {
  }
  close(client);
}

void DelayingProxy::Relay(int client) {
  // The delay is read when the relay starts and slept in 10 ms steps, so destruction needn't wait
  // it out.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMillis_.load());
  while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const int server = stop_ ? -1 : socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(targetPort_));
  if (server >= 0 && connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    bool open = true;
    while (open && !stop_) {
      if (poll(fds, 2, 50) <= 0) continue;
      for (int i = 0; i < 2 && open; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[8192];
        const ssize_t n = recv(fds[i].fd, buffer, sizeof buffer, 0);
        // The end of either side, or an incomplete send, ends both.
        open = n > 0 && send(fds[1 - i].fd, buffer, static_cast<std::size_t>(n), MSG_NOSIGNAL) == n;
      }
    }
  }
  if (server >= 0) close(server);
  close(client);
}
