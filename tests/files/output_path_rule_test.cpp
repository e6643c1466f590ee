// The six files a player names (screenshot, scene dump, recording, report, report page, draw
// log) follow one rule for what their name may be: "-" is standard output, a FIFO or character
// device is written directly, a regular file, a new name or a link to either is replaced whole
// (a link's target untouched), nothing else is ever replaced, and a failed write leaves the old
// file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.h"
#include "host/common/scene_dump.h"
#include "host/record/random_draw_log.h"
#include "host/record/session_recorder.h"
#include "host/report/balance_report.h"
#include "scratch_folders.h"

namespace {

namespace fs = std::filesystem;
using files_testing::Folder;
using files_testing::read_all;
using files_testing::two_pixels;

struct Writer {
    const char* name;
    std::function<bool(const std::string& path, std::string* error)> write;
    // A piece of what every file it writes holds, to tell it was written.
    std::string marker;
};

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"screenshot",
         [](const std::string& p, std::string* e) { return eng::save_png(two_pixels(), p, e); },
         "PNG"},
        {"scene dump",
         [](const std::string& p, std::string* e) {
             return skr::write_json_file(nlohmann::json{{"marker", "dumped"}}, p, e);
         },
         "dumped"},
        {"recording",
         [](const std::string& p, std::string* e) {
             skr::RecordingHeader header;
             header.frame_width = 640;
             header.frame_height = 1136;
             header.seed = 7;
             skr::SessionRecorder recorder;
             if (!recorder.open(p, header, e)) return false;
             recorder.note(3, skr::ev::KeyBack{});
             return recorder.close(e);
         },
         "key back"},
        {"report",
         [](const std::string& p, std::string* e) { return skr::BalanceReport().write_json(p, e); },
         "summary"},
        {"report page",
         [](const std::string& p, std::string* e) { return skr::BalanceReport().write_html(p, e); },
         "<html"},
        {"draw log",
         [](const std::string& p, std::string* e) {
             skr::RandomDrawLog log;
             return log.open(p, e) && log.close(e);
         },
         "# time function"},
    };
    return all;
}

