#include "app/cleaner/cleaner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "folder_fixture.h"
#include "platform/trusted_file.h"
#include "support/small_program.h"

namespace fs = std::filesystem;

namespace {

// Notes every pause, start and log line; a pause moves the clock on by its length, and a
// start by descriptor notes the bytes it would run. A program started from the bytes in
// endsAfter ends that many seconds after its start; one from unstartable cannot start.
struct Recorder {
    double paused = 0;
    std::function<void(double)> onPause;  // runs after each pause: a test's way into the gaps
    std::vector<std::vector<std::string>> started;
    std::vector<std::vector<std::string>> startedByName;
    std::vector<std::string> startedContent;
    std::vector<std::string> log;
    std::map<std::string, double> endsAfter;
    std::set<std::string> unstartable;
    std::map<int, std::pair<std::string, double>> processes;  // bytes and start time by id
    double Now() const { return 500 + paused; }
    CleanerActions Actions(uid_t user = geteuid()) {
        CleanerActions a;
        a.pause = [this](double s) {
            paused += s;
            if (onPause) onPause(paused);
        };
        a.now = [this] { return Now(); };
        a.start = [this](const std::vector<std::string>& c) {
            started.push_back(c);
            startedByName.push_back(c);
            return true;
        };
        a.startFile = [this](int fd, const std::vector<std::string>& c, std::string& why) {
            std::string content;
            char buffer[4096];
            ssize_t n;
            for (off_t at = 0; (n = pread(fd, buffer, sizeof buffer, at)) > 0; at += n)
                content.append(buffer, static_cast<size_t>(n));
            startedContent.push_back(content);
            started.push_back(c);
            if (unstartable.count(content)) {
                why = "No such file or directory";
                return 0;
            }
            const int pid = 100 + static_cast<int>(started.size());
            processes[pid] = {content, Now()};
            return pid;
        };
        a.ended = [this](int pid, std::string& how) {
            const auto& [content, startedAt] = processes.at(pid);
            const auto end = endsAfter.find(content);
            if (end == endsAfter.end() || Now() - startedAt < end->second) return false;
            how = "it was ended by signal 11 (Segmentation fault)";
            return true;
        };
        a.log = [this](const std::string& line) { log.push_back(line); };
        a.runningUser = user;
        return a;
    }
};

const std::string& NewBuild() {
    static const std::string program = SmallProgram();
    return program;
}

// The program in place before an update: far larger than any fragment of one.
const std::string& OldBuild() {
    static const std::string program = SmallProgram(1 << 20);
    return program;
}

// The built link library: a whole file of this machine that is no program.
const std::string& LinkLibrary() {
    static const std::string library = [] {
        std::ifstream in(LUMENFOLD_BIN_DIR "/liblumvex.so", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return library;
}

mode_t Mode(const fs::path& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace

using Cleaner = InTempFolder;

TEST_F(Cleaner, WithoutArgumentDeletesDataFilesAndStartsNothing) {
    dir_.write("lumvex.dat", "x");
    dir_.write("terrain/lumvex.dat", "x");
    dir_.write("lumvex.ini", "keep");
    Recorder r;
    EXPECT_EQ(RunCleaner("", r.Actions()), 0);
    EXPECT_FALSE(Exists("lumvex.dat"));
    EXPECT_FALSE(Exists("terrain/lumvex.dat"));
    EXPECT_TRUE(Exists("lumvex.ini"));
    EXPECT_TRUE(r.started.empty());
    EXPECT_TRUE(r.log.empty());
    EXPECT_DOUBLE_EQ(r.paused, 3);
}

// The new program keeps the mode of the one it replaces, which is kept as "lmfd.old" only
// until the new one has run for 5 s.
TEST_F(Cleaner, UpdateArgumentReplacesTheProgramAndStartsIt) {
    chmod(dir_.write("lmfd", OldBuild()).c_str(), 0750);
    dir_.write("lmfd.upd", NewBuild());
    Recorder r;
    std::vector<double> oldKeptAt;
    r.onPause = [&](double paused) {
        std::error_code ec;
        if (fs::file_size(dir_.path() / "lmfd.old", ec) == OldBuild().size())
            oldKeptAt.push_back(paused);
    };
    EXPECT_EQ(RunCleaner("LMFDUPD", r.Actions()), 0);
    ASSERT_FALSE(oldKeptAt.empty());
    EXPECT_DOUBLE_EQ(oldKeptAt.front(), 11);
    EXPECT_DOUBLE_EQ(oldKeptAt.back(), 16);
    EXPECT_EQ(dir_.read("lmfd"), NewBuild());
    EXPECT_EQ(Mode(dir_.path() / "lmfd"), 0750u);
    EXPECT_FALSE(Exists("lmfd.upd"));
    EXPECT_FALSE(Exists("lmfd.old"));
    ASSERT_EQ(r.started.size(), 1u);
    EXPECT_EQ(r.started[0], std::vector<std::string>{"./lmfd"});
    EXPECT_EQ(r.startedContent, std::vector<std::string>{NewBuild()});
    EXPECT_TRUE(r.log.empty());
    EXPECT_DOUBLE_EQ(r.paused, 16);
}

// A new program that cannot start, or ends within 5 s of its start, gives the program's name
// back to the old one, which is started from the file checked; the update is kept, and the
// cleaner says so and ends with 1. One that ends later has taken over.
TEST_F(Cleaner, ANewProgramThatDoesNotRunGivesTheNameBackToTheOldOne) {
    struct Case {
        const char* what;
        std::optional<double> endsAfter;  // none: it runs on
        bool startable;
        const char* logged;  // empty: it has taken over
    };
    const Case cases[] = {
        {"it ends at once", 0.0, true, "./lmfd ended within 5 s of its start: it was ended by "},
        {"it ends after 4.9 s", 4.9, true, "./lmfd ended within 5 s of its start: "},
        {"it cannot start", std::nullopt, false, "./lmfd could not be started: No such file"},
        {"it ends after 5.5 s", 5.5, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chmod(dir_.write("lmfd", OldBuild()).c_str(), 0750);
        dir_.write("lmfd.upd", NewBuild());
        Recorder r;
        if (c.endsAfter) r.endsAfter[NewBuild()] = *c.endsAfter;
        if (!c.startable) r.unstartable.insert(NewBuild());
        const bool takenOver = std::string(c.logged).empty();
        EXPECT_EQ(RunCleaner("lmfdupd", r.Actions()), takenOver ? 0 : 1);
        EXPECT_FALSE(Exists("lmfd.old"));
        EXPECT_TRUE(r.startedByName.empty());
        if (takenOver) {
            EXPECT_EQ(dir_.read("lmfd"), NewBuild());
            EXPECT_EQ(r.startedContent, std::vector<std::string>{NewBuild()});
            EXPECT_TRUE(r.log.empty());
            continue;
        }
        EXPECT_EQ(dir_.read("lmfd"), OldBuild());
        EXPECT_EQ(Mode(dir_.path() / "lmfd"), 0750u);
        EXPECT_EQ(dir_.read("lmfd.upd"), NewBuild());
        EXPECT_EQ(r.startedContent, (std::vector<std::string>{NewBuild(), OldBuild()}));
        ASSERT_EQ(r.log.size(), 2u);
        EXPECT_EQ(r.log[0].rfind(c.logged, 0), 0u) << r.log[0];
        EXPECT_EQ(r.log[1],
                  "update lmfd.upd kept: lmfd is the program as it was again, and it "
                  "is started");
    }
}

// An install that did not finish left its new program under the name and the last program
// that ran as "lmfd.old". The next install keeps that one as the program as it was until its
// own new program has run for 5 s, and only when it passes the checks an update passes.
TEST_F(Cleaner, AnInstallAfterOneThatDidNotFinishKeepsTheLastProgramThatRan) {
    const std::string unfinished = SmallProgram(8192);
    const std::map<std::string, std::string> names = {
        {OldBuild(), "old"}, {NewBuild(), "new"}, {unfinished, "unfinished"}};
    auto name = [&](const std::string& bytes) {
        return names.count(bytes) ? names.at(bytes) : std::string("other");
    };
    struct Case {
        const char* what;
        std::optional<double> endsAfter;  // none: the new program runs on
        mode_t oldMode;
        const char* lmfd;  // what the name holds afterwards
        std::vector<std::string> started;
        std::vector<std::string> log;
    };
    const std::string kept =
        "lmfd.old, left by an install that did not finish, is kept as the program as it was";
    const Case cases[] = {
        {"the new program ends at once",
         0.0,
         0755,
         "old",
         {"new", "old"},
         {kept, "./lmfd ended within 5 s of its start: it was ended by signal 11",
          "update lmfd.upd kept: lmfd is the program as it was again, and it is started"}},
        {"the new program runs", std::nullopt, 0755, "new", {"new"}, {kept}},
        {"lmfd.old may be changed by others",
         std::nullopt,
         0775,
         "unfinished",
         {},
         {"update lmfd.upd kept: lmfd.old holds the program as it was, left by an install that "
          "did not finish, but its group may write to it",
          "./lmfd as it was not started: its group may write to it"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chmod(dir_.write("lmfd", unfinished).c_str(), 0755);
        chmod(dir_.write("lmfd.old", OldBuild()).c_str(), c.oldMode);
        dir_.write("lmfd.upd", NewBuild());
        Recorder r;
        if (c.endsAfter) r.endsAfter[NewBuild()] = *c.endsAfter;
        EXPECT_EQ(RunCleaner("lmfdupd", r.Actions()), c.started.size() == 1 ? 0 : 1);
        EXPECT_EQ(name(dir_.read("lmfd")), c.lmfd);
        EXPECT_EQ(Exists("lmfd.old"), c.oldMode != 0755);
        std::vector<std::string> started;
        for (const std::string& bytes : r.startedContent) started.push_back(name(bytes));
        EXPECT_EQ(started, c.started);
        ASSERT_EQ(r.log.size(), c.log.size());
        for (size_t i = 0; i < c.log.size(); ++i)
            EXPECT_EQ(r.log[i].rfind(c.log[i], 0), 0u) << r.log[i];
    }
}

TEST_F(Cleaner, AnUpdateThatIsNotWholeLeavesTheProgramByteForByte) {
    struct Case {
        const char* what;
        std::optional<std::string> content;  // none: there is no update file
        bool growing;  // more arrives at every pause, as while it is copied in
        const char* logged;
    };
    const Case cases[] = {
        {"a truncated program", NewBuild().substr(0, 3000), false, "it is cut short"},
        {"a file still growing", NewBuild().substr(0, 3000), true, "it changed since"},
        {"a text file", "new build notes\n", false, "it is not a program"},
        {"a program for another architecture", SmallProgram(4096, OtherMachine()), false,
         "it is a program for another architecture"},
        {"the link library", LinkLibrary(), false, "it is a shared library, not a program"},
        {"a program whose loader is missing", SmallProgramWithLoader("/lib/ld-lmfd-missing.so"),
         false, "its program interpreter /lib/ld-lmfd-missing.so does not exist"},
        {"an empty file", "", false, "it is empty"},
        {"no file", std::nullopt, false, "there is no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chmod(dir_.write("lmfd", OldBuild()).c_str(), 0755);
        fs::remove(dir_.path() / "lmfd.upd");
        std::string content = c.content.value_or("");
        if (c.content) dir_.write("lmfd.upd", content);
        Recorder r;
        r.onPause = [&](double) {
            if (!c.growing) return;
            content += std::string(512, '\x90');
            dir_.write("lmfd.upd", content);
        };
        EXPECT_EQ(RunCleaner("lmfdupd", r.Actions()), 1);
        EXPECT_EQ(dir_.read("lmfd"), OldBuild());
        EXPECT_EQ(Mode(dir_.path() / "lmfd"), 0755u);
        EXPECT_FALSE(Exists("lmfd.old"));
        EXPECT_TRUE(r.started.empty());
        EXPECT_EQ(dir_.read("lmfd.upd"), content);
        ASSERT_EQ(r.log.size(), 1u);
        EXPECT_EQ(r.log[0].rfind("update lmfd.upd not taken: " + std::string(c.logged), 0), 0u)
            << r.log[0];
    }
}

TEST_F(Cleaner, AProgramRenamedOverTheNewOneBeforeItStartsIsNotRun) {
    dir_.write("lmfd", OldBuild());
    dir_.write("lmfd.upd", NewBuild());
    chmod(dir_.write("planted", "foreign").c_str(), 0777);
    Recorder r;
    r.onPause = [this](double paused) {  // the pause between the copy and the start
        if (paused == 11) fs::rename(dir_.path() / "planted", dir_.path() / "lmfd");
    };
    RunCleaner("lmfdupd", r.Actions());
    EXPECT_EQ(r.startedContent, std::vector<std::string>{NewBuild()});
}

// Another user with write access to the folder renames its file over every name it sees but
// the program's two (its own, and "lmfd.old", where another user's file fails the owner's
// check), and over the name a copy made beside the program would have, and moves every folder
// away: whatever it wins, the program's name holds the old or the checked new program, and
// only the new one is started.
TEST_F(Cleaner, AnInstallRacedByRenamesNeverLeavesForeignBytesUnderTheProgramsName) {
    std::atomic<bool> stop{false};
    std::thread racer([&] {
        const fs::path folder = dir_.path();
        const std::set<std::string> spared = {"lmfd", "lmfd.old", "lmfd.upd", "foreign", "terrain"};
        std::error_code ec;
        for (int round = 0; !stop; ++round) {
            std::vector<fs::path> entries = {folder / "lmfd.new"};
            for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                entries.push_back(it->path());
            for (const fs::path& entry : entries) {
                const std::string name = entry.filename().string();
                if (spared.count(name) || name.rfind("moved", 0) == 0) continue;
                if (fs::is_directory(fs::symlink_status(entry, ec))) {
                    fs::rename(entry, folder / ("moved" + std::to_string(round)), ec);
                } else {
                    std::ofstream(folder / "foreign", std::ios::binary) << "foreign";
                    fs::rename(folder / "foreign", entry, ec);
                }
            }
        }
    });
    for (int install = 0; install < 30; ++install) {
        SCOPED_TRACE(install);
        dir_.write("lmfd", OldBuild());
        dir_.write("lmfd.upd", NewBuild());
        Recorder r;
        RunCleaner("lmfdupd", r.Actions());
        const std::string now = dir_.read("lmfd");
        EXPECT_TRUE(now == NewBuild() || now == OldBuild()) << now.substr(0, 16);
        for (const std::string& ran : r.startedContent) EXPECT_TRUE(ran == NewBuild());
    }
    stop = true;
    racer.join();
}

// Another user of a shared folder with the sticky bit can create any name that is free, but
// the user cannot replace what he creates. Whenever the install is between two of its steps on
// the folder, he creates the program's name, or its ".old" name, when it is free; a folder
// stands for his entry, as the user cannot rename a file over a folder either. Whatever he
// takes, nothing is started by name, only the user's programs run, and the program's name
// holds one of them.
TEST_F(Cleaner, ASecondUserCreatingTheProgramsNamesDuringTheInstallNeverHasHisFileRun) {
    struct HookGuard {
        ~HookGuard() { SetInstallStepHook(nullptr); }
    } guard;
    for (const char* taken : {"lmfd", "lmfd.old"}) {
        SCOPED_TRACE(taken);
        for (const char* name : {"lmfd", "lmfd.old"}) fs::remove_all(dir_.path() / name);
        dir_.write("lmfd", OldBuild());
        dir_.write("lmfd.upd", NewBuild());
        int strikes = 0;
        SetInstallStepHook([&] {
            const fs::path his = dir_.path() / taken;
            std::error_code ec;
            if (fs::exists(fs::symlink_status(his, ec))) return;
            fs::create_directory(his);
            dir_.write(std::string(taken) + "/his-program", "foreign");
            ++strikes;
        });
        Recorder r;
        RunCleaner("lmfdupd", r.Actions());
        SetInstallStepHook(nullptr);
        EXPECT_EQ(strikes, std::string(taken) == "lmfd" ? 0 : 1);
        EXPECT_TRUE(r.startedByName.empty());
        ASSERT_EQ(r.startedContent.size(), 1u);
        EXPECT_TRUE(r.startedContent[0] == NewBuild() || r.startedContent[0] == OldBuild());
        ASSERT_TRUE(fs::is_regular_file(dir_.path() / "lmfd"));
        const std::string now = dir_.read("lmfd");
        EXPECT_TRUE(now == NewBuild() || now == OldBuild());
    }
}

TEST_F(Cleaner, AnUpdateWithASecondNameIsRefusedAndTheOtherFileKeepsItsMode) {
    dir_.write("lmfd", "old");
    const std::string other = dir_.write("setuid-tool", NewBuild());
    chmod(other.c_str(), 04755);
    fs::create_hard_link(other, dir_.path() / "lmfd.upd");
    Recorder r;
    EXPECT_EQ(RunCleaner("lmfdupd", r.Actions()), 1);
    EXPECT_EQ(dir_.read("lmfd"), "old");
    EXPECT_TRUE(r.started.empty());
    ASSERT_EQ(r.log.size(), 1u);
    EXPECT_NE(r.log[0].find("hard links"), std::string::npos) << r.log[0];
    EXPECT_EQ(Mode(other), 04755u);
}

TEST_F(Cleaner, UpdateOthersCouldHaveChangedIsRefusedAndNothingStarts) {
    struct Case {
        const char* what;
        mode_t mode;
        uid_t user;
    };
    const Case cases[] = {{"group may write", 0660, geteuid()},
                          {"others may write", 0602, geteuid()},
                          {"another user's", 0644, geteuid() + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.write("lmfd", "old");
        chmod(dir_.write("lmfd.upd", NewBuild()).c_str(), c.mode);
        Recorder r;
        EXPECT_EQ(RunCleaner("lmfdupd", r.Actions(c.user)), 1);
        EXPECT_EQ(dir_.read("lmfd"), "old");
        EXPECT_EQ(dir_.read("lmfd.upd"), NewBuild());
        EXPECT_TRUE(r.started.empty());
        ASSERT_EQ(r.log.size(), 1u);
        EXPECT_EQ(r.log[0].rfind("update lmfd.upd refused: ", 0), 0u) << r.log[0];
    }
}

// An update that cannot be put in place is kept, and the program as it was is started from
// the file checked before the install, when there is one to start.
TEST_F(Cleaner, UpdateThatCannotBePutInPlaceIsKeptAndTheOldProgramStarts) {
    struct Case {
        const char* what;
        const char* folder;  // a folder in the way of the install
        std::vector<std::string> started;
        const char* logged;
    };
    const Case cases[] = {
        {"the program's name is a folder", "lmfd", {}, "./lmfd as it was not started: it is not"},
        {"the old program's second name is a folder", "lmfd.old", {OldBuild()}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"lmfd", "lmfd.old"}) fs::remove_all(dir_.path() / name);
        dir_.write(std::string(c.folder) + "/inside", "a folder's");
        if (!Exists("lmfd")) dir_.write("lmfd", OldBuild());
        dir_.write("lmfd.upd", NewBuild());
        Recorder r;
        EXPECT_EQ(RunCleaner("lmfdupd", r.Actions()), 1);
        EXPECT_EQ(dir_.read("lmfd.upd"), NewBuild());
        EXPECT_EQ(dir_.read(std::string(c.folder) + "/inside"), "a folder's");
        EXPECT_TRUE(r.startedByName.empty());
        EXPECT_EQ(r.startedContent, c.started);
        ASSERT_EQ(r.log.size(), c.logged ? 2u : 1u);
        EXPECT_EQ(r.log[0].rfind("update lmfd.upd kept: ", 0), 0u) << r.log[0];
        if (c.logged) {
            EXPECT_EQ(r.log[1].rfind(c.logged, 0), 0u) << r.log[1];
        }
    }
}

TEST_F(Cleaner, AnArgumentWithMoreAfterTheUpdateWordChangesNothing) {
    dir_.write("lmfd", "old");
    dir_.write("lmfd.upd", NewBuild());
    Recorder r;
    EXPECT_EQ(RunCleaner("lmfdupd now", r.Actions()), 0);
    EXPECT_EQ(dir_.read("lmfd"), "old");
    EXPECT_TRUE(Exists("lmfd.upd"));
    EXPECT_TRUE(r.started.empty());
}

// The deletions go through the folders themselves: a link in the way is left, with the files
// it leads to, and reported; the cleaner then ends with 1.
TEST_F(Cleaner, DeletionsFollowNoLink) {
    TempDir elsewhere;
    elsewhere.write("lumvex.dat", "another folder's");
    elsewhere.write("qocdu.dat", "another folder's");
    elsewhere.write("qosys.dat", "another file");
    fs::create_directory_symlink(elsewhere.path(), dir_.path() / "terrain");
    fs::create_symlink(elsewhere.path() / "qosys.dat", dir_.path() / "qosys.dat");
    dir_.write("lumvex.dat", "x");
    dir_.write("qofcu.dat/inside", "a folder's");
    Recorder r;
    EXPECT_EQ(RunCleaner("", r.Actions()), 1);
    EXPECT_FALSE(Exists("lumvex.dat"));
    EXPECT_EQ(elsewhere.read("lumvex.dat"), "another folder's");
    EXPECT_EQ(elsewhere.read("qocdu.dat"), "another folder's");
    EXPECT_EQ(elsewhere.read("qosys.dat"), "another file");
    EXPECT_TRUE(fs::is_symlink(dir_.path() / "qosys.dat"));
    EXPECT_EQ(dir_.read("qofcu.dat/inside"), "a folder's");
    EXPECT_EQ(r.log, (std::vector<std::string>{
                         "terrain and the files in it left alone: it is a symbolic link",
                         "qofcu.dat left alone: it is a folder",
                         "qosys.dat left alone: it is a symbolic link",
                     }));
}

TEST_F(Cleaner, CopyArgumentStartsItsWordsWithoutAShell) {
    Recorder r;
    EXPECT_EQ(RunCleaner("copy a.txt \"b c.txt\"; rm -rf x", r.Actions()), 0);
    ASSERT_EQ(r.started.size(), 1u);
    EXPECT_EQ(r.started[0],
              (std::vector<std::string>{"copy", "a.txt", "b c.txt;", "rm", "-rf", "x"}));
}
