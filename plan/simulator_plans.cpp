/*
 * Finds the newest flight plan among the companion's .sbp route files and the simulator's .pln
 * files, parses its lines into points, labels each on the map, appends it to Plan.PlanWaypoints
 * and draws a route line through them. A PlanCandidate carries the newest modification time and
 * path across the Choose and Read calls, and TakeNewer replaces it only with a strictly later
 * file. Text .pln lines are read as XML from the XML header on, with Plan.XmlPlanActive holding
 * that state, and an ATCWaypoint line leaves its ident in Plan.XmlWaypointIdent for the
 * WorldPosition line after it.
 */
#include "plan/simulator_plans.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "core/file_helpers.h"
#include "core/log.h"
#include "core/number_parse.h"
#include "core/path_mapper.h"
#include "core/state/nav_state.h"
#include "core/state/plan_state.h"
#include "core/state/program_state.h"
#include "core/state/sim_data_flags.h"
#include "core/text_fields.h"
#include "gl/kit.h"
#include "plan/plan_drawing.h"
#include "plan/plan_files.h"

namespace {

namespace fs = std::filesystem;
constexpr auto npos = std::string_view::npos;

// Cut or padded to width: "ABC" at 5 gives "ABC  ", "ABCDEFG" gives "ABCDE".
std::string Padded(std::string_view text, size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

// The degree mark of a plan: "*", or the degree sign in UTF-8 (0xC2 0xB0) or Latin-1
// (0xB0). Its position at or after from, and its length in bytes.
size_t FindDegreeMark(std::string_view s, size_t from, size_t& length, bool starToo) {
    for (size_t i = from; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Only text plans accept the star; XML positions pass starToo as false.
        if (starToo && c == '*') return length = 1, i;
        if (c == 0xB0) return length = 1, i;
        if (c == 0xC2) return length = (i + 1 < s.size() && s[i + 1] == '\xB0') ? 2 : 1, i;
    }
    return npos;
}

// Sign of a hemisphere letter: -1 for the negative one.
double HemisphereSign(char letter, char negative) {
    // Case-insensitive; any other character, a digit included, counts as positive.
    return std::toupper(static_cast<unsigned char>(letter)) == negative ? -1 : 1;
}

// "N40* 38.39'" from pos: degrees and decimal minutes up to the apostrophe; end receives
// the position after it.
bool ReadTextAngle(std::string_view s, size_t pos, char negative, double& value, size_t& end) {
    size_t markLength = 0;
    const size_t mark = FindDegreeMark(s, pos, markLength, true);
    if (mark == npos) return false;
    const size_t quote = s.find('\'', mark);
    if (quote == npos) return false;
    // Degrees run from pos to the mark; a leading hemisphere letter gives the sign and is replaced
    // by '+' before Val reads the number. "N40* 38.39'" gives 40 + 38.39 / 60 = 40.6398, and with
    // S it is -40.6398.
    std::string degrees(TrimLeft(s.substr(pos, mark - pos)));
    if (degrees.empty()) return false;
    const double sign = HemisphereSign(degrees.front(), negative);
    if (std::isalpha(static_cast<unsigned char>(degrees.front()))) degrees.front() = '+';
    const double minutes = Val(TrimLeft(s.substr(mark + markLength, quote - mark - markLength)));
    value = (Val(degrees) + minutes / 60) * sign;
    end = quote + 1;
    return true;
}

// "N5° 3' 7.5\"" from pos: degrees, minutes and seconds; end is the position after it.
bool ReadXmlAngle(std::string_view s, size_t pos, char negative, double& value, size_t& end) {
    size_t markLength = 0;
    const size_t a = FindDegreeMark(s, pos, markLength, false);
    if (a == npos) return false;
    // The mark, a space, minutes up to the apostrophe, a space and seconds up to the double quote
    // must all follow in this order, or nothing is read.
    const size_t b = s.find(' ', a + markLength);
    const size_t c = b == npos ? npos : s.find('\'', b + 1);
    const size_t e = c == npos ? npos : s.find(' ', c + 1);
    const size_t f = e == npos ? npos : s.find('"', e + 1);
    if (f == npos) return false;
    const std::string_view d = TrimLeft(s.substr(pos, a - pos));
    if (d.empty()) return false;
    // The first character is taken as the hemisphere letter and skipped: N5° 3' 7.5" gives 5 +
    // 3/60 + 7.5/3600 = 5.0520833.
    const double degrees = Val(d.substr(1));
    const double minutes = Val(s.substr(b + 1, c - b - 1));
    const double seconds = Val(s.substr(e + 1, f - e - 1));
    value = (degrees + minutes / 60 + seconds / 3600) * HemisphereSign(d.front(), negative);
    end = f + 1;
    return true;
}

void AppendPoint(const FilePlanPoint& p) {
    PlanWaypoint w;
    w.Ident = Padded(p.Ident, 8);
    w.Lat = p.Lat;
    w.Lon = p.Lon;
    Plan.PlanWaypoints.push_back(std::move(w));
}

void LabelPoint(const FilePlanPoint& p, const std::string& prefix, double kind, double size) {
    RouteLabel(prefix + p.Ident, PlanProject(p.Lat, p.Lon), kind, size);
}

std::vector<std::string> FileLines(const std::string& path) {
    std::string content, why;
    const FileTake read = ReadFileWithin(path, kTextPlanMaxBytes, content, &why, kNoPlanDrawn);
    // A failed read is logged once per file; any other result short of Done yields no lines, with
    // no log here.
    if (read == FileTake::Failed)
        LogFileOnce(path, path + " cannot be read (" + why + "); " + kNoPlanDrawn);
    if (read != FileTake::Done) return {};
    return SplitLines(content);
}

fs::file_time_type FileTime(const fs::path& path) {
    std::error_code ec;
    const auto t = fs::last_write_time(path, ec);
    // An unreadable time becomes the minimum, which never beats a candidate in TakeNewer.
    return ec ? fs::file_time_type::min() : t;
}

// Files of the folder with the extension that are strictly later than the candidate
// replace it, in listing order; true when the folder lists any such file at all.
bool TakeNewer(const std::string& folder, const std::string& ext, PlanCandidate& c,
               int16_t source) {
    const std::vector<std::string> names = FilesWithExtension(folder, ext);
    for (const std::string& name : names) {
        const fs::path path = fs::path(folder.empty() ? "." : folder) / name;
        const auto t = FileTime(path);
        // Only strictly later files replace the candidate, so of two files with the same time the
        // one listed first stays.
        if (t <= c.newest) continue;
        c.newest = t;
        c.path = folder.empty() ? name : path.string();
        // Source 0 leaves Plan.PlanSource as it was.
        if (source != 0) Plan.PlanSource = source;
    }
    // True even when no file was newer, so ReadSimulatorPlan stops at the first folder that lists
    // any plan.
    return !names.empty();
}

// The drive root's plan folder as a local folder; empty when it cannot be named.
std::string DriveRootPlanFolder() {
    const std::string& fsPath = Program.FsPath2Windows;
    // The search for a backslash starts at index 2, so "C:\Games\FS\" gives "C:\" and the folder
    // "C:\fsplans\"; a path of two characters or less names none.
    const size_t slash = fsPath.size() > 2 ? fsPath.find('\\', 2) : std::string::npos;
    if (slash == std::string::npos) return {};
    return MapWindowsPath(fsPath.substr(0, slash + 1) + "fsplans\\", "simulator plan folder")
        .value_or("");
}

std::string SubFolder(const std::string& base, std::initializer_list<const char*> names) {
    std::string path = base;
    for (const char* name : names) path = ResolvePathNoCase((fs::path(path) / name).string());
    return path;
}

// A point of a simulator plan and the form it was read in, which decides its label.
struct SimulatorPlanPoint {
    FilePlanPoint point;
    bool xml = false;
};

// The point labelled as its reader labels it, and appended to the plan.
void TakeTextPoint(const FilePlanPoint& p) {
    // Route-file and text points take a one-space prefix, XML points two, each reader with its own
    // kind and size.
    LabelPoint(p, " ", 11, 10);
    AppendPoint(p);
}

void TakeXmlPoint(const FilePlanPoint& p) {
    LabelPoint(p, "  ", 3, 14);
    AppendPoint(p);
}

// The points of a text plan's lines; from the XML header on, the lines are read as XML.
std::vector<SimulatorPlanPoint> TextPlanPoints(const std::vector<std::string>& lines) {
    std::vector<SimulatorPlanPoint> points;
    bool longLayout = false;
    for (const std::string& line : lines) {
        // Once the header is seen, Plan.XmlPlanActive is set and every later line of the file is
        // read as XML, header or not; ReadSimulatorPlan clears it before each file.
        if (Contains(line, "<?xml") || Plan.XmlPlanActive) {
            if (auto p = ParseXmlPlanLine(line)) points.push_back({*p, true});
            Plan.XmlPlanActive = -1;
        } else if (Contains(line, "waypoint.")) {
            // longLayout is shared by all lines: once one line shows the long layout, the rest are
            // read in it.
            if (auto p = ParseTextPlanLine(line, longLayout)) points.push_back({*p, false});
        }
    }
    return points;
}

}  // namespace

std::optional<FilePlanPoint> ParseRouteFileLine(std::string_view line) {
    // Index 1 must be a colon, and the fields are the texts between colons, so text after the last
    // colon is dropped: "W:KJFK:40.64:-73.78:" gives ident "KJFK " at 40.64, -73.78.
    if (line.size() < 2 || line[1] != ':') return std::nullopt;
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t colon = line.find(':'); colon != npos; colon = line.find(':', start)) {
        fields.push_back(line.substr(start, colon - start));
        start = colon + 1;
    }
    if (fields.size() < 4) return std::nullopt;  // the longitude must end with ":"
    FilePlanPoint p;
    p.Ident = Padded(fields[1], 5);
    p.Lat = Val(fields[2]);
    p.Lon = Val(fields[3]);
    return p;
}

