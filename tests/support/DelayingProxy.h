#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// A TCP proxy on a free 127.0.0.1 port that holds every new connection for `delay` before passing it
// on to 127.0.0.1:targetPort, for tests of a slow server. Loopback only; every connection thread ends
// when the proxy is destroyed.
class DelayingProxy {
 public:
  DelayingProxy(int targetPort, std::chrono::milliseconds delay);
  ~DelayingProxy();
  DelayingProxy(const DelayingProxy&) = delete;
  DelayingProxy& operator=(const DelayingProxy&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Accept();
  void Relay(int client);

  const int targetPort_;
  const std::chrono::milliseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::thread> relays_;
  std::thread acceptor_;
};
