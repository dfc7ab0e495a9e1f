// The electrical page, second half: the essential TR area, the batteries, which source feeds
// each AC bus (own generator, external power, APU generator, the other generator), the DC
// distribution, the TRs, the bus labels and the galley shed message.
#include <string>

#include "core/failure_codes.h"
#include "core/sysvar_access.h"
#include "ecam/sd/elec_page.h"
#include "ecam/sd/sd_page.h"

namespace {

// Which AC buses have a source this frame, 0 or 1 each; AcSupply fills it and the DC lines, TR
// figures and bus labels all read it.
struct BusFeed {
    int16_t ac1 = 0;
    int16_t ac2 = 0;
};

// Generator 1 counts as running only when engine 1 is not failed in bit 0 of the fail mask, N1 is
// above 10 and the switch copy still has GEN 1 on.
bool Gen1Running(const ElecSwitches& sw) {
    return (Engines.EngFailMask & 1) == 0 && Engines.Eng1N1 > 10 && sw.gen1 != 0;
}

// A filled triangle; the last glTriangle argument is 1 here.
void Triangle(double x1, double y1, double x2, double y2, double x3, double y3) {
    glTriangle(x1, y1, x2, y2, x3, y3, 1);
}

// Three layouts: the normal one with only the two feed arrows and labels; one shifted 8 down with
// fixed ESS TR and EMER GEN figures when data is invalid or ratManOn is set; and a boxed ESS TR
// with its lines when ESS is fed from AC 2.
void EssentialTrArea(int16_t ratManOn) {
    glWhite();
    const bool essFromAc2 = GetVar("acessfeed") != 0;
    if (!essFromAc2 && SimFlags.DataInvalid2 == 0 && ratManOn == 0) {
        Triangle(-5, 41, -8, 37, -2, 37);
        glTextCenter("ESS TR", -5, 31, 0, 10);
        glLineWidth(2);
        Triangle(17, 15, 21, 18, 21, 12);
        glTextCenter("EMER GEN", 45, 15, 0, 10);
        glLineWidth(2);
    } else if (!essFromAc2) {
        // This shift is undone by the opposite translate at the end of the branch rather than by a
        // push and pop, so any early return added between the two would leave the frame 8 units
        // low.
        glTranslatef(0, -8, 0);
        glWhite();
        glTextCenter("ESS TR", -10, 37, 0, 9);
        glTextCenter("EMER GEN", 45, 37, 0, 9);
        glGreen();
        glText("29", -18, 25, 0, 10);
        glText("30", -18, 15, 0, 10);
        glText("115", 28, 25, 0, 10);
        glText("400", 28, 15, 0, 10);
        glBlue();
        glText("V", -3, 25, 0, 8);
        glText("A", -3, 15, 0, 8);
        glText("V", 48, 25, 0, 8);
        glText("HZ", 48, 15, 0, 8);
        glWhite();
        glBox(-26, 42, 8, 12);
        glBox(23, 42, 67, 12);
        glGreen();
        glABTriangle(0, 46, "u", 0);
        glABTriangle(16, 35, "r", 0);
        glABTriangle(30, 2, "d", 0);
        glTranslatef(0, 8, 0);
    } else {
        glWhite();
        glTextCenter("ESS TR", -10, 31, 0, 9);
        glBlue();
        glTextCenter("  V", -5, 21, 0, 8);
        glTextCenter("  A", -5, 11, 0, 8);
        glGreen();
        glTextCenter("28", -9, 21, 0, 12);
        glTextCenter("30", -9, 11, 0, 12);
        glLineWidth(1);
        glLine(10, 26, 10, -13);
        glLine(-5, 37, -5, 35);
        glLine(-5, 41, -5, 47);
        Triangle(-5, 41, -8, 37, -2, 37);
        glWhite();
        glLine(-27, 36, 14, 36);
        glLine(14, 35, 14, 26);
        glLine(5, 26, 14, 26);
        glLine(5, 26, 5, 5);
        glLine(-27, 5, 5, 5);
        glLine(-27, 5, -27, 36);
        Triangle(17, 15, 21, 18, 21, 12);
    }
}

// Battery current as the plain decimal text ("0" while discharging, ".5" for half an ampere).
std::string BatteryCurrent(double amps) {
    if (amps < 0) return "0";
    // Discharge shows as a plain 0; for other values one leading space in the text is removed so
    // the figure centres on its digits.
    std::string s = NumberText(amps);
    return s.front() == ' ' ? s.substr(1) : s;
}

// n is 1 or 2; it selects the column (-38.1 or 63.2), the volts variable name and the SimFlags
// battery slot, which are indexed 1 and 2.
void Battery(int n) {
    const size_t i = static_cast<size_t>(n);
    const float cx = n == 1 ? -38.1f : 63.2f;
    const std::string volts = "BATT" + std::to_string(n) + "volt";
    glWhite();
    glTextCenter("BAT" + std::to_string(n), n == 1 ? -37 : 64, 104.1f, 0, 10);
    // A switched-off battery shows only its name and OFF, with no figures and no charge arrow.
    if (SimFlags.BattOn[i] == 0) {
        glWhite();
        glTextCenter("OFF", cx, 89.1f, 0, 10);
        return;
    }
    glGreen();
    // Below 23 volts an arrow is drawn toward the battery; d flips its direction so battery 1's
    // points left and battery 2's right.
    if (GetVar(volts) < 23) {
        // Charge arrow pointing at the battery.
        const double d = n == 1 ? -1 : 1;
        glMoveTo(n == 1 ? -6.1 : 30.9, 90.1);
        glLineToR(d * (n == 1 ? 8 : 10), 0);
        glLineToR(0, 4);
        glLineToR(d * 4, -4);
        glLineToR(-d * 4, -4);
        glLineToR(0, 4);
    }
    const int16_t invalid = InvalidMark1();
    glTextCenter(KitText(SaturateToInt16(GetSysVar(volts))), cx, 92.1f, 0, 10, 0, invalid);
    glTextCenter(BatteryCurrent(SimFlags.BattAmps[i]), cx, 80.1f, 0, 10, 0, invalid);
    glBlue();
    glTextCenter("V", cx + 10, 92.1f, 0, 8);
    glTextCenter("A", cx + 10, 80.1f, 0, 8);
}

// Each AC bus from its own generator first, then through the bus tie from external power,
// the APU generator and the other engine's generator.
BusFeed AcSupply(ElecSwitches sw) {
    // Both buses start unfed; with DataInvalid1 set nothing is drawn and both stay unfed.
    BusFeed feed;
    if (SimFlags.DataInvalid1 != 0) return feed;
    const bool inv2 = SimFlags.DataInvalid2 != 0;
    // Without the AC 1 failures the feed line appears and AC 1 counts as fed only when
    // DataInvalid2 is clear; with them AC 1 is fed by a running generator 1 with no line drawn,
    // even under DataInvalid2.
    if (!Ac1Fault()) {
        if (!inv2 && Gen1Running(sw)) {
            glLine(-81, -22, -81, -38);
            feed.ac1 = 1;
        }
    } else if (Gen1Running(sw)) {
        feed.ac1 = 1;
    }
    // Generator 2 is tested inline rather than by a helper, and the AC bus 2 failure number alone
    // keeps AC 2 unfed here.
    if (Ecam.FailureCode != kFailNumAcBus2Fault && !inv2 && sw.gen2 != 0 &&
        (Engines.EngFailMask & 2) == 0 && Engines.Eng2N1 > 10) {
        glLine(102, -22, 102, -38);
        feed.ac2 = 1;
    }
    // This failure also loses the bus tie for this frame.
    if (Ecam.FailureCode == kFailNumAcBus2Fault) sw.bustie = 0;
    // sw is a copy, so clearing bustie above affects only this call; without the tie, or with
    // DataInvalid2, no bus is fed across.
    if (sw.bustie == 0 || inv2) return feed;
    // The two external power flags are ANDed bitwise, so they must share a set bit; external power
    // then fills whichever bus is still unfed.
    if ((SimFlags.extpwravail & SimFlags.extpwron) != 0 && (feed.ac1 == 0 || feed.ac2 == 0)) {
        glLine(56, -48, 56, -40);
        if (feed.ac1 == 0) {
            glLine(-54, -40, 56, -40);
            glLine(-54, -22, -54, -40);
            feed.ac1 = 1;
        }
        if (feed.ac2 == 0) {
            glLine(56, -40, 78, -40);
            glLine(78, -40, 78, -22);
            feed.ac2 = 1;
        }
    }
    // The APU draws its line to AC 1 even under the AC 1 failures, but then AC 1 stays unfed, and
    // the generator 2 cross feed below is skipped for the same failures.
    if (Systems.ApuN > 50 && SimFlags.apugen != 0 && (feed.ac1 == 0 || feed.ac2 == 0)) {
        glLine(0, -49, 0, -40);
        if (feed.ac1 == 0) {
            glLine(-54, -40, 0, -40);
            glLine(-54, -22, -54, -40);
            if (!Ac1Fault()) feed.ac1 = 1;
        }
        if (feed.ac2 == 0) {
            glLine(0, -40, 78, -40);
            glLine(78, -40, 78, -22);
            feed.ac2 = 1;
        }
    }
    if (feed.ac1 == 0 && !Ac1Fault() && Engines.Eng2N1 > 10 && sw.gen2 != 0) {
        Mygllinewidth(2);
        glLine(91, -43, -55, -43);
        glLine(-55, -22, -55, -43);
        feed.ac1 = 1;
    }
    if (feed.ac2 == 0 && Gen1Running(sw)) {
        Mygllinewidth(2);
        glLine(-65, -43, 85, -43);
        glLine(85, -22, 85, -43);
        feed.ac2 = 1;
    }
    return feed;
}

// Draws the TR and DC lines from the bus feed; these checks compare Ecam.AtaCode, not the failure
// number AcSupply uses.
void DcDistribution(const BusFeed& feed) {
    const bool inv2 = SimFlags.DataInvalid2 != 0;
    const int32_t ata = Ecam.AtaCode;
    if (feed.ac1 != 0) {
        if (!Ac1Fault() && !inv2) glLine(-81, 58, -81, 46);
        // The TR 1 line turns amber under DataInvalid2 or the AC 1 failures, and the following
        // green restores the colour for the rest.
        if (inv2 || Ac1Fault()) glamber();
        glLine(-81, 8, -81, -10);
        glGreen();
        if (SimFlags.SystemsPeerValue != 0 && ata != kFailAcBus2Fault && SimFlags.acessfeed == 0)
            glLine(-51, -19, -15, -19);
        if (ata != kFailAcBus1Fault && !inv2) glLine(-61, 67, -3, 67);
        if (ata == kFailAcBus2Fault && !inv2) {
            glLine(84, 67, -3, 67);
            glLine(73, -19, 42, -19);
        }
    }
    if (feed.ac2 != 0) {
        glLine(102, 8, 102, -10);
        glLine(102, 58, 102, 46);
        if (!inv2 && SimFlags.acessfeed != 0) glLine(41, -19, 74, -19);
    }
}

// Draws at the TR 1 column position; Trs moves it under each TR. fed is 0 or 1, so the volts
// figure is battery 1's voltage or 0, and the amps figure 6 or 0.
void TrValues(int16_t fed, bool zeros, bool firstZeroMarked) {
    const int16_t invalid = InvalidMark12();
    fed != 0 ? glGreen() : glamber();
    // A failed bus shows amber zeros whatever fed says; only TR 1 passes firstZeroMarked, so only
    // its volts zero gets the invalid mark.
    if (zeros) {
        glamber();
        glTextCenter("0", 63.2f, 92.1f, 0, 10, 0, firstZeroMarked ? invalid : 0);
        glTextCenter("0", 63.2f, 80.1f, 0, 10, 0, invalid);
    } else {
        const int32_t volts = SaturateToInt16(GetSysVar("BATT1volt")) * fed;
        glTextCenter(KitText(volts), 63.2f, 92.1f, 0, 10, 0, invalid);
        glTextCenter(fed == 1 ? "6" : "0", 63.2f, 80.1f, 0, 10, 0, invalid);
    }
    glBlue();
    glTextCenter("V", 73.2f, 92.1f, 0, 8);
    glTextCenter("A", 73.2f, 80.1f, 0, 8);
}

void Trs(const BusFeed& feed) {
    feed.ac1 != 0 ? glWhite() : glamber();
    glTextCenter("TR 1", -81.5f, 40.9f, 0, 10);
    // The pushed shifts place TrValues' 63.2, 92.1 at -81.8, 27.1 under TR 1 and at 100.2, 27.1
    // under TR 2; the pops keep the shifts from reaching the later labels.
    glPushMatrix();
    glTranslatef(-145, -65, 0);
    TrValues(feed.ac1, Ac1Fault(), true);
    glPopMatrix();
    feed.ac2 != 0 ? glWhite() : glamber();
    glTextCenter("TR 2", 102, 40.3f, 0, 10);
    glPushMatrix();
    glTranslatef(37, -65, 0);
    TrValues(feed.ac2, Ecam.FailureCode == kFailNumAcBus2Fault, false);
    glPopMatrix();
}

// The DC BAT feed line needs both data-invalid flags and ratManOn clear.
void DcBat(int16_t ratManOn) {
    glGreen();
    Mygllinewidth(2);
    if (SimFlags.DataInvalid2 == 0 && ratManOn == 0 && SimFlags.DataInvalid1 == 0)
        glLine(-3, 84, -3, 59);
    glGreen();
    // With both batteries off, an amber XX replaces the DC BAT label and the colour is left green
    // for the callers after it.
    if (SimFlags.BattOn[1] == 0 && SimFlags.BattOn[2] == 0) {
        glamber();
        glTextCenter("  XX  ", 12.9f, 90.1f, 0, 10);
        glGreen();
        return;
    }
    Mygllinewidth(2);
    // Each charge arrow appears only for a battery that is on, has no negative current and valid
    // data; battery 1's tip at -20 points left and battery 2's at 45 points right.
    if (SimFlags.BattOn[1] != 0 && SimFlags.BattAmps[1] >= 0 && SimFlags.DataInvalid1 == 0) {
        glLine(-6, 90.1, -16, 90.1);
        glTriangle(-20, 90.1, -16, 93.1, -16, 87.1, 1);
    }
    if (SimFlags.BattOn[2] != 0 && SimFlags.BattAmps[2] >= 0 && SimFlags.DataInvalid1 == 0) {
        glLine(31, 90.1, 41, 90.1);
        glTriangle(45, 90.1, 41, 93.1, 41, 87.1, 1);
    }
    if (SimFlags.DataInvalid2 != 0 || ratManOn != 0) glamber();
    glTextCenter("DC BAT", 12.9f, 90.1f, 0, 10, 0, InvalidMark1());
}

// The DC labels follow the bus feed, while AC 2 follows only the failure number and DataInvalid2,
// so AC 2 can show green with its bus unfed.
void BusLabels(const BusFeed& feed, int16_t ratManOn) {
    const int16_t invalid = InvalidMark1();
    const bool inv2 = SimFlags.DataInvalid2 != 0;
    glGreen();
    glTextCenter("DC ESS", 11.2f, 53, 0, 10, 0, invalid);
    const bool dc1Amber = feed.ac1 == 0 || inv2;
    dc1Amber ? glamber() : glGreen();
    glTextCenter("DC 1", -81.5f, 64, 0, 10, 0, invalid);
    (dc1Amber || Ac1Fault()) ? glamber() : glGreen();
    glTextCenter("AC 1", -80.9f, -15.9f, 0, 10, 0, invalid);
    // AC ESS is amber only when neither bus is fed and neither DataInvalid2 nor ratManOn is set.
    const bool essGreen = (feed.ac1 | feed.ac2) != 0 || inv2 || ratManOn != 0;
    essGreen ? glGreen() : glamber();
    glTextCenter("AC ESS", 13.5f, -20, 0, 10, 0, invalid);
    (feed.ac2 == 0 || inv2) ? glamber() : glGreen();
    glTextCenter("DC 2", 102.6f, 64, 0, 10, 0, invalid);
    (Ecam.FailureCode == kFailNumAcBus2Fault || inv2) ? glamber() : glGreen();
    glTextCenter("AC 2", 100.8f, -15.9f, 0, 10, 0, invalid);
}

// Reads the raw generator variables, not the ElecSwitches copy, so a generator that is off only in
// the copy does not show this message.
void GalleyShed() {
    if (GetVar("galley") == 0 || GetVar("idg2disconnect") != 0 || GetVar("gen1") == 0 ||
        GetVar("gen2") == 0) {
        glamber();
        glTextCenter("GALLEY SHED", 10, -126, 0, 10);
    }
}

}  // namespace

// Order matters: AcSupply draws the AC lines and returns the feed that DcDistribution, Trs and
// BusLabels then read.
void DrawElecBusNetwork(int16_t ratManOn, ElecSwitches sw) {
    EssentialTrArea(ratManOn);
    Battery(1);
    Battery(2);
    glWhite();
    Mygllinewidth(2);
    glGreen();
    const BusFeed feed = AcSupply(sw);
    DcDistribution(feed);
    Trs(feed);
    DcBat(ratManOn);
    BusLabels(feed, ratManOn);
    GalleyShed();
    // This pop balances the push made by the generator half, so the function must run after that
    // half and only once per frame.
    glPopMatrix();  // the body frame of the generator half
}
