#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP/1.1 server on a free 127.0.0.1 port, one connection at a time, for answers a real
// server will not give on demand (500s, garbage, an identity service). Every request is recorded.
class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;  // path and query
    std::vector<std::string> headers;  // "name: value", names in lower case
    std::string body;
    std::string Header(const std::string& lowerName) const;
  };
  struct Response {
    Response(int statusCode = 200, std::string replyBody = {}, std::string type = "application/xml",
             std::vector<std::string> extraHeaders = {})
        : status(statusCode), body(std::move(replyBody)), contentType(std::move(type)), headers(std::move(extraHeaders)) {}
    int status = 200;
    std::string body;
    std::string contentType = "application/xml";
    std::vector<std::string> headers;  // more "Name: value" lines (an S3 store answers a PUT with an ETag)
  };
  using Handler = std::function<Response(const Request&)>;

  explicit LoopbackHttpServer(Handler handler);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<Request> requests() const;
  std::size_t requestCount() const;

 private:
  void Serve();
  void Answer(int connection);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread thread_;
};
