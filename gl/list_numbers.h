#pragma once
// Numbers of the OpenGL display lists. A number is the whole interface between the
// procedure that compiles a list and every procedure that calls it. The lists share one
// number space with the outline-font glyph lists; the numbered lists compiled after the
// fonts replace a few glyphs on purpose (the "x", "_" and traffic symbols).
#include <GL/gl.h>

#include "gl/arcs.h"
#include "gl/map_labels.h"

namespace ListId {

// Screen clear and glyph replacements.
inline constexpr GLuint ClearScreen = 1;
inline constexpr GLuint GlyphCrossFilled = 1120;   // "x" of the display font, filled pass
inline constexpr GLuint GlyphCrossLines = 1620;    // "x" of the display font, line pass
inline constexpr GLuint GlyphUnderFilled = 1095;   // "_" of the display font, filled pass
inline constexpr GLuint GlyphUnderLines = 1595;    // "_" of the display font, line pass
inline constexpr GLuint GlyphBarsFilled = 1112;    // "p" of the display font (wheel page)
inline constexpr GLuint AllTrafficSymbols = 1700;  // calls TrafficSymbolFirst..Last
inline constexpr GLuint TrafficSymbolFirst = 1701;
inline constexpr GLuint TrafficSymbolLast = 1800;

// Navigation-display map symbols, chosen by the label kind of a map label.
inline constexpr GLuint RouteColour = 70;
inline constexpr GLuint NavTriangle = 80;               // kinds 0 and 3
inline constexpr GLuint NavTickedCircle = 81;           // kind 1
inline constexpr GLuint NavCircle = 82;                 // kind 2
inline constexpr GLuint NavWideCircle = 84;             // kind 4
inline constexpr GLuint NavSmallCircle = 85;            // kind 5
inline constexpr GLuint NavDiamond = 86;                // kinds 11, 20, 21, 22
inline constexpr GLuint NavNoSymbol = 87;               // kind 7: never compiled
inline constexpr GLuint NavLargeCircle = 184;           // kind 9
inline constexpr GLuint NavSpokes = 185;                // kind 6
inline constexpr GLuint NavDashedCircle = 183;          // kind 13
inline constexpr GLuint MagVarBack = kPlanUprightList;  // compiled by the navaid loader
inline constexpr GLuint MagVarForward = kPlanForwardList;
inline constexpr GLuint MapUpright = kMapUprightList;
inline constexpr GLuint MapForward = kMapForwardList;
inline constexpr GLuint MapSymbolScale = kMapScaleList;
inline constexpr GLuint IlsCourseLines = 94;
inline constexpr GLuint NavaidGroupFirst = 95;  // 95..98, one per EFIS option bit
inline constexpr GLuint NavaidGroupLast = 98;
inline constexpr GLuint FlightPlanRoute = 99;
// The route list in pieces while its labels are drawn in batches: what the route draws
// between its runs of labels, in order.
inline constexpr GLuint RouteSegmentFirst = 20000;
inline constexpr GLuint RouteSegmentCount = 4096;

// PFD attitude.
inline constexpr GLuint PfdSkyBeyondLadder = 100;
inline constexpr GLuint PfdHorizonLadder = 101;
inline constexpr GLuint PfdYellowPointer = 102;
inline constexpr GLuint PfdEmpty = 104;
inline constexpr GLuint PfdSkyColour = 105;
inline constexpr GLuint PfdAttitudeMask = 106;
inline constexpr GLuint PfdSimpleLadder = 107;
inline constexpr GLuint PfdBankScale = 108;
inline constexpr GLuint PfdGroundBeyondLadder = 109;

// PFD flight mode annunciator, heading, altitude, speed and vertical speed.
inline constexpr GLuint FmaDividers = 119;
inline constexpr GLuint FmaDividersNarrow = 219;
inline constexpr GLuint FmaBoxColumn1 = 121;
inline constexpr GLuint FmaBoxColumn3 = 122;
inline constexpr GLuint FmaBoxColumn2 = 123;
inline constexpr GLuint HdgBackground = 201;
inline constexpr GLuint HdgTicks = 202;
inline constexpr GLuint HdgPointer = 203;
inline constexpr GLuint HdgDiamond = 204;
inline constexpr GLuint AltScale = 301;
inline constexpr GLuint AltReadoutBox = 302;
inline constexpr GLuint AltScaleFromZero = 306;
inline constexpr GLuint SpeedScale = 401;
inline constexpr GLuint VsBackground = 501;
inline constexpr GLuint VsMarks = 503;
inline constexpr GLuint VsDarkBand = 13501;
inline constexpr GLuint PfdGlideDots = 13001;  // compiled by the attitude display
inline constexpr GLuint PfdLocalizerDots = 13002;

// Standby instruments.
inline constexpr GLuint StbyAltimeterDial = 700;
inline constexpr GLuint StbySpeedPointer = 702;
inline constexpr GLuint StbySpeedHub = 710;
inline constexpr GLuint StbySpeedDial = 711;
inline constexpr GLuint RmiNeedle1 = 761;
inline constexpr GLuint RmiNeedle2 = 762;
inline constexpr GLuint RmiCard = 4003;
inline constexpr GLuint RmiIndexMarks = 4004;
inline constexpr GLuint GlassEffect = 8201;

// ECAM dials, frames and captions.
inline constexpr GLuint N1DialFace = 2001;
inline constexpr GLuint EgtDialFrame = 2002;
inline constexpr GLuint EgtDialBand = 2004;
inline constexpr GLuint EwdCaptionColumn = 2006;
inline constexpr GLuint ArcGaugeFrame = 2008;
inline constexpr GLuint CruiseCaptions = 2009;
inline constexpr GLuint AmberDialArc = 2011;
inline constexpr GLuint EgtDialFrameAmber = 2012;
inline constexpr GLuint EprDialFace = 2017;
inline constexpr GLuint CondCaptions = 2019;
inline constexpr GLuint FlightControlFrame = 2101;
inline constexpr GLuint CabinThreeZones = 2200;
inline constexpr GLuint CabinShort = 2202;
inline constexpr GLuint CabinLong = 2203;

// Navigation display roses, arcs, frames and captions.
inline constexpr GLuint NdArcMask = 90;
inline constexpr GLuint NdEmpty = 2999;
inline constexpr GLuint NdRoseMarks = 3001;
inline constexpr GLuint NdRoseCard = 3002;
inline constexpr GLuint NdArcTicks = 3100;
inline constexpr GLuint NdArcLabels = 3101;
inline constexpr GLuint NdArcFrame = 3102;
inline constexpr GLuint NdArcAircraft = 3333;
inline constexpr GLuint NdSpeedCaptions = 3400;
inline constexpr GLuint NdInfoNothing = 3401;  // called, never compiled
inline constexpr GLuint NdRoseCardFailed = 13101;
inline constexpr GLuint NdArcFrameFailed = 13102;
inline constexpr GLuint NdTrackDiamondArc = 213;  // compiled each frame by the ND
inline constexpr GLuint NdTrackDiamondRose = 2013;
inline constexpr GLuint NdTrafficOverlay = 2100;

// Navigation display pointers and marks.
inline constexpr GLuint NdCoursePointer = 3003;
inline constexpr GLuint NdDeviationBar = 3004;
inline constexpr GLuint NdGlideScale = 3005;
inline constexpr GLuint NdHeadingBugRose = 3008;
inline constexpr GLuint NdCourseWithDots = 3009;
inline constexpr GLuint NdHeadingBugArc = 3010;
inline constexpr GLuint NdTargetArc = 3011;
inline constexpr GLuint NdWindArrow = 3012;
inline constexpr GLuint NdTargetRose = 3015;
inline constexpr GLuint NdCourseWithDotsBlue = 3017;
inline constexpr GLuint NdBearing1Vor = 3021;
inline constexpr GLuint NdBearing2Vor = 3022;
inline constexpr GLuint NdBearing1Adf = 3023;
inline constexpr GLuint NdBearing2Adf = 3024;
inline constexpr GLuint NdArcBearing1Adf = 3103;
inline constexpr GLuint NdArcBearing1Vor = 3104;
inline constexpr GLuint NdArcBearing2Adf = 3106;
inline constexpr GLuint NdArcBearing2Vor = 3107;

// Lists of other builders. "Lazy": compiled when glIsList finds the number empty (the
// rebuild empties 6000..6099, 6300 and 7700..7799 so they are compiled again). "Each
// use": compiled again every time their only user draws.
inline constexpr GLuint UnitDisc = kDiscList;  // lazy, kept for the whole run
inline constexpr GLuint StbyLazyFirst = 6000;  // 6000..6099, classic standby shading
inline constexpr GLuint StbyLazyCount = 100;
inline constexpr GLuint StbyShadingFirst = 6012;  // 6012..6016, lazy
inline constexpr GLuint StbyShadingLast = 6016;
inline constexpr GLuint StbyHorizonPointers = 8113;  // each use
inline constexpr GLuint StbyAircraftSymbol = 6033;   // lazy
inline constexpr GLuint ControlsPanel = 6300;        // 6300..6309, rebuilt when 6300 is missing
inline constexpr GLuint ControlsPanelLast = 6309;
inline constexpr GLuint IsisLazyFirst = 7700;  // 7700..7799, integrated standby
inline constexpr GLuint IsisLazyCount = 100;
inline constexpr GLuint IsisLast = 7704;       // 7700..7704, lazy
inline constexpr GLuint OnScreenMenu = 7040;   // compiled and executed in one pass
inline constexpr GLuint SdSymbolsFirst = 803;  // 803..806; 803 to 805 lazy, 806 each use
inline constexpr GLuint SdSymbolsLast = 806;
inline constexpr GLuint SdFlightControlPointers = 807;  // 807, 808: each use
inline constexpr GLuint SdFlightControlPointers2 = 808;
inline constexpr GLuint BezelImage = 5001;    // compiled by the bezel loader
inline constexpr GLuint WeatherImage = 5002;  // compiled by the weather-image loader
inline constexpr GLuint RadarSweep = 5020;    // 5020, 5021: lazy
inline constexpr GLuint RadarMask = 5021;
inline constexpr GLuint RunwayOutlines3d = 3223;  // lazy; the navaid loader empties it
inline constexpr GLuint TerrainBandFirst = 8300;  // 8300..8500, one colour per height band
inline constexpr GLuint TerrainBandLast = 8500;
inline constexpr GLuint TerrainAllTiles = 8888;  // calls the tiles 8900..9000
inline constexpr GLuint TerrainTileFirst = 8900;
inline constexpr GLuint TerrainTileLast = 9000;
inline constexpr GLuint StormCells = 18882;  // compiled once when the storms start

// The glyph list bases (1000, 1300, 1500, 1800, 4100, 4600) are those of the text kit.

}  // namespace ListId
