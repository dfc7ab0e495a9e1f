#pragma once
// Core and drawing-kit services the frame calls: the merged core headers, and declarations
// (as documented) of those whose own headers are still to be merged in.
#include <cstdint>
#include <string>

#include "core/convert.h"
#include "core/file_helpers.h"
#include "core/layout_file.h"
#include "core/log.h"
#include "core/number_parse.h"
#include "core/settings_file.h"
#include "core/settings_writer.h"
#include "core/state/type_data.h"
#include "core/type_file.h"

// Maths.
float HdgDiff(float a, float b);
double CalcBearing(double lat1, double lon1, double lat2, double lon2);
double CalcDistance(double lat1, double lon1, double lat2, double lon2);
void PosFromBrgDist(double& lat, double& lon, double brg, double dist);
double MySin(double a);
double MyCos(double a);

// Folders and the system-variable layer.
void getFSPath();
void SimWriteI(int32_t offset, int32_t value);

// Drawing kit.
void Relist();
void ScissorReSet();
void LoadTextureFile();
void DoBitmap(int16_t n);
void doBitmapXY(double x, double y, double f);
void DoDimmer(int16_t n);
void Mygllinewidth(double w);
void glWhite();
void glBlue();
void glRed();
void glText(const std::string& text, double x, double y, double z, double scale, int black,
            int isFail);
