#pragma once
// OutputFile: a file the program leaves for the person or script that ran it (a screenshot, a
// scene dump, frame statistics), written so that a failure is always told and never leaves half
// a file behind:
// - a regular file, or a name not taken yet, is written to a temporary beside it
//   ("<name>.tmp-<pid>-<n>") that commit() syncs and renames over it; a link to a regular file
//   stays a link, and the file it points to is the one replaced;
// - a name that exists and is not a regular file (a terminal, a pipe, /dev/null, /dev/full),
//   or names a stream already open (/dev/stdout, /proc/self/fd/N, whatever it leads to), takes
//   the bytes directly, as there is nothing to rename over; every write and the close are
//   checked, and a pipe with no reader is refused instead of waited on;
// - a folder is refused.
// Destroyed without a successful commit(), it removes its temporary and leaves the target as it
// was.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/safe_file.hpp"

namespace engine {

class OutputFile {
public:
    explicit OutputFile(std::filesystem::path target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Nothing failed so far.
    bool ok() const { return error_.empty(); }
    // The first failure, naming the file ("cannot write 'x.png': No space left on device").
    const std::string& error() const { return error_; }

    // Appends; false once anything has failed (later writes are skipped).
    bool write(std::string_view data);
    // Syncs, closes and moves the file into place; false when this or any earlier step failed.
    bool commit();

    // The whole of `data` as the file's content; false with the reason.
    static bool writeWhole(const std::filesystem::path& target, std::string_view data, std::string& why);

private:
    void fail(const std::string& what);
    void discard();

    std::filesystem::path target_;  // what the user named
    std::filesystem::path final_;   // where the bytes end up (a link's target)
    std::filesystem::path tmp_;     // empty when written directly
    safe_file::FileHandle fd_;
    bool committed_ = false;
    std::string error_;
};

}  // namespace engine
