/*
 * Runs the spreadsheet loader once from the command line. The options and the table list are read
 * first, then the address, source folder and time-out that Table shares are set, and a loader
 * object gets the tables and the assets to fill. Frames run until the loader is no longer loading,
 * and only a load that succeeded as a whole goes on to write the assets. With --open the run
 * prints an address and ends without loading. Exit code 2 means a bad command line, 1 a later
 * failure.
 */
#include "app/zd-tables/TableTool.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Locale.h"
#include "engine/core/Object.h"
#include "engine/net/WebAddress.h"
#include "framework/localization/Sprites_LocalizedData.h"
#include "framework/persistence/StartSaveValues.h"
#include "framework/localization/Strings_LocalizedData.h"
#include "framework/tables/DataAssets.h"
#include "framework/tables/GoogleTables.h"
#include "game/battle/BattleTables.h"
#include "platform/headless/HeadlessDriver.h"

namespace Fenn::Tools {

namespace {

constexpr const char* usage =
    "usage: zd-tables [options]\n"
    "  Loads the spreadsheet tables listed in the table list and writes the filled data assets.\n"
    "  --base-url URL   fetch the sheets from this scheme and host instead of the spreadsheet service\n"
    "  --from-dir DIR   read KEY.csv files from DIR instead of downloading\n"
    "  --dry-run        load and report, write nothing\n"
    "  --open KEY       print the address of the table KEY in the spreadsheet editor and open it\n"
    "  --config FILE    the table list (default content/data/tables.json)\n"
    "  --data-dir DIR   where the assets are read and written (default content/data)\n"
    "  --timeout S      the longest one download may take, in seconds (default 30)\n"
    "  --verbose        also show the engine's information lines\n"
    "  --version        print the version and exit\n";

struct Options {
    std::string baseUrl;
    std::filesystem::path fromDir;
    bool dryRun = false;
    // Optional, so that --open with an empty key still counts as given and is looked up, unlike no
    // --open at all.
    std::optional<std::string> open;
    std::filesystem::path config = "content/data/tables.json";
    std::filesystem::path dataDir = DataAssets::defaultFolder;
    double timeout = Table::defaultRequestTimeout;
    bool verbose = false;
    bool help = false;
    bool version = false;
};

struct TableList {
    std::vector<Table> tables;
    std::string openTable;
};

// Moves the caller's i onto the value, so the caller's loop goes on behind it: with "--config
// a.json", i goes from 0 to 1 here and to 2 in the loop. At the end of the arguments i stays where
// it was.
bool TakeValue(const std::vector<std::string>& arguments, size_t& i, std::string& value, std::string& error) {
    if (i + 1 >= arguments.size()) {
        error = arguments[i] + " needs a value";
        return false;
    }
    value = arguments[++i];
    return true;
}

// On an address that does not parse, error holds the parser's reason. A file address does parse,
// so it needs a refusal of its own.
bool CheckBaseUrl(const std::string& url, std::string& error) {
    const auto address = engine::WebAddress::Parse(url, error);
    if (!address) return false;
    if (address->isFile()) {
        error = "an http or https address is needed (use --from-dir for files)";
        return false;
    }
    return true;
}

// Stops at the first bad argument. Help and version only set a flag, so "--help --nonsense" still
// ends as an error. An option given twice keeps its last value.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string value;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--dry-run") {
            options.dryRun = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--base-url") {
            if (!TakeValue(arguments, i, value, error)) return false;
            if (!CheckBaseUrl(value, error)) {
                // The right side is built before error is overwritten, so the reason from
                // CheckBaseUrl ends up behind the option and its value.
                error = "--base-url " + value + ": " + error;
                return false;
            }
            options.baseUrl = value;
        } else if (argument == "--from-dir") {
            if (!TakeValue(arguments, i, value, error)) return false;
            options.fromDir = value;
        } else if (argument == "--open") {
            if (!TakeValue(arguments, i, value, error)) return false;
            options.open = value;
        } else if (argument == "--config") {
            if (!TakeValue(arguments, i, value, error)) return false;
            options.config = value;
        } else if (argument == "--data-dir") {
            if (!TakeValue(arguments, i, value, error)) return false;
            options.dataDir = value;
        } else if (argument == "--timeout") {
            if (!TakeValue(arguments, i, value, error)) return false;
            // The invariant locale keeps the decimal point a dot whatever the system's language,
            // so "2.5" reads the same everywhere.
            const auto seconds = engine::Locale::Invariant().TryParseDouble(value);
            // Written as a negated comparison so that NaN is refused too; a test for 0 or less
            // would let it through.
            if (!seconds || !(*seconds > 0.0)) {
                error = "--timeout needs a number of seconds above 0, not \"" + value + "\"";
                return false;
            }
            options.timeout = *seconds;
        } else {
            error = "unknown argument \"" + argument + "\"";
            return false;
        }
    }
    return true;
}

