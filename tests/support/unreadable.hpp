#pragma once
// A file the code under test may not open. Permission bits do not stop root, so as root the code
// runs in a child process under an unprivileged user (uid and gid 65534) that owns the test's
// folder; otherwise it runs in a child under the test's own user. The file keeps its bytes.
//
//   testsupport::chmodNone(tmp / "prefs.json");
//   int rc = testsupport::runUnprivileged(tmp.path(), [&] { ...; return 0; });
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace testsupport {

inline constexpr uid_t kNobody = 65534;

inline void chmodNone(const std::filesystem::path& file) { ::chmod(file.c_str(), 0); }

// Runs `code` in a child that cannot read what chmodNone made unreadable; the child's exit code
// (`code`'s result), or -1 when it did not exit normally or could not drop its privileges.
inline int runUnprivileged(const std::filesystem::path& folder, const std::function<int()>& code) {
    if (::geteuid() == 0)
        for (auto it = std::filesystem::recursive_directory_iterator(folder);
             it != std::filesystem::recursive_directory_iterator(); ++it)
            if (::lchown(it->path().c_str(), kNobody, kNobody) != 0) return -1;
    if (::geteuid() == 0 && ::lchown(folder.c_str(), kNobody, kNobody) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(120);
        ::_exit(code());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 120 ? -1 : WEXITSTATUS(status);
}

}  // namespace testsupport
