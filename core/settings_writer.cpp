/*
 * Builds the whole settings file from a fixed layout and hands it to the file helpers to replace
 * the old file. SettingsFileText walks kLayout in order. It turns "#build" into the build line and
 * wraps each "; " remark into indented pieces with IniRemark. It completes each "Name=" item with
 * the value from the settings key table through KeyLine, and copies any other item (section
 * headers, blank lines) as it stands. SaveIni only joins the finished text to the file name, so
 * the file's order and remarks come entirely from kLayout.
 */
#include "core/settings_writer.h"

#include "core/build_number.h"
#include "core/file_helpers.h"
#include "core/log.h"
#include "core/settings_file.h"
#include "core/settings_keys.h"

namespace {

// The file, item by item: a "=" line names a key by its written name ("Title="), "; text"
// is a remark, anything else is written as it stands.
const char* const kLayout[] = {
    "[Corvale Lumenfold INI file]",
    "#build",
    "",
    "[Display]",
    "Title=",
    "; Enables/Disables Title Bar.",
    "WindowName=",
    "; You can set the name in the Title Bar here.",
    "Topmost=",
    "; Will set the LMFD program on top of any other window.",
    "FSWindow=",
    "NoFrame=",
    "SecondaryDisplay=",
    "SecondaryDisplayY=",
    "; Will Save Secondary Display X-Offset Information",
    "",
    "[OpenGL]",
    "",
    "Quality=",
    "; When set to Hi, the display quality is higher, enabling font and line smoothing",
    "Font=",
    "; For Backwards compatibility only.",
    "FontFactor=",
    "; Defines the font factor, 1.1 would be 10% larger",
    "NavFontFactor=",
    "; Defines the font size on the ND display",
    "FontQuality=",
    "; From 0 to 100%, where 0 is fastest display, 100 highest quality",
    "Benchmark=",
    "; Runs the Benchmark test on startup (if not connected)",
    "DemoFlight=",
    "FontSmoothViaLines=",
    "FontSmoothViaPolygons=",
    "; The fonts can be smoothed by drawing lines around them or trying to smooth the "
    "polygons, this depends on your graphics driver",
    "BitmapSmooth=",
    "; If your graphics driver allows it, the bitmaps can be smoothed",
    "AllowDimming=",
    "; If your graphics driver allows it, the display is dimmed depend on the ElecOff setting "
    "in Offset 0x510",
    "",
    "[Network]",
    "",
    "Type=",
    "; Sets the Aircraft Configuration file, set it to CDU if you want to control it from "
    "there, otherwise reference a file, such as A320200 for A320200.TXT",
    "FMCExclusive=",
    "; If the FMC is detected at any time, it will exclusively load the FMC flight plan and "
    "never SBP or FS Flight Plans",
    "",
    "[User]",
    "",
    "Log=",
    "; Error and access logs are saved to LUMVEX.LOG",
    "UseTimer=",
    "; This will slow down the Lumenfold and give more processor time to other programs",
    "UseTimerFPS=",
    "; *Approximate target FPS for the UseTimer option",
    "ShowControls=",
    "; Allows you to display the flight controls and other information on the ECAM display",
    "; Note: This option is Obsolete if OldECAMPage is Off",
    "ControlsActive=",
    "; Allows you show FMST Controls on all pages",
    "Overview=",
    "; Will display current settings on the ND after starting up",
    "Kgs=",
    "; When no MCDU is active, you can set KGS/LBS here",
    "EPR=",
    "; Displays EPR instead of N1 in the ECAM",
    "ShowThrottleGate=",
    "; Displays selected Throttle Gate in ECAM",
    "HideFreeze=",
    "; Does not display Flight Freeze/ Freeze when active",
    "LockDisplays=",
    "Framed=",
    "FrameFile=",
    "; Will draw the frame referenced in 'Framefile' around the instruments",
    "MinIAS=",
    "; Minimum IAS to be displayed on the Speed Tape",
    "AllowPowerOff=",
    "; When On, Alt+Q (or a companion's quit with shutdown) also powers the computer off after "
    "the program ends; Off by default",
    "LowerECAMActive=",
    "; If set to On, the upper display will only show the main engine page and no flaps gauge.",
    "LowerECAMF3=",
    "; This will display the lower ECAM on the F3 Page",
    "NewFuelSystem=",
    "; A320neo fuel system, will switch tanks and jet pumps. Please make sure your flight "
    "model has two fuel tank selectors.",
    "StartElecOff=",
    "StartElecSingle=",
    "StartElecAvionics=",
    "; This will switch off the displays until either a key is pressed or the offset 0X510 is "
    "cleared",
    "; It can also check the Avionics Flag within FS and enable the instruments one after the "
    "other ",
    "DisableVSI=",
    "; Disables the vertical speed indicator",
    "StbyUsesCaptQNH=",
    "; Standby Altitude uses Captain side QNH",
    "HideAltDiscr=",
    "; Hides Alt Discrepancy Message",
    "TCASRange=",
    "TCASAltRange=",
    "; Sets at which distance (NM) and altitude (feet difference) other aircraft are shown "
    "when TCAS is active",
    "TCASTimeout=",
    "; Sets the timeout for the reading of all aircraft data for TCAS, might have to be set "
    "higher on very slow systems",
    "TCASAlertAltDiff=",
    "TCASAlertNM=",
    "TCASAlertSound=",
    "TCASWarnNM=",
    "TCASWarnSound=",
    "UseqoRudder=",
    "; This forces the Lumenfold to use FBW generated Rudder Data",
    "IPT=",
    "; With these parameters you can control the warning sounds in qoSounds and the threshold "
    "for TCAS warnings and alerts",
    "NDMessages=",
    "; Setting this to on will display MODE CHANGE and RANGE CHANGE in the ND (older Airbus "
    "option)",
    "NoFWDCargo=",
    "; Will remove FWD Cargo from COND page",
    "Horizon=",
    "Sky=",
    "; Controls the colours of the artificial horizon (red/brown/green) for the lower part "
    "and (light/dark) for the lower part",
    "Magenta=",
    "SkyRGB=",
    "HorRGB=",
    "StdBySkyRGB=",
    "StdByHorRGB=",
    "; You can set your own (R)ed (G)reen (B)lue components for the horizon, e.g. 0000FF is "
    "full blue, 88FF00 is part Red and full Green",
    "ISISMode=",
    "; Enables the Intergrated Standby Instrument System (replacing the other instruments)",
    "DH=",
    "; Controls the colours ",
    "CoPilot=",
    "; Set Copilot=On if you want the Lumenfold to display the first officer instruments",
    "AirportsAlways=",
    "; Will display airports at any ND range",
    "NoETP=",
    "; Allows/removes Equi Time Point",
    "CrewOxy=",
    "; Forces Crew Oxygen On",
    "HideECAMPage=",
    "; Hides selected ECAM Page info",
    "LeverSound=",
    "; Will fire a chime on qoSounds when the gate is not in CLB or IDLE depending on phase",
    "ShowRadar=",
    "ShowSweep=",
    "; Shows/Hides Radar Sweep",
    "RefBankClean=",
    "RefBankFlaps=",
    "; Autopilot reference bank during turns when clean or when flaps are set",
    "OldECAMPage=",
    "; A320 ECAM page uses old and not new layout (default off)",
    "ShowChrono=",
    "ChronoX1=",
    "ChronoY1=",
    "ChronoZ1=",
    "ChronoX2=",
    "ChronoY2=",
    "ChronoZ2=",
    "ChronoX3=",
    "ChronoY3=",
    "ChronoZ3=",
    "; Shows/Hides and positions Chronometer on Lower ECAM",
    "; X/Y position can be checked by pressing 'C', the mouse position is saved to the "
    "clipboard and can be pasted into a text file with Ctrl-V",
    "; Z position is a factor, and 2 would mean the display is twice as big",
    "RmiDmeY=",
    "RmiDmeX=",
    "RmiDmeZ=",
    "; Position of the RMI DME indicator, can be changed with Tab and then Shift-Alt Cursor "
    "Keys",
    "Rotate=",
    "; Allows rotation of all displays (Left/Right/No)",
    "",
    "[Messages]",
    "AllowSysMessages=",
    "; Allows qoSystems Message and Status Page generation",
    "",
    "[Terrain]",
    "Terrain=",
    "; Enables/Disables EGPWS/Terrain display",
    "TerrMode=",
    "TerrColour=",
    "Terr3D=",
    "TerrSize=",
    "TerrSmooth=",
    "",
    "[Menu]",
    "MenuX=",
    "MenuY=",
    "MenuZ=",
    "",
    "[Paths]",
    "PathMap=",
    "; Windows folders mapped to local ones, e.g. c:\\fs9 > /srv/fs9",
    "; Separate several pairs with |",
    "",
};

// Completes one "Name=" item; the caller passes only items that are non-empty and end in '=', so
// cutting the last character is safe.
std::string KeyLine(const std::string& item) {
    // The written name is the item without its '=': "Title=" looks up "Title".
    std::string name = item.substr(0, item.size() - 1);
    const SettingsKey* key = FindWrittenKey(name);
    // A name the key table does not know still gets its line, with nothing after '='. For example
    // "Foo=" is written as "Foo=", while a known key such as "Title" gets "Title=" followed by its
    // WrittenValue.
    return item + (key ? WrittenValue(*key) : "");
}

}  // namespace