// A key names a KEY.csv file too, so it must be a plain file name.
bool IsPlainName(const std::string& key) {
    // "levels.v2" passes, while "../levels" and "a\b" do not, so a key cannot lead out of the
    // folder. A zero character is refused because it would cut the path short when handed to the
    // system.
    return !key.empty() && key != "." && key != ".." && key.find_first_of("/\\") == std::string::npos &&
           key.find('\0') == std::string::npos;
}

// Leaves into untouched when the field is missing or not a text. Numbers are not converted: a gid
// has to be written as "0", not 0.
bool ReadText(const nlohmann::json& object, const char* field, std::string& into) {
    const auto found = object.find(field);
    if (found == object.end() || !found->is_string()) return false;
    into = found->get<std::string>();
    return true;
}

bool ReadTableList(const std::filesystem::path& path, TableList& list, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the table list " + path.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches together with a wrong shape.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    // The order of the tests matters: looking up "tables" in a constant object is only defined
    // once contains has found it.
    if (json.is_discarded() || !json.is_object() || !json.contains("tables") || !json["tables"].is_array()) {
        error = path.string() + " needs \"tables\", a list of {\"key\", \"webId\", \"gid\"}";
        return false;
    }
    for (const auto& entry : json["tables"]) {
        Table table;
        if (!entry.is_object() || !ReadText(entry, "key", table._key) ||
            !ReadText(entry, "webId", table._webId) || !ReadText(entry, "gid", table._gid)) {
            // The list holds the tables accepted so far, so its size is the bad entry's index
            // counted from 0: after two good tables the third is reported as table 2.
            error = path.string() + ": table " + std::to_string(list.tables.size()) +
                    " needs the texts key, webId and gid";
            return false;
        }
        if (!IsPlainName(table._key)) {
            error = path.string() + ": the table key \"" + table._key + "\" must be a plain file name";
            return false;
        }
        list.tables.push_back(std::move(table));
    }
    // The field may be left out, and openTable then stays empty; if it is there, it has to be a
    // text.
    if (json.contains("openTable") && !ReadText(json, "openTable", list.openTable)) {
        error = path.string() + ": \"openTable\" must be a text";
        return false;
    }
    return true;
}

// Engine log lines reach the tool's error stream (information lines only when verbose).
class LogForwarding {
public:
    LogForwarding(std::ostream& err, bool verbose) {
        // The sink keeps a reference to err, so the stream has to outlive this object; the
        // destructor removes the sink.
        sinkId_ = engine::Debug::AddSink([&err, verbose](engine::LogType type, std::string_view text) {
            if (type == engine::LogType::Error) {
                err << "error: " << text << "\n";
            } else if (type == engine::LogType::Warning) {
                // What the load repaired or skipped: worth reading, but the assets are still written.
                err << "note: " << text << "\n";
            } else if (verbose) {
                err << text << "\n";
            }
        });
    }
    ~LogForwarding() { engine::Debug::RemoveSink(sinkId_); }
    // A copy would hold the same id and remove the sink a second time.
    LogForwarding(const LogForwarding&) = delete;
    LogForwarding& operator=(const LogForwarding&) = delete;

private:
    int sinkId_;
};