// Runs `write` with standard output going into a file; returns what it printed.
std::string captured_stdout(const fs::path& into, const std::function<bool()>& write, bool* ok) {
    fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int fd = open(into.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    close(fd);
    *ok = write();
    fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    return read_all(into);
}

TEST(OutputPathRule, EachKindOfNameIsWrittenReplacedOrRefusedTheSameWayByEveryWriter) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        std::string error;

        {
            SCOPED_TRACE("a new name");
            Folder f;
            ASSERT_TRUE(w.write(f.data("out").string(), &error)) << error;
            EXPECT_NE(read_all(f.data("out")).find(w.marker), std::string::npos);
            EXPECT_EQ(f.files_in_data(), 1u);  // no temporary file left beside it
        }
        {
            SCOPED_TRACE("a regular file is replaced by a new one");
            Folder f;
            std::ofstream(f.data("out")) << "old contents";
            fs::create_hard_link(f.data("out"), f.elsewhere("other name"));
            ASSERT_TRUE(w.write(f.data("out").string(), &error)) << error;
            EXPECT_NE(read_all(f.data("out")).find(w.marker), std::string::npos);
            // Replaced, not rewritten in place: another name of the old file keeps the old bytes.
            EXPECT_EQ(read_all(f.elsewhere("other name")), "old contents");
            EXPECT_EQ(f.files_in_data(), 1u);
        }
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(dangling ? "a link to nothing" : "a link to a regular file");
            Folder f;
            if (!dangling) std::ofstream(f.elsewhere("target")) << "keep me";
            fs::create_symlink(f.elsewhere("target"), f.data("out"));
            ASSERT_TRUE(w.write(f.data("out").string(), &error)) << error;
            EXPECT_FALSE(fs::is_symlink(f.data("out")));
            EXPECT_NE(read_all(f.data("out")).find(w.marker), std::string::npos);
            EXPECT_EQ(fs::exists(f.elsewhere("target")), !dangling);
            if (!dangling) {
                EXPECT_EQ(read_all(f.elsewhere("target")), "keep me");
            }
        }
        {
            SCOPED_TRACE("-");
            Folder f;
            bool ok = false;
            const std::string printed = captured_stdout(
                f.elsewhere("stdout"), [&] { return w.write("-", &error); }, &ok);
            EXPECT_TRUE(ok) << error;
            EXPECT_NE(printed.find(w.marker), std::string::npos);
            EXPECT_EQ(f.files_in_data(), 0u);
        }
        {
            // As /dev/stdout is: a link to /proc/self/fd/1. Links of the test's own stand in for
            // the devices, so that a writer that broke the rule would replace a link in the
            // test's folder, never a device of the machine.
            SCOPED_TRACE("a link to standard output, onto a file the shell opened");
            Folder f;
            fs::create_symlink("/proc/self/fd/1", f.data("stdout"));
            bool ok = false;
            const std::string printed = captured_stdout(
                f.elsewhere("stdout"), [&] { return w.write(f.data("stdout").string(), &error); },
                &ok);
            EXPECT_TRUE(ok) << error;
            EXPECT_NE(printed.find(w.marker), std::string::npos);
            EXPECT_TRUE(fs::is_symlink(f.data("stdout")));
        }
        {
            SCOPED_TRACE("a FIFO is written into, and stays a FIFO");
            Folder f;
            const fs::path fifo = f.data("pipe");
            ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
            std::string received;
            std::thread reader([&] { received = read_all(fifo); });
            const bool ok = w.write(fifo.string(), &error);
            reader.join();
            EXPECT_TRUE(ok) << error;
            EXPECT_NE(received.find(w.marker), std::string::npos);
            EXPECT_TRUE(fs::is_fifo(fifo));
            EXPECT_EQ(f.files_in_data(), 1u);
        }
        {
            SCOPED_TRACE("a character device is written into");
            Folder f;
            fs::create_symlink("/dev/null", f.data("null"));
            fs::create_symlink("/dev/full", f.data("full"));
            EXPECT_TRUE(w.write(f.data("null").string(), &error)) << error;
            error.clear();
            EXPECT_FALSE(w.write(f.data("full").string(), &error));
            EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
            EXPECT_TRUE(fs::is_symlink(f.data("null")));
            EXPECT_TRUE(fs::is_symlink(f.data("full")));
            EXPECT_EQ(f.files_in_data(), 2u);
        }
        {
            SCOPED_TRACE("a folder, a link to one, and a socket are never replaced");
            Folder f;
            fs::create_directories(f.data("folder"));
            std::ofstream(f.data("folder") / "inside") << "x";
            fs::create_directory_symlink(f.data("folder"), f.data("folder link"));
            const fs::path socket_path = f.data("sock");
            const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket_path.c_str());
            ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
            for (const fs::path& p : {f.data("folder"), f.data("folder link"), socket_path}) {
                SCOPED_TRACE(p.filename().string());
                error.clear();
                EXPECT_FALSE(w.write(p.string(), &error));
                EXPECT_NE(error.find(p.string()), std::string::npos) << error;
            }
            close(sock);
            EXPECT_TRUE(fs::is_directory(f.data("folder")));
            EXPECT_TRUE(fs::is_symlink(f.data("folder link")));
            EXPECT_TRUE(fs::is_socket(socket_path));
            EXPECT_EQ(read_all(f.data("folder") / "inside"), "x");
            EXPECT_EQ(f.files_in_data(), 3u);
        }
    }
}

// A write that fails halfway (here: a file size limit, as a full disk fails it) leaves the old
// file in place and no half-written one beside it.
TEST(OutputPathRule, AFailedWriteLeavesTheOldFileAsItWas) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        Folder f;
        const std::string old_contents(64, 'o');
        std::ofstream(f.data("out")) << old_contents;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{20, 20};  // smaller than anything a writer writes
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
            std::string error;
            _exit(w.write(f.data("out").string(), &error) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(read_all(f.data("out")), old_contents);
        EXPECT_EQ(f.files_in_data(), 1u);
    }
}

}  // namespace
