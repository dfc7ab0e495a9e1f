#pragma once
// Core and drawing-kit services the frame calls: the merged headers, and declarations (as
// documented) of the core services whose own headers are still to be merged in.
#include <cstdint>
#include <string>

#include "core/convert.h"
#include "core/deferred_hooks.h"
#include "core/file_helpers.h"
#include "core/layout_file.h"
#include "core/log.h"
#include "core/number_parse.h"
#include "core/settings_file.h"
#include "core/settings_writer.h"
#include "core/state/type_data.h"
#include "core/type_file.h"
#include "gl/kit.h"

// Maths.
float HdgDiff(float a, float b);
double CalcBearing(double lat1, double lon1, double lat2, double lon2);
double CalcDistance(double lat1, double lon1, double lat2, double lon2);
void PosFromBrgDist(double& lat, double& lon, double brg, double dist);

// Folders and the system-variable layer.
void getFSPath();
void SimWriteI(int32_t offset, int32_t value);
