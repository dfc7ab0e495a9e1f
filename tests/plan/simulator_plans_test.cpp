// The readers of route files and of the simulator's text and XML plans, line by line.
#include "plan/simulator_plans.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "core/state/plan_state.h"

// The ident is cut or blank-padded to five characters. A comment line, a first field other than 1,
// a missing trailing colon, an empty line and a bare "1:" all give no point.
TEST(RouteFileLine, TakesFiveCharactersOfTheIdentAndTheDecimalPosition) {
    const auto p = ParseRouteFileLine("1:ABCDEF:52.5:-1.25:");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Ident, "ABCDE");
    EXPECT_EQ(p->Lat, 52.5);
    EXPECT_EQ(p->Lon, -1.25);
    EXPECT_EQ(ParseRouteFileLine("1:AB:1:2:")->Ident, "AB   ");
    for (const char* other : {"; comment", "12:ABC:1:2:", "1:ABC:1:2", "", "1:"})
        EXPECT_FALSE(ParseRouteFileLine(other)) << other;
}

TEST(TextPlanLine, ShortAndLongLayoutsGiveTheSamePoint) {
    bool longLayout = false;
    // The latitude is 40 + 38.39 / 60 ≈ 40.63983, and the W prefix makes the longitude negative:
    // −(73 + 46.72 / 60) ≈ −73.77867.
    const auto shortForm =
        ParseTextPlanLine("waypoint.0=KJFK, A, N40* 38.39', W73* 46.72', +000013.00,", longLayout);
    ASSERT_TRUE(shortForm);
    EXPECT_FALSE(longLayout);
    EXPECT_EQ(shortForm->Ident, "KJFK");
    EXPECT_NEAR(shortForm->Lat, 40.6398, 1e-4);
    EXPECT_NEAR(shortForm->Lon, -73.7787, 1e-4);

    const auto longForm = ParseTextPlanLine(
        "waypoint.0=, KJFK, , KJFK, A, N40* 38.39', W73* 46.72', +000013.00,", longLayout);
    ASSERT_TRUE(longForm);
    EXPECT_TRUE(longLayout) << "an empty first field switches the file to the long layout";
    EXPECT_EQ(longForm->Ident, "KJFK ");
    EXPECT_NEAR(longForm->Lat, shortForm->Lat, 1e-9);
    EXPECT_NEAR(longForm->Lon, shortForm->Lon, 1e-9);

    // longLayout is passed by reference and stays true from the line before, so this line is read
    // in the long layout even though its first field "K6" is not empty. The ident comes from the
    // CRI field and is padded to five.
    const auto next = ParseTextPlanLine(
        "waypoint.1=K6, CRI, , CRI, V, N40* 37.49', W73* 49.42', +000000.00,", longLayout);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Ident, "CRI  ");
    EXPECT_NEAR(next->Lat, 40 + 37.49 / 60, 1e-9);
}

TEST(TextPlanLine, TheDegreeSignMayReplaceTheStar) {
    // The degree sign is tried both as its two UTF-8 bytes and as the single Latin-1 byte.
    for (const char* sign : {"\xC2\xB0", "\xB0"}) {
        bool longLayout = false;
        const std::string line = std::string("waypoint.2=EGLL, A, S51") + sign + " 28.65', E0" +
                                 sign + " 27.68', +000083.00,";
        const auto p = ParseTextPlanLine(line, longLayout);
        ASSERT_TRUE(p) << line;
        // S and E give −(51 + 28.65 / 60) and +27.68 / 60 ≈ 0.46133.
        EXPECT_NEAR(p->Lat, -(51 + 28.65 / 60), 1e-9);
        EXPECT_NEAR(p->Lon, 27.68 / 60, 1e-9);
    }
}