std::optional<FilePlanPoint> ParseTextPlanLine(std::string_view text, bool& longLayout) {
    // A second pass runs only after the first finds an empty field after '=' and switches
    // longLayout on; an empty field in the long layout refuses the line.
    for (int pass = 0; pass < 2; ++pass) {
        std::string s = UpperCase(std::string(text));
        size_t p = s.find('=');
        if (p == npos) return std::nullopt;
        auto fieldAfter = [&s](size_t from) -> std::optional<std::string> {
            const size_t comma = s.find(',', from);
            if (comma == npos || from > s.size()) return std::nullopt;
            return s.substr(from, comma - from);
        };
        auto field = fieldAfter(p + 1);
        if (!field) return std::nullopt;
        if (longLayout) {
            const size_t c = s.find(',', p + 4);
            if (c == npos || c + 3 > s.size()) return std::nullopt;
            // The long layout drops everything from just after '=' up to two characters past the
            // comma found from p + 4, leaving a space; "XX" then goes before the field so the cut
            // below keeps its first five characters.
            s = s.substr(0, p + 1) + " " + s.substr(c + 3);
            field = fieldAfter(p + 1);
            if (!field) return std::nullopt;
            field = "XX" + std::string(TrimLeft(*field));
        }
        if (field->empty()) {
            if (longLayout) return std::nullopt;
            longLayout = true;  // no region before the identifier: the long layout
            continue;
        }
        FilePlanPoint point;
        // A field of 4 characters is the ident; any other is padded and characters 2 to 6 are
        // taken, so "K1ABCDE" gives "ABCDE".
        point.Ident = field->size() == 4 ? *field : (*field + std::string(7, ' ')).substr(2, 5);
        const size_t first = s.find(',', p + 1);
        const size_t second = first == npos ? npos : s.find(',', first + 1);
        if (second == npos) return std::nullopt;
        size_t end = 0;
        // Latitude follows the second comma after '=', longitude the first comma after the
        // latitude's apostrophe; S and W give negative values.
        if (!ReadTextAngle(s, second + 1, 'S', point.Lat, end)) return std::nullopt;
        const size_t third = s.find(',', end);
        if (third == npos || !ReadTextAngle(s, third + 1, 'W', point.Lon, end)) return std::nullopt;
        return point;
    }
    return std::nullopt;
}

