/*
 * Reads a mount table line by line and keeps only the entries with a listed SMB or NFS type. For
 * each one it decodes the table's octal escapes in the source and the mount point, then splits the
 * source into a server and a share path separated by backslashes. MountedNetworkShares feeds it
 * /proc/mounts, and HostName asks the system for the computer's name.
 */
#include "platform/network_shares.h"

#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

// Types must match exactly; other network file systems are not reported.
const std::set<std::string> kNetworkTypes = {"cifs", "smb3", "smbfs", "nfs", "nfs4"};

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

std::string DecodeOctalEscapes(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // Only a backslash followed by three octal digits is decoded, so "\040" gives 0*64+4*8+0 =
        // 32, a blank; a shorter escape is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) &&
            IsOctal(field[i + 2]) && IsOctal(field[i + 3])) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::string Backslashed(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// "//server/share/dir" (SMB) or "server:/export/dir" (NFS) into server and share name.
bool SplitSource(const std::string& source, NetworkShare& share) {
    std::string rest;
    // "//srv/data/x" gives server "srv" and name "data\x"; "srv:/export/x" gives "srv" and
    // "export\x".
    if (source.rfind("//", 0) == 0) {
        const size_t slash = source.find('/', 2);
        if (slash == std::string::npos) return false;
        share.server = source.substr(2, slash - 2);
        rest = source.substr(slash + 1);
    } else {
        const size_t colon = source.find(":/");
        if (colon == std::string::npos) return false;
        share.server = source.substr(0, colon);
        rest = source.substr(colon + 2);
    }
    share.name = Backslashed(rest);
    // A source without a server, or with nothing after it such as "//srv/", is skipped.
    return !share.server.empty() && !share.name.empty();
}

}  // namespace

std::vector<NetworkShare> ParseNetworkShares(const std::string& mountTable) {
    std::vector<NetworkShare> shares;
    std::istringstream lines(mountTable);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string source, mountPoint, type;
        // Lines with fewer than three fields are skipped, and any fields after the type are
        // ignored.
        if (!(fields >> source >> mountPoint >> type) || !kNetworkTypes.count(type)) continue;
        NetworkShare share;
        share.mountPoint = DecodeOctalEscapes(mountPoint);
        if (SplitSource(DecodeOctalEscapes(source), share)) shares.push_back(share);
    }
    return shares;
}

std::vector<NetworkShare> MountedNetworkShares() {
    std::ifstream in("/proc/mounts");
    std::ostringstream text;
    // A file that cannot be read leaves the text empty, which yields an empty list.
    text << in.rdbuf();
    return ParseNetworkShares(text.str());
}

std::string HostName() {
    char name[256] = {};
    // One byte is held back so the buffer stays terminated even when the name fills it.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}