TEST(XmlPlanLine, ReadsDegreesMinutesAndSecondsAfterTheWaypointIdent) {
    Plan = {};
    // The ATCWaypoint line gives no point, but its ident is used by the WorldPosition lines that
    // follow it.
    EXPECT_FALSE(ParseXmlPlanLine("<ATCWaypoint id=\"KJFK\">"));
    for (const char* sign : {"\xC2\xB0", "\xB0"}) {
        const std::string line = std::string("<WorldPosition>N5") + sign + " 3' 7.5\",W73" + sign +
                                 " 46' 43.32\",+000013.00</WorldPosition>";
        const auto p = ParseXmlPlanLine(line);
        ASSERT_TRUE(p) << line;
        EXPECT_EQ(p->Ident, "KJFK ");
        // Seconds count as well: 5 + 3/60 + 7.5/3600 ≈ 5.052083.
        EXPECT_NEAR(p->Lat, 5 + 3.0 / 60 + 7.5 / 3600, 1e-12);
        EXPECT_NEAR(p->Lon, -(73 + 46.0 / 60 + 43.32 / 3600), 1e-12);
    }
}

TEST(XmlPlanLine, PositionsWithoutAWaypointLineKeepTheLastIdentOrBlanks) {
    Plan = {};
    // The tag is matched in lower case too. With no ident line since Plan was reset, the ident is
    // five blanks.
    auto p = ParseXmlPlanLine("<worldposition>S33\xC2\xB0 56' 0.00\",E151\xC2\xB0 10' 0.00\",+0");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Ident, "     ");
    EXPECT_NEAR(p->Lat, -(33 + 56.0 / 60), 1e-12);
    ParseXmlPlanLine("<ATCWaypoint id=\"SYDNEYX\">");
    p = ParseXmlPlanLine("<WorldPosition>S33\xC2\xB0 56' 0\",E151\xC2\xB0 10' 0\",+0");
    ASSERT_TRUE(p);
    // The seven-character ident from the earlier line is cut to its first five characters.
    EXPECT_EQ(p->Ident, "SYDNE");
}

TEST(PlanLineReaders, MalformedLinesGiveNoPointAndNeverThrow) {
    const char* broken[] = {"waypoint.",
                            "waypoint.1=",
                            "waypoint.1=,",
                            "waypoint.1=ABCD, A, N40*",
                            "waypoint.1=ABCD, A, N40* 1', W",
                            "waypoint.1=, , , ,",
                            "<WorldPosition>N40\xC2\xB0",
                            "<WorldPosition>,,,",
                            "worldposition>"};
    for (const char* line : broken) {
        bool longLayout = false;
        // Each line goes through both readers, so each one must also turn down lines meant for the
        // other. The EXPECT_FALSE inside EXPECT_NO_THROW still reports a point that was wrongly
        // returned.
        EXPECT_NO_THROW(EXPECT_FALSE(ParseTextPlanLine(line, longLayout)) << line);
        EXPECT_NO_THROW(EXPECT_FALSE(ParseXmlPlanLine(line)) << line);
    }
}

// Random lines built from the characters the readers look for: none may throw or read
// outside the line (the sanitizer build checks the latter).
TEST(PlanLineReaders, ShortFuzzRun) {
    const std::string alphabet = "waypoint.=, NSEW*'\"0123456789.-<>?xmlATCWaypoint id=\xC2\xB0 ";
    // The fixed seed makes every run build the same 20000 lines, so a failure repeats with the
    // same line.
    std::mt19937 random(27);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), length(0, 60);
    for (int run = 0; run < 20000; ++run) {
        // Odd runs start with the text prefix and even runs with the XML prefix, so that each
        // reader gets past its prefix into the field parsing.
        std::string line = run % 2 ? "waypoint.1=" : "<WorldPosition>";
        for (size_t n = length(random); n > 0; --n) line += alphabet[pick(random)];
        // The long layout is switched on for every third run, so both layouts meet the random
        // tails.
        bool longLayout = run % 3 == 0;
        ASSERT_NO_THROW(ParseTextPlanLine(line, longLayout)) << line;
        ASSERT_NO_THROW(ParseXmlPlanLine(line)) << line;
        ASSERT_NO_THROW(ParseRouteFileLine(line)) << line;
    }
}
