// Settings store: values survive restarts and kills, and a bad store file is never harmed.
#include "host/store/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "TestFiles.h"
#include "host/core/Log.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

// Exit code of a child that could not give up root's privileges.
constexpr int kCannotDropRoot = 77;

// A missing or unreadable file gives an empty string, the same as an empty file, so callers that
// must tell the two apart have to check for existence themselves.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The old contents are cut off first, and the temporary stream closes at the end of the statement,
// so the bytes can be read back as soon as this returns.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// SQLite bumps this header field on every committed write transaction, so it shows writes
// independently of the store's own count.
uint32_t FileChangeCounter(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    // The counter sits in bytes 24 to 27, so a missing or shorter file reads as 0 instead of
    // running past the end of the string.
    if (bytes.size() < 28) return 0;
    uint32_t counter = 0;
    // The field is big-endian: bytes 00 00 01 02 give 258. Going through unsigned char keeps a
    // byte of 0x80 or more from being sign-extended and setting all the higher bits.
    for (int i = 24; i < 28; ++i) counter = counter << 8 | static_cast<unsigned char>(bytes[i]);
    return counter;
}

// Everything on disk below a folder that a store could have touched.
using Snapshot = std::map<std::string, std::tuple<int, unsigned, long long, std::string>>;

// Two snapshots are equal when the same paths have the same type, permissions, modification time
// and contents. The time catches a file rewritten with identical bytes, and a journal left behind
// shows up as an extra path. Anything that is not a regular file is stored with empty contents.
Snapshot TakeSnapshot(const fs::path& root) {
    Snapshot snapshot;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat info {};
        // lstat describes a symbolic link itself, not the file it points to.
        lstat(entry.path().c_str(), &info);
        // Seconds and nanoseconds become one number, so 2 s and 5 ns is 2000000005. The LL suffix
        // makes the product at least 64 bits wide.
        const long long mtime = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
        snapshot[entry.path().string()] = {static_cast<int>(info.st_mode & S_IFMT),
                                           static_cast<unsigned>(info.st_mode & 07777), mtime,
                                           entry.is_regular_file() ? ReadFile(entry.path()) : std::string()};
    }
    return snapshot;
}

// Counts fatal and non-fatal failures of the running test. It must be called while a test runs,
// because current_test_info() is null at other times.
int FailureCount() {
    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int i = 0; i < result->total_part_count(); ++i) failures += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failures;
}

// Runs `body` in a child process, without root's permission override when the tests run as
// root, and fails the test if the child failed. Returns false when privileges could not drop.
bool RunUnprivileged(const std::function<void()>& body) {
    // Text still buffered at the fork would exist in both processes and be printed twice.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
            const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
            // The group has to go first, since a process that has given up root's user id may no
            // longer change its group. The last test confirms that the user really changed.
            if (setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0) _exit(kCannotDropRoot);
        }
        // The child inherits the failures the test has had so far; count only its own.
        const int failuresBefore = FailureCount();
        // A failed ASSERT inside the body leaves just the body, so control still gets here and the
        // failure is counted below. Whatever the body does to Settings or Log stays in the child;
        // the parent learns nothing but the exit code.
        body();
        std::fflush(stdout);
        // _exit runs no destructors and no gtest teardown, so the child can't delete the folder
        // the parent is still using. It doesn't flush stdio either, hence the fflush before it.
        _exit(FailureCount() > failuresBefore ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropRoot) return false;
    // A child killed by a signal has no exit code and counts as failed, just like one that reports
    // 1.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged child failed";
    return true;
}

// A store as the game leaves it, holding 77 coins among other keys.
void MakeStore(const fs::path& path, int extraKeys = 0) {
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void. A
    // caller goes on after such a failure, with the test already marked as failed.
    ASSERT_TRUE(Settings::Open(path.string())) << Settings::LastError();
    Settings::SetInt("AmountCoin", 77);
    Settings::SetFloat("MUSIC_VOLUME", 0.0f);
    // The 40 extra letters make the keys bulky: 300 of them hold 14590 bytes of key text, enough
    // to spread the store over several pages for the cases that damage part of it.
    for (int i = 0; i < extraKeys; ++i) Settings::SetInt("level-" + std::to_string(i) + std::string(40, 'k'), i);
    Settings::Close();
}