std::optional<FilePlanPoint> ParseXmlPlanLine(std::string_view line) {
    // The ident of an ATCWaypoint line is kept for the WorldPosition line that follows, so their
    // order in the file matters.
    if (Contains(line, "ATCWaypoint id=")) {
        const size_t q1 = line.find('"');
        const size_t q2 = q1 == npos ? npos : line.find('"', q1 + 1);
        if (q2 != npos) Plan.XmlWaypointIdent = std::string(line.substr(q1 + 1, q2 - q1 - 1));
    }
    // The tag is matched in any case; latitude is read after the first '>' and longitude after the
    // first comma behind it.
    if (!Contains(LowerCase(std::string(line)), "worldposition")) return std::nullopt;
    const size_t g = line.find('>');
    if (g == npos) return std::nullopt;
    FilePlanPoint p;
    size_t end = 0;
    if (!ReadXmlAngle(line, g + 1, 'S', p.Lat, end)) return std::nullopt;
    const size_t comma = line.find(',', g + 1);
    if (comma == npos || !ReadXmlAngle(line, comma + 1, 'W', p.Lon, end)) return std::nullopt;
    p.Ident = Padded(Plan.XmlWaypointIdent, 5);
    return p;
}

void xmlPlanFile(std::string_view intext) {
    if (const auto p = ParseXmlPlanLine(intext)) TakeXmlPoint(*p);
}