// The loader object lives for one run of the tool.
class Scene {
public:
    Scene() : object_(engine::GameObject::Create("GoogleTables")) {
        tables_ = object_->AddComponent<GoogleTables>();
    }
    // Destroying the object takes the loader component with it, so references from tables() end
    // here. Copies are ruled out below because two of them would destroy the same object.
    ~Scene() { engine::Object::DestroyImmediate(object_); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    GoogleTables& tables() { return *tables_; }

private:
    engine::GameObject* object_;
    GoogleTables* tables_;
};

constexpr const char* systemOpener = "xdg-open";

// Walks the PATH folders in order: "/usr/bin:/bin" gives "/usr/bin", then "/bin", then an empty
// rest that ends the loop. Empty entries are skipped, and without a PATH the answer is no.
bool SystemOpenerFound() {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view folders(path);
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        if (!folder.empty() && access((std::filesystem::path(folder) / systemOpener).c_str(), X_OK) == 0) return true;
        // Behind the last folder there is no colon, and npos + 1 would wrap to 0 and start over,
        // so the rest is set to empty by hand.
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return false;
}

int OpenTable(GoogleTables& googleTables, const std::string& key, std::ostream& out, std::ostream& err) {
    // OpenTableURL takes no key, so the choice is handed over through this field, replacing the
    // one from the table list.
    googleTables._openTable = key;
    const int index = googleTables.GetTableIndex(key);
    if (index < 0) {
        err << "zd-tables: no table has the key \"" << key << "\"\n";
        return 1;
    }
    // Printed before anything is opened, so both messages below can point to the address above
    // them.
    out << googleTables._tables[static_cast<size_t>(index)].checkUrl() << "\n";
    // The opener is started detached, so a missing one would not be noticed from its exit status.
    if (!SystemOpenerFound()) {
        err << "zd-tables: no browser was opened: the system opener " << systemOpener
            << " is not installed (package xdg-utils); the address is above\n";
        return 1;
    }
    if (!googleTables.OpenTableURL()) {
        err << "zd-tables: no browser was opened; the address is above\n";
        return 1;
    }
    return 0;
}

// Called after every frame; reported holds one flag per table, which gives each finished table one
// line. The flags go by index, so the table list must not change during the load.
void ReportFinished(const GoogleTables& googleTables, std::vector<bool>& reported, std::ostream& out) {
    for (size_t i = 0; i < googleTables._tables.size(); ++i) {
        const Table& table = googleTables._tables[i];
        if (reported[i] || !table.dataAccepted) continue;
        reported[i] = true;
        if (table.error) {
            out << table.key() << ": failed: " << table.errorText << "\n";
        } else {
            out << table.key() << ": " << table.rows() << " rows\n";
        }
    }
}

// Frames until the load has ended. Every download has its own time-out, so this ends; the extra limit
// only guards against a load that never finishes.
bool RunLoad(GoogleTables& googleTables, double timeout, std::ostream& out) {
    engine::HeadlessDriver driver;
    std::vector<bool> reported(googleTables._tables.size(), false);
    // Ten seconds above the time-out of one download: with the default of 30 the loop gives up
    // after 40 seconds.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout + 10.0);
    while (googleTables.state() == GoogleTables::LoadState::Loading &&
           std::chrono::steady_clock::now() < limit) {
        driver.Frame();
        ReportFinished(googleTables, reported, out);
        // A short pause between frames, so that waiting for the network does not keep a processor
        // core busy.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // When the limit ends the loop, the state is still Loading, so this gives false just as a
    // failed load does.
    return googleTables.state() == GoogleTables::LoadState::Succeeded;
}

std::string Joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += (text.empty() ? "" : ", ") + key;
    return text;
}

int WriteAssets(const Loadables& loadables, const Options& options, std::ostream& out, std::ostream& err) {
    std::vector<const DataAsset*> assets;
    // Plain pointers for DataAssets; the caller's loadables own the assets and stay alive
    // throughout the call.
    for (const auto& loadable : loadables) assets.push_back(loadable.get());
    // A dry run has loaded and filled the assets like any other, and stops just before the files
    // are touched.
    if (options.dryRun) {
        for (const DataAsset* asset : assets) {
            out << "would write " << DataAssets::PathOf(*asset, options.dataDir).string() << "\n";
        }
        return 0;
    }
    std::string error;
    if (!DataAssets::WriteAll(assets, options.dataDir, error)) {
        err << "zd-tables: nothing was written: " << error << "\n";
        return 1;
    }
    // Listed after WriteAll has succeeded, so no path is reported as written when it fails.
    for (const DataAsset* asset : assets)
        out << "wrote " << DataAssets::PathOf(*asset, options.dataDir).string() << "\n";
    return 0;
}

}  // namespace