// Settings is one store for the whole process, so the fixture closes it before and after each test
// to keep values from leaking between them. Each test gets its own temporary folder.
class SettingsTest : public testing::Test {
  protected:
    void SetUp() override {
        Settings::Close();
        std::string pattern = (fs::temp_directory_path() / "rivetrun-settings-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer. The
        // folder's real name is known only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Open to all, so that a child without privileges can reach the files below.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    }

    // Tests leave read-only files and folders behind, so the owner's rights are added back before
    // deleting. The loop body runs before the iterator descends, so a locked folder is opened up
    // before its contents are listed. Errors go into the error code and do not fail the test.
    void TearDown() override {
        Settings::Close();
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(dir, error))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(dir, error);
    }

    fs::path dir;
};

TEST_F(SettingsTest, ValuesRoundTripAcrossReopen) {
    // Before any store is opened the game still reads and writes, in memory.
    EXPECT_FALSE(Settings::IsPersistent());
    Settings::SetInt("AmountCoin", 3);
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 3);

    // The folder does not exist yet, as on a first run.
    const fs::path path = dir / "data" / "rivetrun" / "settings.db";
    ASSERT_TRUE(Settings::Open(path.string())) << Settings::LastError();
    EXPECT_TRUE(Settings::IsPersistent());
    EXPECT_EQ(Settings::LastError(), "");
    // The 3 set before opening must be gone: values held in memory are neither carried into the
    // store nor visible through it.
    EXPECT_FALSE(Settings::HasKey("AmountCoin"));
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 0);
    EXPECT_EQ(Settings::GetInt("AmountCoin", 9), 9);
    EXPECT_EQ(Settings::GetFloat("MUSIC_VOLUME", 1.0f), 1.0f);

    // The explicit length of 10 counts the zero byte in the middle; without it the string would
    // end after "nul". The table also holds the plain key "nul", so a store that cut keys at the
    // zero byte would mix up the values 5 and 6.
    const std::string nulInside("nul\0inside", 10);
    const std::vector<std::pair<std::string, std::variant<int, float>>> table = {
        {"AmountCoin", 1234},     {"LevelGun3", -7},
        {"MUSIC_VOLUME", 0.0f},  // a stored 0 must still count as present
        {"EFFECT_VOLUME", 0.35f}, {"it's\"; DROP TABLE settings; --", 42},
        {nulInside, 5},           {"nul", 6},
    };
    // Every value is written before any is checked, so a key that overwrote another one would show
    // up in the reads after the reopen.
    for (const auto& [key, value] : table) {
        if (const int* intValue = std::get_if<int>(&value))
            Settings::SetInt(key, *intValue);
        else
            Settings::SetFloat(key, std::get<float>(value));
    }
    Settings::Close();
    // Closing also drops the values from memory, so the reads below can come only from the file.
    EXPECT_FALSE(Settings::HasKey("AmountCoin"));

    ASSERT_TRUE(Settings::Open(path.string())) << Settings::LastError();
    for (const auto& [key, value] : table) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Settings::HasKey(key));
        if (const int* intValue = std::get_if<int>(&value)) {
            // The default of 99 matches no value in the table, so a key that was lost can't pass
            // as found.
            EXPECT_EQ(Settings::GetInt(key, 99), *intValue);
            EXPECT_EQ(Settings::GetFloat(key, 99.0f), static_cast<float>(*intValue));
        } else {
            EXPECT_EQ(Settings::GetFloat(key, 99.0f), std::get<float>(value));
            // Reading a float as an int cuts off the fraction: 0.0 and 0.35 both become 0, not the
            // default, because the key exists.
            EXPECT_EQ(Settings::GetInt(key, 99), 0);
        }
    }
    EXPECT_FALSE(Settings::HasKey("absent"));

    // A key may change type; the new type is what survives.
    Settings::SetFloat("AmountCoin", -2.75f);
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path.string()));
    EXPECT_EQ(Settings::GetFloat("AmountCoin"), -2.75f);
    // The conversion goes towards zero, so -2.75 reads as -2, where rounding down would give -3.
    EXPECT_EQ(Settings::GetInt("AmountCoin"), -2);
}

