#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A small HTTP server on 127.0.0.1 in a thread of the test: each path answers with its body
// and 200, a path of `redirects` answers 302 to its target; any other path gets 404. A body
// starting with "!cut " is announced whole but sent only up to its half. The paths asked for
// are kept.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::map<std::string, std::string> pages,
                          std::map<std::string, std::string> redirects = {})
      : pages_(std::move(pages)), redirects_(std::move(redirects)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(fd_, 16);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // The paths asked for so far, in order; clearRequests() starts the list again.
  std::vector<std::string> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  void clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
  }
  // Serves `body` at `path` from now on.
  void setPage(const std::string& path, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    pages_[path] = body;
  }

 private:
  void serve() {
    while (!stop_) {
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) {
        return;
      }
      std::string request;
      char buf[2048];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) {
          break;
        }
        request.append(buf, static_cast<size_t>(n));
      }
      const size_t start = request.find(' ') + 1;
      const std::string path = request.substr(start, request.find(' ', start) - start);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(path);
      }
      std::string body = "<html>not found</html>";
      std::string status = "404 Not Found";
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (const auto it = pages_.find(path); it != pages_.end()) {
          body = it->second;
          status = "200 OK";
        }
      }
      const auto moved = redirects_.find(path);
      std::string extra;
      if (moved != redirects_.end()) {
        status = "302 Found";
        extra = "Location: " + moved->second + "\r\n";
      }
      const size_t bodyBytes = body.rfind("!cut ", 0) == 0 ? body.size() / 2 : body.size();
      const std::string answer = "HTTP/1.1 " + status +
                                 "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
                                 extra + "Connection: close\r\n\r\n" + body.substr(0, bodyBytes);
      size_t sent = 0;
      while (sent < answer.size()) {
        const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
          break;
        }
        sent += static_cast<size_t>(n);
      }
      ::close(client);
    }
  }

  std::map<std::string, std::string> pages_;
  std::map<std::string, std::string> redirects_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testing_support
