#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/ProcessState.h"
#include "engine/net/WebAddress.h"
#include "engine/net/detail/WebJob.h"

namespace engine {

using Clock = std::chrono::steady_clock;

// The requests in flight, on the main thread. Each has a job shared with its worker thread; the
// worker is joined once the job reports finished (at once, then), at a reset, or at exit.
struct WebRequestModule {
    struct Flight {
        // Null once the request ended without its worker (aborted, timed out): the worker is then
        // only waited for.
        std::shared_ptr<WebRequest> request;
        std::shared_ptr<detail::WebJob> job;
        std::thread worker;
        Clock::time_point deadline = Clock::time_point::max();
    };
    struct Delivery {
        std::shared_ptr<WebRequest> request;
        std::shared_ptr<detail::WebJob> job;  // null: the request timed out here
    };

    std::vector<Flight> flights;

    static WebRequestModule& Instance() {
        static WebRequestModule module;
        return module;
    }

    ~WebRequestModule() { AbortAll(); }

    Flight* Find(const WebRequest* request) {
        for (Flight& flight : flights)
            if (flight.request.get() == request) return &flight;
        return nullptr;
    }

    // The network step of the frame.
    void Step() {
        if (flights.empty()) return;
        const Clock::time_point now = Clock::now();
        std::vector<Delivery> due;
        size_t kept = 0;
        for (size_t i = 0; i < flights.size(); ++i) {
            Flight& flight = flights[i];
            if (flight.job->finished.load(std::memory_order_acquire)) {
                if (flight.worker.joinable()) flight.worker.join();
                if (flight.request) due.push_back({std::move(flight.request), std::move(flight.job)});
                continue;
            }
            if (flight.request && now >= flight.deadline) {
                // Noticed here, the time-out holds even while the worker is stuck (in a name lookup).
                flight.job->Cancel();
                due.push_back({std::move(flight.request), nullptr});
            } else if (!flight.request) {
                flight.job->Cancel();
            }
            if (kept != i) flights[kept] = std::move(flight);
            ++kept;
        }
        flights.resize(kept);
        // Handlers may send, abort or drop requests; the list above is settled by now.
        for (Delivery& delivery : due) Deliver(delivery);
    }

    static void Deliver(Delivery& delivery) {
        WebRequest& request = *delivery.request;
        if (request.isDone()) return;  // aborted by an earlier handler of this step
        if (delivery.job) {
            request.Finish(*delivery.job);
        } else {
            request.End(WebRequest::Result::ConnectionError,
                        detail::WebJob::TimeoutMessage(request.timeout()));
        }
        request.completed.Invoke(request);
        request.completed.Clear();  // raised once; also lets handlers that hold the request go
    }

    // Ends every request in flight and joins every worker; nothing is delivered.
    void AbortAll() {
        for (Flight& flight : flights) {
            flight.job->Cancel();
            if (!flight.request) continue;
            flight.request->End(WebRequest::Result::ConnectionError, "Request aborted");
            flight.request->completed.Clear();
        }
        while (!AllFinished()) {
            for (Flight& flight : flights)
                if (!flight.job->finished.load(std::memory_order_acquire)) flight.job->Cancel();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (Flight& flight : flights)
            if (flight.worker.joinable()) flight.worker.join();
        flights.clear();
    }

    bool AllFinished() const {
        return std::all_of(flights.begin(), flights.end(),
                           [](const Flight& f) { return f.job->finished.load(std::memory_order_acquire); });
    }
};

namespace {

void StepRequests() { WebRequestModule::Instance().Step(); }

const bool stepRegistered = FrameHooks::Add(FramePhase::Network, &StepRequests);
const bool resetRegistered = ProcessState::Register([] { WebRequestModule::Instance().AbortAll(); });

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::~WebRequest() = default;

WebRequest::SendAwaiter WebRequest::Send() {
    std::shared_ptr<WebRequest> self = shared_from_this();
    if (sent_ || isDone()) {
        Debug::LogError("The web request for '" + url_ + "' was already sent.");
        return SendAwaiter(std::move(self));
    }
    sent_ = true;
    WebRequestModule::Flight flight;
    flight.request = self;
    flight.job = std::make_shared<detail::WebJob>();
    detail::WebJob& job = *flight.job;
    if (timeoutSeconds_ > 0) {
        flight.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds_));
    }
    std::string problem;
    if (auto address = WebAddress::Parse(url_, problem)) {
        job.address = std::move(*address);
        job.timeoutSeconds = timeoutSeconds_;
        job.maxBodyBytes = maxBodyBytes_;
        job.redirectLimit = redirectLimit_;
        job.caFile = caFile_;
        job.userAgent = Application::productName() + "/" + Application::version();
        try {
            flight.worker = std::thread([worker = flight.job] { worker->Run(); });
        } catch (const std::system_error& failure) {
            job.Fail(std::string("No worker thread for the request: ") + failure.what());
            job.finished.store(true);
        }
    } else {
        // Reported like any other failure: on the main thread, in the next frame.
        job.Fail("Invalid address: " + problem);
        job.finished.store(true);
    }
    WebRequestModule::Instance().flights.push_back(std::move(flight));
    return SendAwaiter(std::move(self));
}

void WebRequest::Abort() {
    if (isDone()) return;
    const std::shared_ptr<WebRequest> keep = shared_from_this();  // the module may hold the last reference
    sent_ = true;
    if (WebRequestModule::Flight* flight = WebRequestModule::Instance().Find(this)) {
        flight->job->Cancel();
        flight->request.reset();
    }
    End(Result::ConnectionError, "Request aborted");
    completed.Clear();
}

void WebRequest::Finish(detail::WebJob& job) {
    result_ = job.result;
    responseCode_ = job.responseCode;
    error_ = std::move(job.error);
    body_ = std::move(job.body);
    headers_ = std::move(job.headers);
}

void WebRequest::End(Result result, std::string error) {
    result_ = result;
    error_ = std::move(error);
}

std::string WebRequest::GetResponseHeader(std::string_view name) const {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto found = headers_.find(key);
    return found == headers_.end() ? std::string() : found->second;
}

int WebRequest::inFlightCount() { return static_cast<int>(WebRequestModule::Instance().flights.size()); }

bool WebRequest::WaitForWorkers(double maxSeconds) {
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(std::max(0.0, maxSeconds)));
    const WebRequestModule& module = WebRequestModule::Instance();
    while (!module.AllFinished()) {
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void WebRequest::SendAwaiter::await_suspend(Routine::Handle routine) noexcept {
    // The awaiter lives in the suspended routine's frame, so the scheduler can ask it in place.
    detail::SuspendOn(routine, detail::WaitKind::Until, 0.0, &IsDone, this);
}

bool WebRequest::SendAwaiter::IsDone(void* self) {
    return static_cast<SendAwaiter*>(self)->request_->isDone();
}

}  // namespace engine