TEST_F(SettingsTest, AReservedKeyStaysAbsentUntilWrittenAndKeepsAStoredValue) {
    const fs::path path = dir / "settings.db";
    ASSERT_TRUE(Settings::Open(path.string())) << Settings::LastError();
    Settings::SetInt("Kept", 5);
    const int writes = Settings::DiskWrites();
    Settings::Reserve("Kept");
    Settings::Reserve("CheckpointLevel1");
    EXPECT_EQ(Settings::GetInt("Kept"), 5);
    EXPECT_FALSE(Settings::HasKey("CheckpointLevel1"));
    EXPECT_EQ(Settings::GetInt("CheckpointLevel1", 7), 7);
    EXPECT_EQ(Settings::GetFloat("CheckpointLevel1", 0.5f), 0.5f);
    EXPECT_EQ(Settings::DiskWrites(), writes);  // a reservation is not saved
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path.string()));
    EXPECT_FALSE(Settings::HasKey("CheckpointLevel1"));

    // Written, the reserved key is an ordinary one: a 0 counts as present and reaches the disk.
    Settings::Reserve("CheckpointLevel1");
    Settings::SetInt("CheckpointLevel1", 0);
    EXPECT_TRUE(Settings::HasKey("CheckpointLevel1"));
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path.string()));
    EXPECT_TRUE(Settings::HasKey("CheckpointLevel1"));
    EXPECT_EQ(Settings::GetInt("CheckpointLevel1", 7), 0);
    EXPECT_EQ(Settings::GetInt("Kept"), 5);
}

TEST_F(SettingsTest, RewritingTheStoredValueCostsNoDiskWrite) {
    const fs::path path = dir / "settings.db";
    ASSERT_TRUE(Settings::Open(path.string()));
    // Creating the store is not counted; DiskWrites follows the values saved since the store was
    // opened.
    EXPECT_EQ(Settings::DiskWrites(), 0);
    Settings::SetInt("AmountCoin", 300);
    Settings::SetFloat("EFFECT_VOLUME", 0.5f);
    EXPECT_EQ(Settings::DiskWrites(), 2);
    // Read after both first writes, so any later rise comes from the repeated ones. It backs up
    // DiskWrites, which could be wrong about itself.
    const uint32_t counter = FileChangeCounter(path);

    // The checkpoint is written on every physics step while its marker stands on the ground.
    for (int step = 0; step < 50; ++step) {
        Settings::SetInt("AmountCoin", 300);
        Settings::SetFloat("EFFECT_VOLUME", 0.5f);
    }
    EXPECT_EQ(Settings::DiskWrites(), 2);
    EXPECT_EQ(FileChangeCounter(path), counter);

    // What was loaded from disk counts as stored too.
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path.string()));
    Settings::SetInt("AmountCoin", 300);
    Settings::SetFloat("EFFECT_VOLUME", 0.5f);
    // The count was 2 before the close, so 0 shows that it starts again with each open and that
    // the two equal writes above were skipped.
    EXPECT_EQ(Settings::DiskWrites(), 0);
    EXPECT_EQ(FileChangeCounter(path), counter);

    Settings::SetInt("AmountCoin", 301);
    // A value that differs from the stored one must still reach the disk, or skipping equal writes
    // would lose changes.
    EXPECT_EQ(Settings::DiskWrites(), 1);
    EXPECT_GT(FileChangeCounter(path), counter);
}

