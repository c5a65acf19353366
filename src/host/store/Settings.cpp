// The settings store on SQLite, with every value mirrored in memory.
//
// A store file is first inspected through a read-only connection, so that a file that turns
// out to be garbage, damaged or not ours to write is never touched (no journal, no table, no
// rewritten header). Only a file that passes is opened for writing. The journal stays a
// rollback journal with synchronous=FULL: a commit has reached the disk when it returns, and
// afterwards the one file holds everything, which a copied or backed-up store relies on.
#include "host/store/Settings.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>
#include <variant>

#include "host/core/Log.h"
#include "host/store/StoreSync.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// A reserved key holds no value yet (std::monostate): it reads as absent.
using Value = std::variant<std::monostate, int, float>;

struct Store {
    // Transparent comparison lets a string_view find its key without building a string.
    std::map<std::string, Value, std::less<>> values;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string path;
    std::string lastError;
    int diskWrites = 0;

    ~Store() { CloseDatabase(); }

    void CloseDatabase() {
        sqlite3_finalize(upsert);
        upsert = nullptr;
        sqlite3_close(db);
        db = nullptr;
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Describe(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
            return "not a database";
        case SQLITE_CORRUPT:
            return std::string("the store is corrupt (") + sqlite3_errmsg(db) + ")";
        case SQLITE_CANTOPEN: {
            const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
            return std::string("cannot be opened (") +
                   (systemError != 0 ? std::strerror(systemError) : sqlite3_errstr(rc)) + ")";
        }
        default:
            return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
}

// Runs a statement that yields rows, handing each to `onRow`; returns the SQLite result.
int ForEachRow(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// Checks the file and loads what it holds. Rows read before a fault is found are kept, so a
// damaged store still gives the player back what it can. Returns the problem, empty if none.
std::string Inspect(sqlite3* db, std::map<std::string, Value, std::less<>>& values) {
    std::string problem;
    int rc = ForEachRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        if (!problem.empty() || (verdict != nullptr && std::strcmp(verdict, "ok") == 0)) return;
        // The report must stay one line: keep the first finding, past any "*** in database"
        // heading.
        std::string_view finding = verdict != nullptr ? verdict : "?";
        if (finding.starts_with("***") && finding.find('\n') != std::string_view::npos)
            finding.remove_prefix(finding.find('\n') + 1);
        finding = finding.substr(0, finding.find('\n'));
        problem = "the store is corrupt (" + std::string(finding) + ")";
    });
    if (rc != SQLITE_OK) return Describe(db, rc);

    bool haveTable = false;
    rc = ForEachRow(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'",
                    [&](sqlite3_stmt*) { haveTable = true; });
    if (rc != SQLITE_OK) return problem.empty() ? Describe(db, rc) : problem;
    if (!haveTable) return problem;

    rc = ForEachRow(db, "SELECT key, value FROM settings", [&](sqlite3_stmt* row) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        if (text == nullptr) return;
        std::string key(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        switch (sqlite3_column_type(row, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 stored = sqlite3_column_int64(row, 1);
                values[std::move(key)] = static_cast<int>(stored < INT_MIN   ? INT_MIN
                                                          : stored > INT_MAX ? INT_MAX
                                                                             : stored);
                break;
            }
            case SQLITE_FLOAT:
                values[std::move(key)] = static_cast<float>(sqlite3_column_double(row, 1));
                break;
            default:
                // We only ever store numbers; anything else was not written by the game.
                break;
        }
    });
    if (rc != SQLITE_OK && problem.empty()) problem = Describe(db, rc);
    return problem;
}

bool FallBack(const std::string& reason) {
    Store& store = TheStore();
    store.CloseDatabase();
    store.lastError =
        "settings: " + store.path + ": " + reason + "; playing on with an in-memory store, progress will not be saved";
    Log::Write(store.lastError);
    StoreSync::FellBack(reason);
    return false;
}

bool Setup(sqlite3* db) {
    // DELETE, not WAL: after a commit nothing lives beside the file.
    return sqlite3_exec(db,
                        "PRAGMA journal_mode = DELETE;"
                        "PRAGMA synchronous = FULL;"
                        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, "
                        "value NOT NULL);",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Persist(std::string_view key, const Value& value) {
    Store& store = TheStore();
    if (store.upsert == nullptr) return;
    sqlite3_stmt* statement = store.upsert;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* intValue = std::get_if<int>(&value))
        sqlite3_bind_int(statement, 2, *intValue);
    else
        sqlite3_bind_double(statement, 2, static_cast<double>(std::get<float>(value)));
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        ++store.diskWrites;
        StoreSync::Committed(store.path);
        return;
    }
    // The value stays in memory; only its saving stops, reported once.
    FallBack("cannot save \"" + std::string(key) + "\" (" + Describe(store.db, rc) + ")");
}

template <typename T>
void Set(std::string_view key, T value) {
    auto& values = TheStore().values;
    auto found = values.find(key);
    if (found != values.end()) {
        if (const T* stored = std::get_if<T>(&found->second); stored != nullptr && *stored == value) return;
        found->second = value;
        Persist(key, found->second);
    } else {
        auto inserted = values.emplace(std::string(key), value).first;
        Persist(key, inserted->second);
    }
}

const Value* Find(std::string_view key) {
    const auto& values = TheStore().values;
    auto found = values.find(key);
    return found != values.end() && !std::holds_alternative<std::monostate>(found->second) ? &found->second : nullptr;
}

}  // namespace