// Makes new objects on every call, so a run never starts from assets that an earlier one filled.
Loadables GameLoadables() {
    Loadables loadables{std::make_shared<StartSaveValues>(),
                        std::make_shared<Strings_LocalizedData>("localization_strings"),
                        std::make_shared<Sprites_LocalizedData>("localization_sprites")};
    for (auto& battle : BattleTables().Loadables()) loadables.push_back(std::move(battle));
    return loadables;
}

int RunTableTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 const std::function<Loadables()>& makeLoadables) {
    Options options;
    std::string error;
    if (!ParseOptions(arguments, options, error)) {
        err << "zd-tables: " << error << "\n" << usage;
        return 2;
    }
    // Help and version are answered before the table list is read, so they work from any folder.
    if (options.help) {
        out << usage;
        return 0;
    }
    if (options.version) {
        out << "zd-tables " << engine::Application::version() << "\n";
        return 0;
    }
    TableList list;
    if (!ReadTableList(options.config, list, error)) {
        err << "zd-tables: " << error << "\n";
        return 1;
    }
    // Without --base-url the address already in Table stands. The source folder is set every time,
    // empty when --from-dir was not given, so one from an earlier run in the same process does not
    // stay in force.
    if (!options.baseUrl.empty()) Table::SetServiceAddress(options.baseUrl);
    Table::SetSourceFolder(options.fromDir);
    Table::SetRequestTimeout(options.timeout);

    // Declared before the scene and so destroyed after it: what the engine logs while the loader
    // object goes still reaches err.
    const LogForwarding log(err, options.verbose);
    Scene scene;
    GoogleTables& googleTables = scene.tables();
    googleTables._tables = std::move(list.tables);
    googleTables._openTable = list.openTable;
    // Needs the tables but not the assets, so it leaves before any of these are made.
    if (options.open) return OpenTable(googleTables, *options.open, out, err);

    // Assets keep what the tables do not give them (pictures, settings), so each starts from its file.
    const Loadables loadables = makeLoadables();
    for (const auto& loadable : loadables) {
        // A missing file is no error: that asset starts from the values of a new object.
        if (std::filesystem::exists(DataAssets::PathOf(*loadable, options.dataDir))) {
            DataAssets::Load(*loadable, options.dataDir);
        }
    }
    // The loader gets the same shared objects, so what it fills in is what WriteAssets writes
    // below. Tables and assets are both set before Initialize.
    googleTables._loadables = loadables;
    googleTables.Initialize();
    bool filled = false;
    GoogleTables::LoadData([&filled](bool success) { filled = success; });
    const bool loaded = RunLoad(googleTables, options.timeout, out);
    // The callback refers to this frame's local; it must not outlive it.
    GoogleTables::onSuccess = nullptr;
    // Two signs of success are needed: the loader's final state and the callback's answer. If the
    // callback never ran, filled is still false and nothing is written.
    if (!loaded || !filled) {
        // The list may be empty, when the failure is not tied to a table; the message then leaves
        // out the part in brackets.
        const std::vector<std::string> failed = googleTables.FailedTables();
        err << "zd-tables: the load failed" << (failed.empty() ? "" : " (tables: " + Joined(failed) + ")")
            << "; nothing was written.\n";
        return 1;
    }
    return WriteAssets(loadables, options, out, err);
}

}  // namespace Fenn::Tools