// Splits remark text into lines, each led by 30 blanks and "/ ". The do-while gives an empty text
// one line with nothing after "/ ".
std::vector<std::string> IniRemark(std::string ttx) {
    std::vector<std::string> lines;
    do {
        while (!ttx.empty() && ttx.back() == ' ') ttx.pop_back();
        std::string piece;
        // Text of 20 characters or fewer goes on one line whole. Longer text is cut at blanks.
        if (ttx.size() > 20) {
            // The added blank lets the last word be found as a word. Without it the loop would
            // stop before that word and keep it for another round.
            ttx += ' ';
            size_t blank;
            // Words are taken whole while the piece is still 30 characters or fewer, so a piece
            // can pass 30 by its last word. A word with no blank is never split. For example,
            // "Runs the Benchmark test on startup (if not connected)" (53 characters) takes words
            // up to "startup ", which makes the piece 35 characters, and the loop stops. The rest,
            // "(if not connected)" (18 characters), becomes a second line in the next round.
            while ((blank = ttx.find(' ')) != std::string::npos && piece.size() <= 30) {
                piece += ttx.substr(0, blank + 1);
                ttx.erase(0, blank + 1);
            }
        } else {
            // Short text takes the whole rest, which also ends the do-while.
            piece = ttx;
            ttx.clear();
        }
        // A piece cut at blanks keeps its trailing blank, so such lines end with a space.
        lines.push_back(std::string(30, ' ') + "/ " + piece);
    } while (!ttx.empty());
    return lines;
}

// Builds the text in kLayout order, ending every line with CR LF.
std::string SettingsFileText() {
    std::string out;
    auto line = [&](const std::string& l) { out += l + "\r\n"; };
    // Each item is copied into a std::string so it can be compared and cut. The layout itself
    // stays a table of C strings.
    for (const std::string item : kLayout) {
        // "#build" is a marker, not a line of the file: it becomes "Build#" followed by the
        // current build number.
        if (item == "#build")
            line("Build#" + std::to_string(BuildNumber));
        else if (item.rfind("; ", 0) == 0)
            for (const std::string& r : IniRemark(item.substr(2))) line(r);
        else if (!item.empty() && item.back() == '=')
            line(KeyLine(item));
        else
            line(item);
    }
    return out;
}

// The text is built completely before the file is touched, so an error while building it cannot
// leave a half-written settings file.
bool SaveIni() {
    std::string text = SettingsFileText();
    // The result of the atomic replacement is returned as it is, with "opfd.ini" as the temporary
    // name.
    return ReplaceFileAtomically(SettingsFileName(), text, "opfd.ini");
}