TEST_F(SettingsTest, WriteSurvivesKillRightAfterItReturns) {
    const fs::path path = dir / "settings.db";
    // The child reports through this pipe once its setters have returned, so the kill comes after
    // the writes without any guess about timing.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        char report = '0';
        if (Settings::Open(path.string())) {
            Settings::SetInt("AmountCoin", 4321);
            Settings::SetFloat("MUSIC_VOLUME", 0.0f);
            report = '1';
        }
        if (write(ready[1], &report, 1) != 1) _exit(1);
        // The child stays alive without closing the store, so the values can't have been saved by
        // an orderly shutdown.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read below
    // return 0 and fail. Otherwise that read would wait forever.
    close(ready[1]);
    char report = 0;
    ASSERT_EQ(read(ready[0], &report, 1), 1);
    kill(pid, SIGKILL);
    close(ready[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Checked only after the kill and the wait, so that a failure here leaves no child behind.
    ASSERT_EQ(report, '1') << "the child could not open the store";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // A committed rollback-journal store is one file; a WAL would leave its log beside it.
    EXPECT_FALSE(fs::exists(path.string() + "-journal"));
    EXPECT_FALSE(fs::exists(path.string() + "-wal"));

    ASSERT_TRUE(Settings::Open(path.string())) << Settings::LastError();
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 4321);
    EXPECT_TRUE(Settings::HasKey("MUSIC_VOLUME"));
    // The default of 1 tells a stored 0 from a missing value.
    EXPECT_EQ(Settings::GetFloat("MUSIC_VOLUME", 1.0f), 0.0f);
}

TEST_F(SettingsTest, CommitCutShortIsRolledBackOnOpen) {
    const fs::path path = dir / "settings.db";
    MakeStore(path);
    // A writer dies mid-transaction after its cache spilled, leaving a hot journal and a
    // half-written file: the next open must recover the last commit, not give up the store.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child uses SQLite directly, because it needs a transaction left open halfway. With
        // room for two pages in the cache, 500 rows of 200 random bytes force changed pages into
        // the file before any commit, and the old pages must be in the journal first.
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db,
                     "PRAGMA cache_size = 2; BEGIN; UPDATE settings SET value = 1;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                     " INSERT INTO settings SELECT 'filler' || i, randomblob(200) FROM n;",
                     nullptr, nullptr, nullptr);
        // Leaving without COMMIT or sqlite3_close means nothing rolls back. The system drops the
        // dead process's locks, and that makes the remaining journal hot for the next reader.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Without a journal there would be nothing to recover, and the checks below would prove
    // nothing.
    ASSERT_TRUE(fs::exists(path.string() + "-journal")) << "no hot journal was left behind";

    ASSERT_TRUE(Settings::Open(path.string())) << Settings::LastError();
    // The unfinished UPDATE set every value to 1, so 77 shows that the old pages came back.
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 77);
    EXPECT_FALSE(Settings::HasKey("filler0"));
    // Recovery has to leave a store that still takes writes, not one that can merely be read.
    Settings::SetInt("AmountCoin", 78);
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path.string()));
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 78);
}

// One way for a store to be unusable. The test builds it with the parent's rights, takes a
// snapshot and then opens it, in a child without privileges where the case asks for that.
struct BrokenCase {
    // Labels the failures of this case and the line printed when it is skipped.
    const char* name;
    // Builds the bad situation below the test folder and returns the path to open.
    std::function<fs::path(const fs::path& dir)> make;
    // Text that the single log line must contain, so that each problem is reported as what it is.
    const char* reason;
    // Permission cases need a user that permissions apply to.
    bool unprivileged;
    // Coins still readable from the bad store, if any.
    std::optional<int> coins;
};

