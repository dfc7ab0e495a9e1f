#pragma once
// This computer's name and the network shares it has mounted, from the system's mount
// table: a folder on such a share is reachable by other computers under the share's name.
#include <string>
#include <vector>

struct NetworkShare {
    std::string server;      // computer that serves the share
    std::string name;        // share name, and the folder below it, separated by "\"
    std::string mountPoint;  // local folder where the share is mounted
};

// The network file systems (SMB and NFS) of a mount table in the format of /proc/mounts,
// in its order. Octal escapes of the table ("\040" for a blank) are decoded.
std::vector<NetworkShare> ParseNetworkShares(const std::string& mountTable);
// The shares of the running system's mount table; none when it cannot be read.
std::vector<NetworkShare> MountedNetworkShares();
// This computer's host name; empty when the system does not give one.
std::string HostName();
