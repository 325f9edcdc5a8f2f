#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace engine::testing {

// Runs an HTTP server's loop on 127.0.0.1 on its own thread, for tests that talk to a real server. The
// stop waits until the loop really runs: a stop before that is lost and the loop would never end.
class ServerThread {
public:
    explicit ServerThread(httplib::Server& server) : server_(server) {}
    ~ServerThread() { Stop(); }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // Binds a free port and starts the loop; returns the port.
    int Start() {
        const int port = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        WaitUntilRunning();
        return port;
    }
    void Stop() {
        if (!thread_.joinable()) return;
        WaitUntilRunning();
        server_.stop();
        thread_.join();
    }

private:
    void WaitUntilRunning() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    httplib::Server& server_;
    std::thread thread_;
};

}  // namespace engine::testing