TEST_F(SettingsTest, BadStoreIsReportedOnceAndLeftUntouched) {
    const BrokenCase cases[] = {
        {"garbage file",
         [](const fs::path& d) {
             std::string bytes;
             // 200 lines of 34 bytes make 6800 bytes, well beyond SQLite's 100-byte header, so the
             // file is refused for its contents and not for being too short.
             for (int i = 0; i < 200; ++i) bytes += "coins=12345 not a database at all\n";
             WriteFile(d / "settings.db", bytes);
             return d / "settings.db";
         },
         "not a database", false, std::nullopt},
        {"truncated store",
         [](const fs::path& d) {
             const fs::path path = d / "settings.db";
             MakeStore(path, 300);
             // The header survives, so this still looks like a database, but pages it counts on
             // are gone. The extra 100 bytes make the cut fall inside a page: 40960 bytes would
             // become 20580, five pages of 4096 and a bit.
             fs::resize_file(path, fs::file_size(path) / 2 + 100);
             return path;
         },
         "corrupt", false, std::nullopt},
        {"damaged key index",
         [](const fs::path& d) {
             // The rows still read, so only the integrity check finds the damage.
             const fs::path path = d / "settings.db";
             MakeStore(path, 300);
             sqlite3* db = nullptr;
             // Opened read-only, because this connection just has to find out where the index
             // lies.
             sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
             sqlite3_stmt* query = nullptr;
             sqlite3_prepare_v2(db,
                                "SELECT rootpage FROM sqlite_schema WHERE type = 'index' AND "
                                "tbl_name = 'settings'",
                                -1, &query, nullptr);
             const int page = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
             sqlite3_finalize(query);
             sqlite3_close(db);
             // Page 1 holds the file header and the schema. Overwriting it would break the whole
             // store instead of the index alone.
             EXPECT_GT(page, 1);
             std::string bytes = ReadFile(path);
             // Has to equal the store's page size, or the fill below would hit the wrong bytes.
             const size_t pageSize = 4096;
             // Pages are numbered from 1, so page 3 covers bytes 8192 to 12287. The size check
             // makes sure the whole page exists before it is overwritten; a page of 0 means the
             // query found no index.
             if (page > 1 && bytes.size() >= page * pageSize)
                 std::fill_n(bytes.begin() + (page - 1) * pageSize, pageSize, '\x5a');
             WriteFile(path, bytes);
             return path;
         },
         "corrupt", false, 77},
        {"folder in place of the file",
         [](const fs::path& d) {
             fs::create_directory(d / "settings.db");
             return d / "settings.db";
         },
         "folder", false, std::nullopt},
        {"file in place of the folder",
         [](const fs::path& d) {
             // A plain file takes the name of the parent folder, so the folder can't be created.
             WriteFile(d / "rivetrun", "just a file");
             return d / "rivetrun" / "settings.db";
         },
         "cannot create the folder", false, std::nullopt},
        {"read-only file",
         [](const fs::path& d) {
             const fs::path path = d / "settings.db";
             MakeStore(path);
             // Everyone keeps read permission, since the child may run as a different user and
             // must still find the 77 coins.
             fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return path;
         },
         "read-only", true, 77},
        {"folder without write permission",
         [](const fs::path& d) {
             // The file itself may be written, but its journal could not be created.
             const fs::path path = d / "locked" / "settings.db";
             MakeStore(path);
             // With the file itself writable by all, the folder's permissions are the one obstacle
             // left.
             fs::permissions(path, fs::perms::all);
             fs::permissions(d / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
             return path;
         },
         "not writable", true, 77},
    };

    for (const BrokenCase& brokenCase : cases) {
        SCOPED_TRACE(brokenCase.name);
        // The position in the array names the folder, "0" for the first case, so nothing one case
        // leaves behind can affect the next.
        const fs::path caseDir = dir / std::to_string(&brokenCase - cases);
        fs::create_directory(caseDir);
        // Set explicitly because the umask may have removed rights that an unprivileged child
        // needs to get in.
        fs::permissions(caseDir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec |
                                     fs::perms::group_read | fs::perms::group_exec);
        const fs::path path = brokenCase.make(caseDir);
        // Taken after the damage is done, so any difference found later comes from opening and
        // using the store.
        const Snapshot before = TakeSnapshot(caseDir);

        // The same checks run in this process or in a child, so they rely on nothing but the path
        // and the case.
        const auto check = [&] {
            Log::Clear();
            EXPECT_FALSE(Settings::Open(path.string()));
            EXPECT_FALSE(Settings::IsPersistent());
            // ElementsAre with one matcher demands exactly one line; a second message would fail
            // the test as surely as none.
            EXPECT_THAT(Log::Lines(), ElementsAre(AllOf(StartsWith("settings: "), HasSubstr(path.string()),
                                                        HasSubstr(brokenCase.reason), Not(HasSubstr("\n")))));
            EXPECT_THAT(Log::Lines(), ElementsAre(Settings::LastError()));
            if (brokenCase.coins) {
                // The default of -1 separates "not readable" from a stored value. Where no coins
                // are expected, nothing is claimed about what can be read.
                EXPECT_EQ(Settings::GetInt("AmountCoin", -1), *brokenCase.coins);
            }

            // The game plays on in memory, and saying nothing more about it.
            Log::Clear();
            Settings::SetInt("AmountCoin", 5);
            Settings::SetInt("LevelGun1", 2);
            EXPECT_THAT(Log::Lines(), IsEmpty());
            EXPECT_EQ(Settings::GetInt("AmountCoin"), 5);
            EXPECT_EQ(Settings::DiskWrites(), 0);
            Settings::Close();
        };
        if (brokenCase.unprivileged) {
            if (!RunUnprivileged(check)) {
                // GTEST_SKIP would return from the whole test and drop the remaining cases, so the
                // skip is just printed and the loop goes on.
                std::printf("[ SKIPPED  ] %s: cannot drop root privileges\n", brokenCase.name);
                continue;
            }
        } else {
            check();
        }
        EXPECT_EQ(TakeSnapshot(caseDir), before) << "the bad store was changed on disk";
    }
}

TEST_F(SettingsTest, FailedSaveFallsBackToMemoryOnce) {
    // The folder goes read-only under a running game, as when a disk is remounted. The child
    // makes the folder itself so that it may take its own write permission away.
    fs::permissions(dir, fs::perms::all);
    // The child creates this folder by opening the store, which makes it the owner and lets it
    // change the permissions later. The test folder is opened to all for the same reason.
    const fs::path folder = dir / "store";
    const fs::path path = folder / "settings.db";
    const bool ran = RunUnprivileged([&] {
        ASSERT_TRUE(Settings::Open(path.string())) << Settings::LastError();
        Settings::SetInt("AmountCoin", 10);
        // The database file is already open and stays writable, but SQLite can no longer create
        // the journal beside it, so the next commit fails.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

        Log::Clear();
        Settings::SetInt("AmountCoin", 20);
        // The store has already fallen back to memory when 30 is set, so this write succeeds there
        // and adds no second log line.
        Settings::SetInt("AmountCoin", 30);
        EXPECT_THAT(Log::Lines(), ElementsAre(AllOf(StartsWith("settings: "), HasSubstr("AmountCoin"))));
        EXPECT_THAT(Log::Lines(), ElementsAre(Settings::LastError()));
        EXPECT_FALSE(Settings::IsPersistent());
        EXPECT_EQ(Settings::GetInt("AmountCoin"), 30);
        // The one write is the 10 saved while the folder was still writable; the failed 20 and the
        // 30 kept in memory do not count.
        EXPECT_EQ(Settings::DiskWrites(), 1);
        Settings::Close();

        fs::permissions(folder, fs::perms::owner_all);
        ASSERT_TRUE(Settings::Open(path.string())) << Settings::LastError();
        // 10 was the last value committed. The later ones lived in memory and ended with the
        // close.
        EXPECT_EQ(Settings::GetInt("AmountCoin"), 10);
        Settings::Close();
    });
    if (!ran) GTEST_SKIP() << "cannot drop root privileges";
}

TEST(SettingsPathTest, DefaultPathFollowsXdgDataHomeAndNeverTheCurrentFolder) {
    // Without a usable HOME the account's own home holds the save, never the folder the game
    // was started in.
    const passwd* account = getpwuid(getuid());
    const std::string accountHome = account != nullptr && account->pw_dir[0] == '/' ? account->pw_dir : "";
    const std::string accountPath = accountHome.empty() ? "" : accountHome + "/.local/share/rivetrun/settings.db";
    struct Case {
        const char* home;      // nullptr: unset
        const char* dataHome;  // nullptr: unset
        std::string expected;
    };
    const Case cases[] = {
        {"/home/player", "/srv/data", "/srv/data/rivetrun/settings.db"},
        {"/home/player", nullptr, "/home/player/.local/share/rivetrun/settings.db"},
        {"/home/player", "", "/home/player/.local/share/rivetrun/settings.db"},
        {"/home/player", "relative/data", "/home/player/.local/share/rivetrun/settings.db"},
        {nullptr, nullptr, accountPath},
        {"", nullptr, accountPath},
        {"relative/home", nullptr, accountPath},
        {nullptr, "/srv/data", "/srv/data/rivetrun/settings.db"},
    };
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto set = [](const char* name, const char* value) {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    const std::optional<std::string> savedHome = saved("HOME");
    const std::optional<std::string> savedDataHome = saved("XDG_DATA_HOME");
    for (const Case& c : cases) {
        set("HOME", c.home);
        set("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(Settings::DefaultPath(), c.expected)
            << "HOME " << (c.home ? c.home : "(unset)") << ", XDG_DATA_HOME " << (c.dataHome ? c.dataHome : "(unset)");
    }
    set("HOME", savedHome ? savedHome->c_str() : nullptr);
    set("XDG_DATA_HOME", savedDataHome ? savedDataHome->c_str() : nullptr);
}

}  // namespace
}  // namespace host

namespace host {
namespace {

TEST_F(SettingsTest, ANewStoreInAReadOnlyFolderNamesThePermissionProblem) {
    fs::permissions(dir, fs::perms::all);
    const fs::path folder = dir / "locked";
    const bool ran = RunUnprivileged([&] {
        // Unlike the locked folder among the bad stores, this one holds no database yet, so it is
        // the creation of the file that fails.
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(Settings::Open((folder / "settings.db").string()));
        EXPECT_NE(Settings::LastError().find("folder is not writable (Permission denied)"), std::string::npos)
            << Settings::LastError();
        EXPECT_FALSE(fs::exists(folder / "settings.db"));
        fs::permissions(folder, fs::perms::owner_all);
    });
    if (!ran) GTEST_SKIP() << "cannot drop root privileges";
}

TEST_F(SettingsTest, AFullDiskLeavesNoEmptyStoreBehind) {
    const fs::path path = dir / "settings.db";
    // No file may grow past 0 bytes.
    const int status = testing_support::WithFullDisk(0, [&] {
        const bool opened = Settings::Open(path.string());
        return opened ? 2 : fs::exists(path) ? 3 : fs::exists(path.string() + "-journal") ? 4 : 0;
    });
    EXPECT_EQ(status, 0) << "2: opened anyway, 3: a store file was left, 4: a journal was left";
    // With room again, the next start creates a working store.
    ASSERT_TRUE(Settings::Open(path.string())) << Settings::LastError();
    Settings::SetInt("AmountCoin", 5);
    Settings::Close();
    ASSERT_TRUE(Settings::Open(path.string()));
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 5);
}

// A link at the store path is the player's way of keeping the store elsewhere: the store is
// made where it leads, and a link that leads nowhere for now (a disk not plugged in) is left
// alone, not replaced by an empty store at the next start.
TEST_F(SettingsTest, ALinkAtTheStorePathIsKeptWhateverHappensWhereItLeads) {
    const fs::path link = dir / "settings.db";
    fs::create_symlink(dir / "unplugged" / "settings.db", link);
    EXPECT_FALSE(Settings::Open(link.string()));
    EXPECT_NE(Settings::LastError().find("folder does not exist"), std::string::npos) << Settings::LastError();
    Settings::Close();
    EXPECT_FALSE(Settings::Open(link.string()));  // the next start finds the same link, not an empty store
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_FALSE(fs::exists(dir / "unplugged"));
    Settings::Close();

    // Plugged in: the store is made there, through the link.
    fs::create_directories(dir / "unplugged");
    ASSERT_TRUE(Settings::Open(link.string())) << Settings::LastError();
    Settings::SetInt("AmountCoin", 9);
    Settings::Close();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_TRUE(fs::is_regular_file(dir / "unplugged" / "settings.db"));
    ASSERT_TRUE(Settings::Open(link.string()));
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 9);
    Settings::Close();

    // A create through a link that fails (a full disk) takes back the file it made, not the link.
    fs::remove(dir / "unplugged" / "settings.db");
    const int status = testing_support::WithFullDisk(0, [&] {
        const bool opened = Settings::Open(link.string());
        return opened ? 2 : !fs::is_symlink(fs::symlink_status(link)) ? 3 : fs::exists(link) ? 4 : 0;
    });
    EXPECT_EQ(status, 0) << "2: opened anyway, 3: the link was removed, 4: a store file was left";
}

}  // namespace
}  // namespace host
