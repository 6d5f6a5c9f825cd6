#pragma once
// One record graph per file in the app's data folder: folder + "/" + PathName + ".dat", holding
// exactly one MS-NRBF stream. A record type T maps itself to and from the codec's graph:
//
//   NrbfGraph toGraph() const;                          // the whole graph, root set
//   static NrbfResult<T> fromGraph(const NrbfGraph&);   // fails on a graph of another shape
//   static NrbfSchema nrbfSchema();                     // classes allowed, root class
//
// Saving writes a temporary of its own beside the file (never through a link), syncs it and
// renames it over the old one, so a crash or a failed write leaves the old record whole. Names that are empty, absolute, hold a
// ".." part or lead out of the data folder (through a symbolic link, say) are refused. Every
// failure is logged as an error; nothing is thrown to the caller. Main thread only.
#include <concepts>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/folder_lock.hpp"
#include "toolkit/nrbf/NrbfGraph.hpp"
#include "toolkit/nrbf/NrbfReader.hpp"
#include "toolkit/nrbf/NrbfResult.hpp"
#include "toolkit/nrbf/NrbfSchema.hpp"
#include "toolkit/nrbf/NrbfWriter.hpp"

namespace toolkit {

template <class T>
concept SaveLoadRecord = requires(const T& record, const NrbfGraph& graph) {
    { record.toGraph() } -> std::same_as<NrbfGraph>;
    { T::fromGraph(graph) } -> std::same_as<NrbfResult<T>>;
    { T::nrbfSchema() } -> std::convertible_to<NrbfSchema>;
};

class _SaveLoad {
public:
    // Larger files are refused unread: no record of this game comes near it.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

    // Unreadable: the file is there but could not be read (no access, a read error, not a
    // file, too large): it may be whole, so it must not be written over;
    // Failed: there is nothing to read (a refused name, no data folder);
    // Corrupt: it was read whole and did not decode as a record of this type.
    enum class _LoadStatus { Loaded, Missing, Failed, Corrupt, Unreadable };
    template <class T>
    struct _LoadResult {
        _LoadStatus status = _LoadStatus::Failed;
        std::optional<T> record;  // set only when Loaded
    };

    // Writes the record file whole. False (logged) when nothing was written; the old file, if
    // any, is then untouched.
    template <SaveLoadRecord T>
    static bool _Save(const T& ObjToSave, const std::string& PathName = "Data") {
        auto path = _FullPath(PathName);
        if (!path) return false;
        std::vector<uint8_t> bytes;
        try {
            auto written = NrbfWriter::write(ObjToSave.toGraph());
            if (!written) {
                logSaveFailure(*path, written.error());
                return false;
            }
            bytes = std::move(written).value();
        } catch (const std::exception& e) {
            logSaveFailure(*path, e.what());
            return false;
        }
        return writeFile(*path, bytes);
    }

    // The record, or ValorBase when there is no file ("Arquivo não encontrado no diretório: " +
    // path, info level). A refused name, an unreadable, corrupt, truncated or foreign file (a
    // root of another class included) gives none, logged as an error; the file is left as it is.
    template <SaveLoadRecord T>
    static std::optional<T> _Load(const std::string& PathName = "Data", std::optional<T> ValorBase = std::nullopt) {
        auto result = _TryLoad<T>(PathName);
        if (result.status == _LoadStatus::Missing) return ValorBase;
        return std::move(result.record);
    }

    // As _Load, telling a missing file, an unreadable one, a refused name and a corrupt file apart.
    template <SaveLoadRecord T>
    static _LoadResult<T> _TryLoad(const std::string& PathName = "Data") {
        std::string path;
        std::vector<uint8_t> bytes;
        const _LoadStatus read = readFile(PathName, path, bytes);
        if (read != _LoadStatus::Loaded) return {read, std::nullopt};
        try {
            auto graph = NrbfReader::read(bytes, T::nrbfSchema());
            if (!graph) {
                logLoadFailure(path, graph.error());
                return {_LoadStatus::Corrupt, std::nullopt};
            }
            auto record = T::fromGraph(graph.value());
            if (!record) {
                logLoadFailure(path, record.error());
                return {_LoadStatus::Corrupt, std::nullopt};
            }
            return {_LoadStatus::Loaded, std::move(record).value()};
        } catch (const std::exception& e) {
            logLoadFailure(path, e.what());
            return {_LoadStatus::Corrupt, std::nullopt};
        }
    }

    // The record file's name in the data folder for PathName ("SaveChar" -> "SaveChar.dat").
    static std::string _FileName(const std::string& PathName) { return PathName + ".dat"; }
    // The record file's full path for PathName; none (logged as an error) when the name is
    // refused or the engine has no data folder.
    static std::optional<std::string> _FullPath(const std::string& PathName);

    // The data folder's lock, for a load-change-save: held while the result lives, another
    // process's save cannot fall between the load and the save (so neither loses the other's
    // change). None (logged) when there is no folder or it could not be locked in time: the
    // change then goes on without it.
    static std::optional<engine::FolderLock> lockForChange();

private:
    static bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
    static _LoadStatus readFile(const std::string& PathName, std::string& path, std::vector<uint8_t>& bytes);
    static void logSaveFailure(const std::string& path, const std::string& why);
    static void logLoadFailure(const std::string& path, const std::string& why);
};

}  // namespace toolkit
