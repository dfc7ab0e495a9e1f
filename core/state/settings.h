#pragma once
// One variable per key of the settings file "lumvex.ini".
#include <cstdint>
#include <string>

struct SettingsRecord {
    bool Log = false;  // append events to the log file

    // Key "PathMap": folders of the Windows machines mapped to local folders. Pairs of
    // "<Windows folder> > <local folder>" separated by "|", for example
    //   PathMap=c:\fs9 > /srv/fs9 | \\cockpit1\qo > /mnt/cockpit1/qo
    // A drive path ("c:\...") or a UNC path ("\\server\share\...") that arrives from the
    // simulator or a companion program is used only through this table.
    std::string PathMap;
};

extern SettingsRecord Settings;
