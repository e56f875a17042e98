#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// A TCP proxy on a free 127.0.0.1 port that holds every new connection for `delay` before passing it
// on to 127.0.0.1:targetPort, for tests of a slow server; on demand it fails new connections instead,
// as a broken network or server would. Loopback only; every connection thread ends when the proxy is
// destroyed.
class DelayingProxy {
 public:
  enum class Fault {
    None,       // pass the connection on (after the delay)
    Answer500,  // answer "500 Internal Server Error" itself, with an S3 error body
    Reset,      // drop the connection at once with a reset
  };

  DelayingProxy(int targetPort, std::chrono::milliseconds delay);
  // What happens to connections accepted from now on.
  void SetFault(Fault fault) { fault_ = fault; }
  void SetDelay(std::chrono::milliseconds delay) { delayMillis_ = delay.count(); }
  // Connections accepted so far.
  int connections() const { return connections_; }
  ~DelayingProxy();
  DelayingProxy(const DelayingProxy&) = delete;
  DelayingProxy& operator=(const DelayingProxy&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  void Accept();
  void Relay(int client);
  void Fail(int client);

  const int targetPort_;
  std::atomic<long long> delayMillis_;
  std::atomic<Fault> fault_{Fault::None};
  std::atomic<int> connections_{0};
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::thread> relays_;
  std::thread acceptor_;
};