bool Settings::Open(const std::string& path) {
    Close();
    Store& store = TheStore();
    store.path = path;
    if (path.empty()) return FallBack("no path given");
    if (std::string why = StoreSync::Unavailable(path); !why.empty()) return FallBack(why);

    std::error_code error;
    const fs::path file(path);
    const fs::file_status status = fs::status(file, error);
    const bool existed = fs::exists(status);
    // A link at the path says where the store lives (another disk, a synced folder): a new store
    // is made where it leads, and the link is the player's, never ours to remove.
    fs::path made = file;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(made, error)); ++hops) {
        fs::path to = fs::read_symlink(made, error);
        if (error) break;
        made = to.is_absolute() ? to : made.parent_path() / to;
    }
    const bool linked = made != file;
    fs::path folder = made.parent_path();
    if (folder.empty()) folder = ".";
    bool loaded = false;

    if (existed) {
        if (fs::is_directory(status)) return FallBack("is a folder, not a file");
        if (!fs::is_regular_file(status)) return FallBack("is not a regular file");

        sqlite3* check = nullptr;
        const int rc = sqlite3_open_v2(path.c_str(), &check, SQLITE_OPEN_READONLY, nullptr);
        std::string problem = rc == SQLITE_OK ? Inspect(check, store.values) : Describe(check, rc);
        const int checkCode = sqlite3_extended_errcode(check);
        sqlite3_close(check);
        // A store interrupted mid-commit leaves a hot journal that only a writer can roll back;
        // that is ordinary recovery, so let the read-write connection do it.
        if (checkCode == SQLITE_READONLY_ROLLBACK) {
            store.values.clear();
        } else {
            if (!problem.empty()) return FallBack(problem);
            loaded = true;
        }
        if (access(path.c_str(), W_OK) != 0)
            return FallBack(std::string("the file is read-only (") + std::strerror(errno) + ")");
        if (access(folder.c_str(), W_OK) != 0)
            return FallBack("its folder is not writable, which the journal needs (" +
                            std::string(std::strerror(errno)) + ")");
    } else if (linked) {
        // Its folder may be a disk that is not there now: making the folder would put the store
        // beneath the mount point instead.
        if (!fs::is_directory(folder, error))
            return FallBack("it is a link to " + made.string() + ", whose folder does not exist");
        if (access(folder.c_str(), W_OK) != 0)
            return FallBack("cannot create the store: the folder the link leads to is not writable (" +
                            std::string(std::strerror(errno)) + ")");
    } else {
        fs::create_directories(folder, error);
        if (error) return FallBack("cannot create the folder " + folder.string() + " (" + error.message() + ")");
        // SQLite would only say it found no file; the player needs to hear about the folder.
        if (access(folder.c_str(), W_OK) != 0)
            return FallBack("cannot create the store: its folder is not writable (" +
                            std::string(std::strerror(errno)) + ")");
    }

    // A store this call created and could not set up (a full disk) goes again: an empty file
    // left behind would pass for a store the next time. Only what this call made goes: the
    // file where a link led, never the link.
    auto fail = [&](const std::string& reason) {
        bool result = FallBack(reason);
        if (!existed) {
            std::error_code ignored;
            for (const fs::path& p : {made, fs::path(made.string() + "-journal")}) {
                if (fs::is_regular_file(fs::symlink_status(p, ignored))) fs::remove(p, ignored);
            }
        }
        return result;
    };
    const int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(path.c_str(), &store.db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(Describe(store.db, rc));
    sqlite3_busy_timeout(store.db, 2000);
    if (!Setup(store.db)) return fail(sqlite3_errmsg(store.db));
    if (!loaded) {
        if (std::string problem = Inspect(store.db, store.values); !problem.empty()) return fail(problem);
    }
    rc = sqlite3_prepare_v3(store.db,
                            "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &store.upsert, nullptr);
    if (rc != SQLITE_OK) return fail(Describe(store.db, rc));
    store.diskWrites = 0;
    return true;
}

void Settings::OpenInMemory() {
    Close();
}

void Settings::Close() {
    Store& store = TheStore();
    store.CloseDatabase();
    store.values.clear();
    store.path.clear();
    store.lastError.clear();
    store.diskWrites = 0;
}

bool Settings::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    const Value* value = Find(key);
    if (value == nullptr) return defaultValue;
    if (const int* intValue = std::get_if<int>(value)) return *intValue;
    const float floatValue = std::get<float>(*value);
    if (std::isnan(floatValue)) return defaultValue;
    // Out-of-range float to int is undefined, so saturate first.
    if (floatValue >= 2147483648.0f) return INT_MAX;
    if (floatValue <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(floatValue);
}

void Settings::Reserve(std::string_view key) {
    auto& values = TheStore().values;
    if (values.find(key) == values.end()) values.emplace(std::string(key), std::monostate{});
}

void Settings::SetInt(std::string_view key, int value) {
    Set<int>(key, value);
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    const Value* value = Find(key);
    if (value == nullptr) return defaultValue;
    if (const float* floatValue = std::get_if<float>(value)) return *floatValue;
    return static_cast<float>(std::get<int>(*value));
}

void Settings::SetFloat(std::string_view key, float value) {
    Set<float>(key, value);
}

bool Settings::IsPersistent() {
    return TheStore().db != nullptr;
}

const std::string& Settings::LastError() {
    return TheStore().lastError;
}

std::string Settings::DefaultPath() {
#ifdef __EMSCRIPTEN__
    // The folder the page keeps in the browser's storage (StoreSync).
    return "/save/settings.db";
#else
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return (fs::path(dataHome) / "rivetrun" / "settings.db").string();
    // Without HOME (a service, a bare environment) the account's home still holds the save; the
    // folder the game was started in never does. With neither, Open keeps the run in memory and says so.
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* account = getpwuid(getuid());
        home = account != nullptr ? account->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return std::string();
    return (fs::path(home) / ".local" / "share" / "rivetrun" / "settings.db").string();
#endif
}

int Settings::DiskWrites() {
    return TheStore().diskWrites;
}

}  // namespace host
