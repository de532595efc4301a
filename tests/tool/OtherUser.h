// velto run by a user whom a folder's mode stops, for the tests of what it
// does with a folder it cannot write. Where the tests run as an ordinary
// user, that is the user itself. Where they run as root, whom no mode
// stops, it is uid and gid 65534 (nobody, no groups) through setpriv; that
// user may be unable to reach the build (a clone inside a folder only root
// enters, as /root is and as `mktemp -d` makes one), and then runs copies of
// velto and the library from the test's own folder, which every user can
// enter. Where neither can be had, unable() says why in words.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/TestHelpers.h"
#include "tool/ToolProcess.h"

namespace velto::tool_test {

// Whether a user that is neither the owner nor in the group of any folder
// on the way can enter the folder: every folder from / down to it lets
// others search it.
inline bool EveryoneEnters(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path at = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    for (;;) {
        struct stat st{};
        if (::stat(at.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & S_IXOTH) == 0) return false;
        if (at == at.root_path()) return true;
        at = at.parent_path();
    }
}

class OtherUser {
public:
    // The uid and gid it runs velto as where the tests run as root.
    static constexpr int kId = 65534;

    OtherUser() {
        if (::geteuid() != 0) {
            folder_ = std::make_unique<velto::test::TempDir>("velto_other_");
            if (!folder_->ok()) unable_ = "cannot make a temporary folder";
            return;
        }
        const std::string setpriv = OnPath("setpriv");
        if (setpriv.empty()) {
            unable_ = "running as root without setpriv (util-linux) to run velto as another user";
            return;
        }
        const std::string id = std::to_string(kId);
        as_ = {setpriv, "--reuid=" + id, "--regid=" + id, "--clear-groups"};
        // The test's files go where that user reaches them: under the
        // system's temporary folder, else the first common one it enters.
        std::error_code ec;
        std::vector<std::filesystem::path> bases{std::filesystem::temp_directory_path(ec), "/tmp", "/var/tmp",
                                                 "/dev/shm"};
        std::string tried;
        for (const std::filesystem::path& base : bases) {
            if (base.empty()) continue;
            if (EveryoneEnters(base)) {
                folder_ = std::make_unique<velto::test::TempDir>("velto_other_", base);
                if (folder_->ok()) break;
                folder_.reset();
            }
            tried += (tried.empty() ? "" : ", ") + base.string();
        }
        if (!folder_) {
            unable_ = "no folder that uid " + id + " can enter to hold the test's files (tried " + tried + ")";
            return;
        }
        std::filesystem::permissions(folder_->path(), std::filesystem::perms(0755), ec);
        // The build's velto where the user reaches it and its library.
        if (Run({"--version"}).status == 0) return;
        if (OnPath("env").empty()) {
            unable_ = "uid " + id + " does not reach the build, and no env to run copies with their library";
            return;
        }
        const std::string bin = folder_->File("bin");
        std::filesystem::create_directory(bin, ec);
        std::filesystem::copy_file(kVelto, bin + "/velto", ec);
        if (!ec) std::filesystem::copy_file(VELTO_LIBRARY_FILE, bin + "/" + VELTO_LIBRARY_SONAME, ec);
        // (Modes of their own: the build's follow its umask.)
        for (const std::string& path : {bin, bin + "/velto", bin + "/" + VELTO_LIBRARY_SONAME})
            if (!ec) std::filesystem::permissions(path, std::filesystem::perms(0755), ec);
        if (ec) {
            unable_ = "cannot copy velto and its library into " + bin + ": " + ec.message();
            return;
        }
        velto_ = bin + "/velto";
        library_ = bin;
        const Outcome copy = Run({"--version"});
        if (copy.status != 0)
            unable_ = "velto does not run as uid " + id + ", neither from the build nor copied into " + bin +
                      " (status " + std::to_string(copy.status) + "): " + copy.err;
    }
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    // Why velto cannot run as another user here; "" where it can.
    const std::string& unable() const { return unable_; }
    // A fresh folder of the test's own that the user reaches.
    const std::string& folder() const {
        static const std::string none;
        return folder_ ? folder_->path() : none;
    }
    Outcome Run(std::vector<std::string> args) const {
        std::vector<std::string> full = CommandLine();
        const std::string program = full.front();
        full.erase(full.begin());
        full.insert(full.end(), args.begin(), args.end());
        return RunProgram(program, std::move(full));
    }
    // The command line that runs velto as the user, before velto's
    // arguments: the program first.
    std::vector<std::string> CommandLine() const {
        if (as_.empty()) return {kVelto};
        std::vector<std::string> full = as_;
        if (!library_.empty()) full.insert(full.end(), {OnPath("env"), "LD_LIBRARY_PATH=" + library_});
        full.push_back(velto_);
        return full;
    }

private:
    std::vector<std::string> as_;  // setpriv and its arguments, where the tests run as root
    std::unique_ptr<velto::test::TempDir> folder_;
    std::string velto_ = kVelto;
    std::string library_;  // the folder of the copied library, where velto runs from copies
    std::string unable_;
};

}  // namespace velto::tool_test
