#pragma once
// Core and drawing-kit services the frame calls, declared as documented until their own
// headers are merged in; this file then becomes includes of those headers.
#include <cstdint>
#include <string>

// Files and log.
bool FileExists(const std::string& path);
void SafeFileCopy(const std::string& from, const std::string& to);
void LogMsg(const std::string& text, int16_t force);

// Maths.
float HdgDiff(float a, float b);
double CalcBearing(double lat1, double lon1, double lat2, double lon2);
double CalcDistance(double lat1, double lon1, double lat2, double lon2);
void PosFromBrgDist(double& lat, double& lon, double brg, double dist);
double MySin(double a);
double MyCos(double a);

// Settings, layout and type file.
void DoIni();
void SaveIni();
void doType();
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

// Text to number and rounding (halves to the even neighbour).
double Val(const std::string& text);
int16_t RoundToInt16(double v);
int32_t RoundToInt32(double v);
void SaveLayoutRecord(const std::string& path);