void ChooseRouteFile(PlanCandidate& c) {
    LogMsg("looking for sbp");
    TakeNewer("", ".sbp", c, 1);
}

void ChooseDriveRootPlan(PlanCandidate& c) {
    if (!Program.LinkConnected || SimFlags.SimIsXPlane) return;
    LogMsg("looking for fs flight plans");
    const std::string& fsPath = Program.FsPath2Windows;
    if (fsPath.size() <= 2 || fsPath.find('\\', 2) == std::string::npos) return;
    if (Plan.NoFsPlansFolder) return;
    const std::string folder = DriveRootPlanFolder();
    if (folder.empty() || !TakeNewer(folder, ".pln", c, 2)) {
        // Latched: once the folder cannot be named or lists no plan, Plan.NoFsPlansFolder skips
        // this search on later calls.
        Plan.NoFsPlansFolder = -1;
        LogMsg("No FS PLANS folder");
    }
}

void ReadRouteFile(PlanCandidate& c) {
    // The current folder's .sbp files compete with what the candidate already holds, without
    // changing Plan.PlanSource.
    TakeNewer("", ".sbp", c, 0);
    // Without a candidate path, or when its file is gone, the simulator's plan is read instead,
    // with the source set to 2.
    if (c.path.empty() || !FileExists(c.path)) {
        Plan.PlanSource = 2;
        ReadSimulatorPlan(c);
        return;
    }
    std::vector<FilePlanPoint> points;
    for (const std::string& line : FileLines(c.path))
        if (auto p = ParseRouteFileLine(line)) points.push_back(*p);
    // The bound is checked before any label or point is added, so a refused file leaves the plan
    // untouched.
    if (!WithinPointBound(c.path, points.size())) return;
    for (const FilePlanPoint& p : points) TakeTextPoint(p);
    PlanLine route;
    for (const FilePlanPoint& p : points) route.vertex(p.Lat, p.Lon);
}

void ReadSimulatorPlan(PlanCandidate& c) {
    const std::string& fsPath = Program.FsPath2;
    if (fsPath.empty()) return;
    const std::string pilots = SubFolder(fsPath, {"pilots"});
    const std::string myFlights = SubFolder(fsPath, {"flights", "myflts"});
    // The myflts folder is searched only when pilots lists no plan, and the drive root only when
    // neither does.
    if (!TakeNewer(pilots, ".pln", c, 0) && !TakeNewer(myFlights, ".pln", c, 0)) {
        const std::string root = DriveRootPlanFolder();
        if (!root.empty()) TakeNewer(root, ".pln", c, 0);
    }
    // Cleared so XML reading from an earlier file does not carry into this one.
    Plan.XmlPlanActive = 0;
    if (c.path.empty() || !FileExists(c.path)) return;
    const std::vector<SimulatorPlanPoint> points = TextPlanPoints(FileLines(c.path));
    if (!WithinPointBound(c.path, points.size())) return;
    for (const SimulatorPlanPoint& p : points) (p.xml ? TakeXmlPoint : TakeTextPoint)(p.point);
    // Closes the current label run, so the labels kept so far are drawn before the route line.
    EndRouteLabels();
    Mygllinewidth(2);
    PlanLine route;
    for (size_t i = 1; i < Plan.PlanWaypoints.size(); ++i)
        route.vertex(Plan.PlanWaypoints[i].Lat, Plan.PlanWaypoints[i].Lon);
}
