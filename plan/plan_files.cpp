#include "plan/plan_files.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/byte_record.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/state/program_state.h"

namespace {

namespace fs = std::filesystem;

// The fields of one record in file order; the reader and the writer both walk this list.
template <typename IO, typename W>
void TransferRecord(IO& io, W& w) {
    io.Text(w.Kind, 3, '\0');
    io.Text(w.Name, 22);
    io.Field(w.Word25);
    io.Field(w.ConstraintAmber);
    io.Field(w.Long29);
    io.Text(w.Ident, 8);
    io.Field(w.Lat);
    io.Field(w.Lon);
    io.Field(w.Long57);
    io.Field(w.Heading);
    io.Field(w.Bearing);
    io.Field(w.Extent);
    io.Field(w.Altitude);
    io.Field(w.Long81);
    io.Text(w.LegCode, 4);
    io.Field(w.PointKind);
    io.Field(w.LegDistance);
    io.Field(w.LegTime);
    io.Field(w.Long99);
    io.Field(w.Flags);
    io.Field(w.Flags2);
    io.Field(w.TimeTens);
    io.Field(w.Word109);
    io.Field(w.MagVar);
    io.Field(w.Course10);
    io.Field(w.Speed);
}

// Modification time of a file; nothing when it cannot be read.
bool FileTime(const std::string& path, fs::file_time_type& time, uintmax_t& size) {
    std::error_code ec;
    const std::string p = ResolvePathNoCase(path);
    time = fs::last_write_time(p, ec);
    if (ec) return false;
    size = fs::file_size(p, ec);
    return !ec;
}

void RemoveIfPresent(const std::string& name) {
    if (!FileExists(name)) {
        std::error_code ec;
        if (!fs::exists(ResolvePathNoCase(name), ec)) return;
    }
    std::error_code ec;
    fs::remove(ResolvePathNoCase(name), ec);
    if (ec) LogMsg(name + " could not be deleted: " + ec.message());
}

// A source that is there but is no regular file (a folder, a pipe, a device) is refused, in
// one line, without being opened.
FileTake RefusedIfNoRegularFile(const std::string& source) {
    std::error_code ec;
    const fs::file_status status = fs::status(ResolvePathNoCase(source), ec);
    if (source.empty() || !fs::exists(status) || fs::is_regular_file(status))
        return FileTake::Missing;
    LogFileOnce(source, source + " refused: it is not a regular file; " + kNoPlanDrawn);
    return FileTake::Refused;
}

// Copies the network folder's plan over its working copy and checks that the copy holds
// what the source holds; a copy that fails is said once, with an old working copy left by it
// named as stale. A refused source takes its working copy away: the companion no longer has
// the plan it held.
void CopyChecked(const std::string& source, const std::string& copy) {
    std::string why;
    FileTake copied = RefusedIfNoRegularFile(source);
    if (copied != FileTake::Refused)
        copied = SafeFileCopy(source, copy, kPlanFileMaxBytes, &why, kNoPlanDrawn);
    if (copied == FileTake::Refused) RemoveIfPresent(copy);
    if (copied == FileTake::Refused || copied == FileTake::Missing) return;
    fs::file_time_type sourceTime, copyTime;
    uintmax_t sourceSize = 0, copySize = 0;
    if (!FileTime(source, sourceTime, sourceSize)) return;  // the source went away meanwhile
    if (FileTime(copy, copyTime, copySize) && copySize == sourceSize && copyTime == sourceTime)
        return;
    LogFileOnce(source, source + " could not be copied to " + copy +
                            (why.empty() ? "" : " (" + why + ")") +
                            (FileExists(copy) ? "; the plan shown is the older copy (stale)" : ""));
}

}  // namespace

bool WithinPointBound(const std::string& path, size_t n) {
    if (n <= kPlanMaxPoints) return true;
    LogMsg(path + " refused: " + std::to_string(n) + " points, more than the " +
           std::to_string(kPlanMaxPoints) + " a plan may hold; " + kNoPlanDrawn);
    return false;
}

std::string NetworkPlanPath(const std::string& kind) {
    if (Program.NetDir.empty()) return {};
    return (fs::path(Program.NetDir) / (kind + ".pln")).string();
}

std::vector<PlanWaypoint> DecodePlanRecords(std::string_view bytes, const std::string& fileName) {
    std::vector<PlanWaypoint> records = ReadWholeRecords<PlanWaypoint>(
        bytes, kPlanRecordSize, fileName, TransferRecord<RecordReader, PlanWaypoint>);
    records.emplace_back();
    return records;
}

std::string EncodePlanRecord(const PlanWaypoint& w) {
    RecordWriter out;
    TransferRecord(out, w);
    return out.Bytes();
}

std::vector<PlanWaypoint> ReadPlanFile(const std::string& path) {
    std::string bytes, why;
    if (!FileExists(path)) return std::vector<PlanWaypoint>(1);
    const FileTake read = ReadFileWithin(path, kPlanFileMaxBytes, bytes, &why, kNoPlanDrawn);
    if (read == FileTake::Failed)
        LogFileOnce(path, path + " cannot be read (" + why + "); " + kNoPlanDrawn);
    if (read != FileTake::Done) return std::vector<PlanWaypoint>(1);
    return DecodePlanRecords(bytes, path);
}

void RefreshPlanWorkingCopies() {
    CopyChecked(NetworkPlanPath("pfd"), "wpfd.pln");
    for (const char* kind : {"tmp", "sec"}) {
        const std::string source = NetworkPlanPath(kind);
        const std::string copy = std::string("w") + kind + ".pln";
        RemoveIfPresent(copy);
        CopyChecked(source, copy);
    }
}

std::string FileDateText(const std::string& path) {
    fs::file_time_type time;
    uintmax_t size = 0;
    if (!FileExists(path) || !FileTime(path, time, size)) return {};
    const auto system = std::chrono::file_clock::to_sys(time);
    const std::time_t t = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
