#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "tests/common/LocalHttpServer.h"

namespace Fenn::testing {

// A spreadsheet service on 127.0.0.1 for tests: it answers the CSV export of each document id with the
// text given for it, or with a status, or after a delay, like the real service would.
class SheetServer {
public:
    struct Sheet {
        std::string csv;
        int status = 200;
        double delaySeconds = 0.0;
    };

    SheetServer() {
        server_.Get(R"(/spreadsheets/d/([^/]+)/export)",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        const auto found = sheets_.find(request.matches[1]);
                        if (found == sheets_.end()) {
                            response.status = 404;
                            return;
                        }
                        const Sheet& sheet = found->second;
                        if (sheet.delaySeconds > 0)
                            std::this_thread::sleep_for(std::chrono::duration<double>(sheet.delaySeconds));
                        response.status = sheet.status;
                        response.set_content(sheet.csv, "text/csv; charset=utf-8");
                    });
    }
    ~SheetServer() { Stop(); }
    SheetServer(const SheetServer&) = delete;
    SheetServer& operator=(const SheetServer&) = delete;

    // Sheets must be set before Start: the server's threads read them.
    void Serve(const std::string& webId, Sheet sheet) { sheets_[webId] = std::move(sheet); }

    // Returns the address to give Table::SetServiceAddress.
    std::string Start() { return "http://127.0.0.1:" + std::to_string(thread_.Start()); }
    void Stop() { thread_.Stop(); }

private:
    httplib::Server server_;
    engine::testing::ServerThread thread_{server_};
    std::map<std::string, Sheet> sheets_;
};

}  // namespace Fenn::testing
