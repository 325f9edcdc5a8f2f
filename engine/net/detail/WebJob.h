#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "engine/net/WebAddress.h"
#include "engine/net/WebRequest.h"

namespace engine::detail {

// The part of a web request the worker thread sees. The main thread fills the settings and starts
// the worker; the worker writes the outcome and then sets `finished`, after which the main thread
// reads the outcome (the atomic orders the two). Apart from cancelling, nothing else is shared.
struct WebJob {
    // Settings, fixed before the worker starts.
    WebAddress address;
    double timeoutSeconds = WebRequest::kDefaultTimeoutSeconds;
    size_t maxBodyBytes = WebRequest::kDefaultMaxBodyBytes;
    int redirectLimit = WebRequest::kDefaultRedirectLimit;
    std::string caFile;
    std::string userAgent;

    // Outcome, written by the worker.
    WebRequest::Result result = WebRequest::Result::ConnectionError;
    long responseCode = 0;
    std::string error;
    std::string body;
    std::map<std::string, std::string> headers;  // lower-case names

    std::atomic<bool> finished{false};

    // The transfer, on the worker thread; sets finished when it returns.
    void Run();
    // From the main thread, without blocking: the open connection is shut down and the worker stops
    // at its next step. Call it again until the job finishes: a connection opened just as the first
    // call came is only caught by a later one.
    void Cancel();
    bool cancelled() const { return cancelled_.load(); }

    // Sets a ConnectionError outcome (also for an address that failed before any transfer).
    void Fail(std::string message);
    // The text of a time-out, the same whichever side notices it.
    static std::string TimeoutMessage(double seconds);

private:
    using Clock = std::chrono::steady_clock;
    enum class Hop { Final, Redirect, Failed };

    void ReadFile();
    void Fetch();
    // One request of the chain; on Redirect, location holds where to go next.
    Hop Transfer(const WebAddress& at, Clock::time_point deadline, std::string& location);
    // Called by the connection with each socket it opens, before it connects.
    void AdoptSocket(int socket);
    void ReleaseSocket();

    std::atomic<bool> cancelled_{false};
    std::mutex socketMutex_;
    // A duplicate of the open connection's descriptor, so Cancel can shut the connection down without
    // waiting for the worker; being ours, the number cannot be reused by another socket meanwhile.
    int socketCopy_ = -1;
};

}  // namespace engine::detail
